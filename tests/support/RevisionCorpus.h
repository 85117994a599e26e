#pragma once

// Revision pairs with the truth about them: seeded drawings of the kinds
// real plans are full of (many items of one shape, dimensions, texts), each
// revised in one known way, and a manifest saying, item by item, what the
// revision did. A comparison is judged by precision and recall per class.
//
//   for (const RevisionPair& p : MakeRevisionCorpus(1)) { ... p.truth ... }

#include <cstdint>
#include <string>
#include <vector>

#include "compare/Sketch.h"

namespace quenlo::test {

// An item of a drawing's main list: its kind and its index in that kind's
// list (an insert: in the list of inserts). kJwwNone: no item (the other
// side of a removal or an addition).
struct CorpusItem {
  TEntJwwKind kind = kJwwNone;
  int32_t index = -1;
  auto operator<=>(const CorpusItem&) const = default;
};

// What the revision did to one item. Classes: "removed", "added", "moved",
// "attributes", "text", "modified" (same place, other geometry),
// "moved_changed" (moved and its attributes or text changed), "grouped"
// (shapes gathered into a block at their place: the insert), "exploded",
// "renamed" (an insert whose definition only changed its name).
struct TruthEntry {
  std::string cls;
  CorpusItem oldItem, newItem;
};

// A block definition whose contents the revision changed, told once with
// the number of inserts it changed at.
struct DefinitionTruth {
  std::string name;  // UTF-8, as its user gave it
  size_t uses = 0;
  auto operator<=>(const DefinitionTruth&) const = default;
};

struct RevisionPair {
  std::string name;
  Sketch oldSketch, newSketch;
  std::vector<TruthEntry> truth;  // items not listed are unchanged
  bool offset = false;            // NEW is OLD shifted by (dx, dy) as a whole
  double dx = 0, dy = 0;
  double tolerance = 0.01;
  std::vector<DefinitionTruth> definitions;
  // The numbered changes a reviewer would count; -1 where the pair does not say.
  int changes = -1;
};

// The corpus drawn from `seed`: small pairs, one per way a revision can
// mislead a comparison, and one of a thousand look-alikes moved together.
std::vector<RevisionPair> MakeRevisionCorpus(uint64_t seed);

}  // namespace quenlo::test
