/*
 * Builds and queries a grid over the main list's lines, arcs and solids, plus per-definition reach
 * boxes that let block tree nodes be skipped. Collect gives every entity a packed id and a box.
 * BuildGrid lays the boxes into row-major cells, kept as one offset array and one id array; boxes
 * that span too many cells or are not finite go to always_. Query gathers the cells a view
 * overlaps, sorts and deduplicates the ids, and unpacks them by kind. BuildOnFirstPartView only
 * records the drawing, so the first partial-view Query builds the index under buildLock_.
 */
#include "jww/DrawIndex.h"

#include <algorithm>
#include <cmath>

#include <type_traits>

#include "jww/EntityBox.h"
#include "jww/EntityWalk.h"
#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"

namespace quenlo {

namespace {

// Ids sort in drawing order: solids, then lines, then arcs.
constexpr uint32_t kRankShift = 29;
// Rank sits in the top 3 bits and the list index in the low 29, so sorting packed ids orders by
// kind first, then by index; BuildGrid refuses more than kIndexMask entries, so no index spills
// into the rank.
constexpr uint32_t kIndexMask = (1u << kRankShift) - 1;
enum Rank : uint32_t { kSolidRank = 0, kLineRank = 1, kEnkoRank = 2 };

constexpr double kPerCell = 4;         // entities per cell aimed at
constexpr int32_t kMaxSide = 2048;
constexpr int32_t kMaxSpan = 16;       // cells an entry may span each way
// A view taking in more than this share of the grid walks everything.
constexpr double kWholeShare = 0.5;

uint32_t Pack(uint32_t rank, size_t index) {
  return (rank << kRankShift) | static_cast<uint32_t>(index);
}

struct Entry {
  uint32_t id;
  TDrawBox box;
};

// Boxes that hold everything each entity can draw (before stroke width): a
// line's ends, the circle an ellipse lies in, a quad's corners. Arc solids
// are left to every query.
void Collect(const TJwwData& d, std::vector<Entry>& out) {
  std::ranges::for_each(d.entities.solid, [&](const TEntJwwSolid& e) {
    out.push_back({Pack(kSolidRank, out.size()), e.IsArc() ? TDrawBox{} : EntityBox(e)});
  });
  // Line and arc indices count from the start of their own list, so the offset of each kind's
  // first entry is taken away.
  const size_t lines = out.size();
  std::ranges::for_each(d.entities.line, [&](const TEntJwwLine& e) {
    out.push_back({Pack(kLineRank, out.size() - lines), EntityBox(e)});
  });
  const size_t arcs = out.size();
  std::ranges::for_each(d.entities.enko, [&](const TEntJwwEnko& e) {
    out.push_back({Pack(kEnkoRank, out.size() - arcs), EllipseReachBox(e)});
  });
}

bool Finite(const TDrawBox& b) {
  return std::isfinite(b.DrawXmin) && std::isfinite(b.DrawYmin) && std::isfinite(b.DrawXmax) &&
         std::isfinite(b.DrawYmax);
}

// The share of box that view takes in.
double ShareOf(const TDrawBox& view, const TDrawBox& box) {
  const double ix0 = std::max(view.DrawXmin, box.DrawXmin);
  const double ix1 = std::min(view.DrawXmax, box.DrawXmax);
  const double iy0 = std::max(view.DrawYmin, box.DrawYmin);
  const double iy1 = std::min(view.DrawYmax, box.DrawYmax);
  if (ix0 > ix1 || iy0 > iy1) return 0;
  return (ix1 - ix0) * (iy1 - iy0) /
         ((box.DrawXmax - box.DrawXmin) * (box.DrawYmax - box.DrawYmin));
}

}  // namespace

void TDrawIndex::Clear() {
  std::lock_guard lock(buildLock_);
  reach_.clear();
  cellStart_.clear();
  ids_.clear();
  always_.clear();
  box_ = TDrawBox{};
  cols_ = rows_ = 0;
  cellW_ = cellH_ = 1;
  deferred_ = nullptr;
  built_.store(false, std::memory_order_release);
}

void TDrawIndex::BuildOnFirstPartView(const TJwwData& d, const TDrawBox& extents,
                                      size_t minEntities) {
  Clear();
  deferred_ = &d;
  deferredExtents_ = extents;
  deferredMin_ = minEntities;
}

void TDrawIndex::BuildFor(const TDrawBox& view) const {
  if (deferred_ == nullptr || Built() || !Finite(view)) return;
  // A view of (nearly) the whole drawing walks everything anyway.
  if (deferredExtents_.Empty() || !Finite(deferredExtents_) ||
      ShareOf(view, deferredExtents_) > kWholeShare) {
    // A (nearly) whole view returns without building, leaving the index unbuilt so that a later
    // partial view can still build it.
    return;
  }
  std::lock_guard lock(buildLock_);
  // Checked again under the lock: two threads that both passed the first check build only once.
  if (Built()) return;
  // The index is derived data: building it leaves the drawing as it was.
  auto* self = const_cast<TDrawIndex*>(this);
  self->BuildReach(*deferred_);
  self->BuildGrid(*deferred_, deferredMin_);
  // The release store publishes the grid: a thread whose acquire in Built() sees true also sees
  // everything written above.
  built_.store(true, std::memory_order_release);
}

void TDrawIndex::BuildReach(const TJwwData& d) {
  reach_.resize(UsedEntries(d.EntBlockDef, d.EntBlockDefN));
  for (size_t k = 0; k < reach_.size(); ++k) {
    DefinitionReach& r = reach_[k];
    ForEachEntity(d.EntBlockDef[k].entities, -1, [&](const TEntityRef&, const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, TEntJwwLine>) {
        r.box.Add(EntityBox(e));
      } else if constexpr (std::is_same_v<T, TEntJwwEnko>) {
        r.box.Add(EllipseReachBox(e));
      } else if constexpr (std::is_same_v<T, TEntJwwSolid>) {
        if (e.IsArc()) r.boxed = false;
        r.box.Add(EntityBox(e));
      } else if constexpr (!std::is_same_v<T, TEntJwwBlock>) {
        r.boxed = false;  // points, texts, dimensions reach beyond their points
      }
    });
  }
}

