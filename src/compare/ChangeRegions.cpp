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

// Points along a piece filed per cell, at most; a longer piece is filed
// under its middle alone (only a drawing of damaged coordinates has one).
constexpr int64_t kMaxSamples = 1024;
// Pieces of other items one piece is measured against within a cell: a
// crowded cell joins its items long before it runs out of them.
constexpr size_t kNeighbours = 32;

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

bool Finite(const TPiece& p) {
  return std::isfinite(p.a.x) && std::isfinite(p.a.y) && std::isfinite(p.b.x) &&
         std::isfinite(p.b.y);
}

// The grid cells (side 2 gap) a piece files under: the middle of each step
// of at most gap along it files the cells within gap / 2 plus half the step
// of it. Two pieces within gap of each other then share the cell of
// the middle of their nearest points.
template <typename F>
void EachCell(const TPiece& p, double gap, F&& f) {
  if (!Finite(p)) {
    f(INT64_MIN, INT64_MIN);  // nowhere: all such pieces meet here
    return;
  }
  const double cell = 2 * gap;
  const double length = std::hypot(p.b.x - p.a.x, p.b.y - p.a.y);
  const double samples = std::ceil(length / gap);
  const double reach = gap / 2 + (samples > 0 ? length / samples : 0) / 2;
  if (!(samples <= kMaxSamples) || !(reach <= gap)) {
    f(GridCell((p.a.x + p.b.x) / 2, cell), GridCell((p.a.y + p.b.y) / 2, cell));
    return;
  }
  // The middle of each step: a piece shorter than gap is one sample.
  const int64_t n = std::max<int64_t>(1, static_cast<int64_t>(samples));
  for (int64_t k = 0; k < n; ++k) {
    const double t = (static_cast<double>(k) + 0.5) / static_cast<double>(n);
    const double x = p.a.x + (p.b.x - p.a.x) * t, y = p.a.y + (p.b.y - p.a.y) * t;
    const int64_t x1 = GridCell(x - reach, cell), x2 = GridCell(x + reach, cell);
    const int64_t y1 = GridCell(y - reach, cell), y2 = GridCell(y + reach, cell);
    // Counted from the first cell: a cell at the end of the range must not step past it.
    for (int64_t i = 0; i <= x2 - x1; ++i) {
      for (int64_t j = 0; j <= y2 - y1; ++j) f(x1 + i, y1 + j);
    }
  }
}

// A piece filed under a cell.
struct Filed {
  uint64_t cell = 0;
  uint32_t item = 0, piece = 0;
  auto operator<=>(const Filed&) const = default;
};

std::vector<Filed> FileItems(const std::vector<TChangedItem>& items, const TItemPieces& pieces,
                             double gap, double tol) {
  std::vector<Filed> filed;
  std::vector<uint64_t> cells;
  for (uint32_t i = 0; i < items.size(); ++i) {
    const uint64_t c = Compatibility(items[i], tol);
    for (uint32_t k = pieces.first[i]; k < pieces.first[i + 1]; ++k) {
      cells.clear();
      EachCell(pieces.pieces[k], gap, [&](int64_t x, int64_t y) {
        cells.push_back(KeyMix(KeyMix(c, static_cast<uint64_t>(x)), static_cast<uint64_t>(y)));
      });
      std::sort(cells.begin(), cells.end());
      cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
      for (uint64_t cell : cells) filed.push_back({cell, i, k});
    }
  }
  std::sort(filed.begin(), filed.end());
  return filed;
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

std::vector<TChange> GroupChanges(std::vector<TChangedItem> items, const TItemPieces& pieces,
                                  double gap, double maxSpan, double tol) {
  const std::vector<Filed> filed = FileItems(items, pieces, gap, tol);
  UnionFind groups(items.size());
  // The box of each group's items no larger than maxSpan, kept at its root:
  // neighbours join only while it stays within maxSpan. An item larger
  // than that joins what it meets but carries none of it further: a long
  // line does not chain the rooms it passes into one change.
  auto span = [](const TDrawBox& b) {
    return b.Empty() ? 0.0 : std::max(b.DrawXmax - b.DrawXmin, b.DrawYmax - b.DrawYmin);
  };
  std::vector<TDrawBox> boxes;
  boxes.reserve(items.size());
  for (const TChangedItem& i : items) {
    // Items moved together share their displacement: their new places tell their extent.
    const TDrawBox& b = Compatibility(i, tol) != 0 && !i.newBox.Empty() ? i.newBox : i.box;
    boxes.push_back(span(b) <= maxSpan ? b : TDrawBox{});
  }
  // Joins x's group to y's, whose root is rb; returns y's root after.
  auto join = [&](const Filed& x, const Filed& y, size_t rb) {
    const size_t ra = groups.Find(x.item);
    if (ra == rb) return rb;
    TDrawBox joined = boxes[ra];
    joined.Add(boxes[rb]);
    if (span(joined) > maxSpan) return rb;
    const TPiece &p = pieces.pieces[x.piece], &q = pieces.pieces[y.piece];
    // Pieces filed nowhere meet whatever they are.
    if (Finite(p) && Finite(q) && !(PieceDistance(p, q) <= gap)) return rb;
    groups.Join(ra, rb);
    const size_t root = groups.Find(ra);
    boxes[root] = joined;
    return root;
  };
  for (size_t lo = 0; lo < filed.size();) {
    size_t hi = lo;
    while (hi < filed.size() && filed[hi].cell == filed[lo].cell) ++hi;
    for (size_t k = lo + 1; k < hi; ++k) {
      size_t looked = 0;
      size_t root = groups.Find(filed[k].item);
      for (size_t m = k; m-- > lo && looked < kNeighbours;) {
        if (filed[m].item == filed[k].item) continue;
        ++looked;
        root = join(filed[m], filed[k], root);
      }
    }
    lo = hi;
  }

  std::vector<TChange> changes;
  std::vector<size_t> changeOf(items.size(), SIZE_MAX);
  std::vector<uint32_t> sizes;
  for (size_t i = 0; i < items.size(); ++i) {
    const size_t root = groups.Find(i);
    if (changeOf[root] == SIZE_MAX) {
      changeOf[root] = sizes.size();
      sizes.push_back(0);
    }
    ++sizes[changeOf[root]];
  }
  // Each change's items in one allocation: 200k separate changes are common.
  changes.resize(sizes.size());
  for (size_t k = 0; k < sizes.size(); ++k) changes[k].items.reserve(sizes[k]);
  for (size_t i = 0; i < items.size(); ++i) {
    TChange& c = changes[changeOf[groups.Find(i)]];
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
