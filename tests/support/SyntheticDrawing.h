#pragma once

// Large drawings made in memory, shaped like real site plans: an A1 sheet at
// 1/1000, buildings scattered over it, each mostly short wall segments
// (chained, many axis-aligned) with door arcs, columns, room names and a few
// points. By count: 88 % lines, 6 % arcs, 4 % texts, 1.5 % solids, 0.5 %
// points. A revision of a drawing moves, removes and adds small groups of
// neighbouring entities.
//
//   TJwwData a, b;
//   MakeSyntheticDrawing(a, 100000);
//   SyntheticRevisionCounts c = MakeSyntheticDrawing(b, 100000, 1, SyntheticRevision{});

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace quenlo {
struct TJwwData;
}

namespace quenlo::test {

// Shares of the base drawing's entities a revision moves, removes and adds
// (in groups of neighbouring entities), and its own seed.
struct SyntheticRevision {
  double moved = 0.01;
  double removed = 0.005;
  double added = 0.005;
  uint64_t seed = 7;
};

// What a revision did, in entities.
struct SyntheticRevisionCounts {
  size_t moved = 0, removed = 0, added = 0;
};

// Fills `out` (emptied first) with about `entities` entities of the main list
// drawn from `seed`; with `revision`, the same drawing revised.
SyntheticRevisionCounts MakeSyntheticDrawing(TJwwData& out, size_t entities, uint64_t seed = 1,
                                             std::optional<SyntheticRevision> revision = {});

// The drawing as a version-700 file, written through JwwBuilder.
std::vector<uint8_t> SyntheticDrawingBytes(const TJwwData& d);

}  // namespace quenlo::test