bool TDrawIndex::NodeMissesView(int32_t def, const TBlockTrans& t, const TDrawBox& view) const {
  if (!Built() || def < 0 || static_cast<size_t>(def) >= reach_.size()) return false;
  const DefinitionReach& r = reach_[static_cast<size_t>(def)];
  if (!r.boxed) return false;
  if (r.box.Empty()) return true;  // draws nothing
  TDrawBox mapped;
  // The four corners of the definition's box are mapped and boxed, so a rotated or sheared insert
  // is tested against the box around its mapped rectangle.
  for (const double x : {r.box.DrawXmin, r.box.DrawXmax}) {
    for (const double y : {r.box.DrawYmin, r.box.DrawYmax}) {
      const TGraph_Point p = t.Map(x, y);
      mapped.Add(p.x, p.y);
    }
  }
  return Finite(mapped) && Finite(view) && !mapped.Intersects(view);
}

void TDrawIndex::Build(const TJwwData& d, size_t minEntities) {
  // Clear takes buildLock_ itself, so it must run before the lock is taken here; a std::mutex
  // locked twice by one thread deadlocks.
  Clear();
  std::lock_guard lock(buildLock_);
  BuildReach(d);
  BuildGrid(d, minEntities);
  built_.store(true, std::memory_order_release);
}

