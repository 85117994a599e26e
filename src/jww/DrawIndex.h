#pragma once

// A grid over the strokes and fills of a drawing's main list (lines, arcs,
// solids: nearly all of a large drawing), built once per load, so that a
// view showing part of the drawing touches only what may reach it. Points,
// texts and dimensions are not indexed and are always walked. What a query
// returns is a superset of what can show, in drawing order, so a draw
// through it hands the canvas exactly what a full walk would. Beside the
// grid, the reach of each block definition lets a draw pass over the block
// tree nodes that lie off the view. A loaded drawing builds it on the first
// view that shows only part of the drawing: a fitted view never needs it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/DrawBox.h"
#include "render/BlockTrans.h"

namespace quenlo {

struct TJwwData;

// The indexed entities a view may show, by kind, ascending list indices.
struct TDrawSelection {
  std::vector<int32_t> solid, line, enko;
};

class TDrawIndex {
 public:
  // Indexes d's main list; a drawing with fewer indexable entities than
  // minEntities gains nothing from it and is left unindexed.
  static constexpr size_t kMinEntities = 2048;
  void Build(const TJwwData& d, size_t minEntities = kMinEntities);
  // Build on the first Query of a view taking in at most half of extents
  // (d's); d must stay unchanged and in place while this index lives.
  void BuildOnFirstPartView(const TJwwData& d, const TDrawBox& extents,
                            size_t minEntities = kMinEntities);
  void Clear();
  bool Built() const { return built_.load(std::memory_order_acquire); }
  // Memory the index holds.
  size_t Bytes() const {
    return (cellStart_.capacity() + ids_.capacity() + always_.capacity()) * sizeof(uint32_t) +
           reach_.capacity() * sizeof(DefinitionReach);
  }

  // Fills out with what may reach view (drawing mm, already widened by the
  // widest stroke). False when the view takes in so much of the drawing that
  // walking everything is as cheap; out is then untouched. Safe from several
  // threads at once.
  bool Query(const TDrawBox& view, TDrawSelection& out) const;

  // True when a block tree node drawing definition def through t cannot
  // reach view (drawing mm, widened as for Query). Only a definition of
  // lines, arcs and quads is sure to draw inside its geometry's box; any
  // other, or an index not built, answers false.
  bool NodeMissesView(int32_t def, const TBlockTrans& t, const TDrawBox& view) const;

 private:
  struct DefinitionReach {
    TDrawBox box;
    bool boxed = true;
  };
  std::vector<DefinitionReach> reach_;  // per block definition
  void BuildReach(const TJwwData& d);
  void BuildGrid(const TJwwData& d, size_t minEntities);
  // Builds a deferred index when view is the first to show part of the drawing.
  void BuildFor(const TDrawBox& view) const;

  // A deferred build: what to index, once. The grid below is written only
  // under buildLock_ before built_ turns true, and read only after.
  const TJwwData* deferred_ = nullptr;
  TDrawBox deferredExtents_;
  size_t deferredMin_ = kMinEntities;
  mutable std::mutex buildLock_;
  mutable std::atomic<bool> built_{false};
  TDrawBox box_;  // the grid's extent
  int32_t cols_ = 0, rows_ = 0;
  double cellW_ = 1, cellH_ = 1;
  std::vector<uint32_t> cellStart_;  // cols_ * rows_ + 1 offsets into ids_
  std::vector<uint32_t> ids_;        // packed (kind rank, index), see DrawIndex.cpp
  std::vector<uint32_t> always_;     // too large or not finite: every query returns them
};

}  // namespace quenlo
