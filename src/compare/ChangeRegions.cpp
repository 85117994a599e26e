#include "compare/ChangeRegions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

#include "compare/ChangeText.h"
#include "compare/KeyHash.h"

namespace quenlo {

namespace {

// A box spanning more cells than this is filed under its centre cell alone.
constexpr int64_t kMaxCellsPerItem = 64;

class UnionFind {
 public:
  explicit UnionFind(size_t n) : parent_(n) {
    std::iota(parent_.begin(), parent_.end(), size_t{0});
  }
  size_t Find(size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(size_t a, size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<size_t> parent_;
};

// Which items may share a change: all but moves alike, moves by displacement.
uint64_t Compatibility(const TChangedItem& i, double tol) {
  if (i.cls != TChangeClass::Moved && i.cls != TChangeClass::MovedChanged) return 0;
  return KeyMix(KeyMix(1, static_cast<uint64_t>(Quantise(i.dx, tol))),
                static_cast<uint64_t>(Quantise(i.dy, tol)));
}

bool Finite(const TDrawBox& b) {
  return std::isfinite(b.DrawXmin) && std::isfinite(b.DrawYmin) && std::isfinite(b.DrawXmax) &&
         std::isfinite(b.DrawYmax);
}

// The grid cells a box, widened by half the gap, touches.
template <typename F>
void EachCell(const TDrawBox& b, double gap, F&& f) {
  if (!Finite(b)) {
    f(INT64_MIN, INT64_MIN);  // nowhere: all such items meet here
    return;
  }
  const double half = gap / 2;
  const int64_t x1 = GridCell(b.DrawXmin - half, gap), x2 = GridCell(b.DrawXmax + half, gap);
  const int64_t y1 = GridCell(b.DrawYmin - half, gap), y2 = GridCell(b.DrawYmax + half, gap);
  const double cells = (static_cast<double>(x2) - static_cast<double>(x1) + 1) *
                       (static_cast<double>(y2) - static_cast<double>(y1) + 1);
  if (cells > kMaxCellsPerItem) {
    f(GridCell((b.DrawXmin + b.DrawXmax) / 2, gap), GridCell((b.DrawYmin + b.DrawYmax) / 2, gap));
    return;
  }
  // Counted from the first cell: a box at the end of the range must not step past it.
  for (int64_t i = 0; i <= x2 - x1; ++i) {
    for (int64_t j = 0; j <= y2 - y1; ++j) f(x1 + i, y1 + j);
  }
}

}  // namespace

TChangeClass CommonClass(const std::vector<TChangedItem>& items) {
  for (const TChangedItem& i : items) {
    if (i.cls != items[0].cls) return TChangeClass::Mixed;
  }
  return items[0].cls;
}

void NumberChanges(std::vector<TChange>& changes) {
  // A change without a box goes last.
  std::stable_sort(changes.begin(), changes.end(), [](const TChange& a, const TChange& b) {
    const bool ea = a.box.Empty(), eb = b.box.Empty();
    if (ea || eb) return !ea && eb;
    return std::make_tuple(-a.box.DrawYmax, a.box.DrawXmin) <
           std::make_tuple(-b.box.DrawYmax, b.box.DrawXmin);
  });
  for (size_t i = 0; i < changes.size(); ++i) changes[i].id = static_cast<int>(i + 1);
}

std::vector<TChange> GroupChanges(std::vector<TChangedItem> items, double gap, double maxSpan,
                                  double tol) {
  std::vector<std::pair<uint64_t, uint32_t>> cells;
  for (uint32_t i = 0; i < items.size(); ++i) {
    const uint64_t c = Compatibility(items[i], tol);
    auto file = [&](int64_t x, int64_t y) {
      cells.push_back({KeyMix(KeyMix(c, static_cast<uint64_t>(x)), static_cast<uint64_t>(y)), i});
    };
    // A moved item meets its neighbours at each of its places, not between them.
    const TChangedItem& it = items[i];
    if (it.oldBox.Empty() && it.newBox.Empty()) EachCell(it.box, gap, file);
    if (!it.oldBox.Empty()) EachCell(it.oldBox, gap, file);
    if (!it.newBox.Empty()) EachCell(it.newBox, gap, file);
  }
  std::sort(cells.begin(), cells.end());
  UnionFind groups(items.size());
  // Each group's box, kept at its root: neighbours join only while the
  // group stays within maxSpan, unless one item alone is larger.
  std::vector<TDrawBox> boxes;
  boxes.reserve(items.size());
  for (const TChangedItem& i : items) boxes.push_back(i.box);
  auto span = [](const TDrawBox& b) {
    return b.Empty() ? 0.0 : std::max(b.DrawXmax - b.DrawXmin, b.DrawYmax - b.DrawYmin);
  };
  for (size_t k = 1; k < cells.size(); ++k) {
    if (cells[k].first != cells[k - 1].first) continue;
    const size_t ra = groups.Find(cells[k].second), rb = groups.Find(cells[k - 1].second);
    if (ra == rb) continue;
    TDrawBox joined = boxes[ra];
    joined.Add(boxes[rb]);
    if (span(joined) > maxSpan && span(joined) > std::max(span(boxes[ra]), span(boxes[rb])) &&
        std::max(span(items[cells[k].second].box), span(items[cells[k - 1].second].box)) <=
            maxSpan) {
      continue;
    }
    groups.Join(ra, rb);
    boxes[groups.Find(ra)] = joined;
  }

  std::vector<TChange> changes;
  std::vector<size_t> changeOf(items.size(), SIZE_MAX);
  for (size_t i = 0; i < items.size(); ++i) {
    const size_t root = groups.Find(i);
    if (changeOf[root] == SIZE_MAX) {
      changeOf[root] = changes.size();
      changes.emplace_back();
    }
    TChange& c = changes[changeOf[root]];
    c.box.Add(items[i].box);
    c.items.push_back(std::move(items[i]));
  }
  for (TChange& c : changes) {
    c.cls = CommonClass(c.items);
    c.description = DescribeChange(c.items);
  }
  NumberChanges(changes);
  return changes;
}

}  // namespace quenlo