void TDrawIndex::BuildGrid(const TJwwData& d, size_t minEntities) {
  std::vector<Entry> entries;
  Collect(d, entries);
  // Any early return leaves cellStart_ empty, so Query answers false and callers walk everything,
  // while reach_ still serves NodeMissesView.
  if (entries.size() < minEntities || entries.empty() || entries.size() > kIndexMask) return;
  TDrawBox all;
  for (const Entry& e : entries) {
    if (Finite(e.box)) all.Add(e.box);
  }
  if (!Finite(all)) return;
  const double w = std::max(all.DrawXmax - all.DrawXmin, 1e-9);
  const double h = std::max(all.DrawYmax - all.DrawYmin, 1e-9);
  const double cells = static_cast<double>(entries.size()) / kPerCell;
  // Cell count aims at kPerCell entries each, with near-square cells: 8192 entries over 200 by 100
  // give 2048 cells, sqrt(2048 * 2) = 64 columns and 2048 / 64 = 32 rows, each cell 3.125 square.
  const double side = std::sqrt(cells * w / h);
  // Clamped before the conversion: extents near the ends of the double range
  // give sides beyond any int, or NaN.
  const auto sideOf = [](double v) {
    return v >= 1 ? static_cast<int32_t>(std::min(v, static_cast<double>(kMaxSide))) : 1;
  };
  cols_ = sideOf(side);
  rows_ = sideOf(cells / std::max(side, 1.0));
  cellW_ = w / cols_;
  cellH_ = h / rows_;
  box_ = all;

  // Two passes: count per cell, then fill (one flat array, no list per cell).
  const auto span = [&](const TDrawBox& b, int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1) {
    // A cell from a coordinate; NaN and what lies beyond the grid land on its edges.
    const auto cell = [](double v, int32_t n) {
      return v >= 0 ? static_cast<int32_t>(std::min(v, static_cast<double>(n - 1))) : 0;
    };
    c0 = cell((b.DrawXmin - box_.DrawXmin) / cellW_, cols_);
    c1 = cell((b.DrawXmax - box_.DrawXmin) / cellW_, cols_);
    r0 = cell((b.DrawYmin - box_.DrawYmin) / cellH_, rows_);
    r1 = cell((b.DrawYmax - box_.DrawYmin) / cellH_, rows_);
    // Boxes spanning kMaxSpan or more cells either way, or not finite, would bloat ids_, so they
    // go to always_ instead.
    return Finite(b) && c1 - c0 < kMaxSpan && r1 - r0 < kMaxSpan;
  };
  // Counts go one slot up so that, after the prefix sum, cellStart_[k] is cell k's first slot in
  // ids_ and cellStart_[k + 1] its end.
  cellStart_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
  for (const Entry& e : entries) {
    int32_t c0, c1, r0, r1;
    if (!span(e.box, c0, c1, r0, r1)) continue;
    for (int32_t r = r0; r <= r1; ++r) {
      for (int32_t c = c0; c <= c1; ++c) ++cellStart_[static_cast<size_t>(r) * cols_ + c + 1];
    }
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  ids_.resize(cellStart_.back());
  // fill holds each cell's next free slot; entries arrive in Collect order, so the ids in every
  // cell stay ascending.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (const Entry& e : entries) {
    int32_t c0, c1, r0, r1;
    if (!span(e.box, c0, c1, r0, r1)) {
      always_.push_back(e.id);
      continue;
    }
    for (int32_t r = r0; r <= r1; ++r) {
      for (int32_t c = c0; c <= c1; ++c) ids_[fill[static_cast<size_t>(r) * cols_ + c]++] = e.id;
    }
  }
}

bool TDrawIndex::Query(const TDrawBox& view, TDrawSelection& out) const {
  BuildFor(view);
  if (!Built() || cellStart_.empty() || !Finite(view)) return false;
  const double ix0 = std::max(view.DrawXmin, box_.DrawXmin);
  const double ix1 = std::min(view.DrawXmax, box_.DrawXmax);
  const double iy0 = std::max(view.DrawYmin, box_.DrawYmin);
  const double iy1 = std::min(view.DrawYmax, box_.DrawYmax);
  // always_ is copied in first, so a view missing the grid box still returns those ids and true.
  std::vector<uint32_t> ids = always_;
  if (ix0 <= ix1 && iy0 <= iy1) {
    const double share = (ix1 - ix0) * (iy1 - iy0) /
                         ((box_.DrawXmax - box_.DrawXmin) * (box_.DrawYmax - box_.DrawYmin));
    // The share is checked only after the build; above half, walking everything is as cheap, and
    // out stays untouched because ids is local.
    if (share > kWholeShare) return false;
    const auto cell = [](double v, double origin, double size, int32_t n) {
      // Coordinates are already clamped to the grid box, so only the far edge, which gives index
      // n, needs the clamp.
      return std::clamp(static_cast<int32_t>((v - origin) / size), 0, n - 1);
    };
    const int32_t c0 = cell(ix0, box_.DrawXmin, cellW_, cols_);
    const int32_t c1 = cell(ix1, box_.DrawXmin, cellW_, cols_);
    const int32_t r0 = cell(iy0, box_.DrawYmin, cellH_, rows_);
    const int32_t r1 = cell(iy1, box_.DrawYmin, cellH_, rows_);
    for (int32_t r = r0; r <= r1; ++r) {
      const size_t first = static_cast<size_t>(r) * cols_;
      // Cells c0 to c1 of one row sit next to each other in ids_, so each row is one contiguous
      // range.
      ids.insert(ids.end(), ids_.begin() + cellStart_[first + c0],
                 ids_.begin() + cellStart_[first + c1 + 1]);
    }
  }
  // An entity covering several cells appears once per cell; sorting the packed ids and dropping
  // repeats gives each entity once, in drawing order.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  out.solid.clear();
  out.line.clear();
  out.enko.clear();
  for (const uint32_t id : ids) {
    const auto index = static_cast<int32_t>(id & kIndexMask);
    switch (id >> kRankShift) {
      case kSolidRank:
        out.solid.push_back(index);
        break;
      case kLineRank:
        out.line.push_back(index);
        break;
      default:
        out.enko.push_back(index);
    }
  }
  return true;
}

}  // namespace quenlo
