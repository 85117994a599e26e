#pragma once

// The items the exact pairing left over, and pairing them by a point of
// theirs: a grid of side tol indexes one side, and each item of the other
// looks in its own cell and the eight around it, so no pair within the
// tolerance is lost at a cell boundary.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "compare/Matching.h"

namespace quenlo {

struct Loose {
  uint32_t item = 0;
  TItemKind kind = TItemKind::Line;
  TGraph_Point c;  // centroid
  bool used = false;
};

std::vector<Loose> Prepare(const TMatchSide& s, const std::vector<uint32_t>& rest);
TItemForm FormOf(const TMatchSide& s, const Loose& l);
void DropUsed(std::vector<Loose>& v);

// Pairs each item of lb with the OLD item of la whose anchor lies nearest
// its own, within tol, among those same(oldForm, newForm) accepts. anchor
// returns the point an item is looked up by, or nothing to leave it out.
// Items looked at past the first few of one lookup spend budget: a lookup
// costs little unless many items stack at one place.
inline constexpr size_t kFreeLooks = 8;

template <typename Anchor, typename Same>
std::vector<TItemPair> PairNear(const TMatchSide& a, std::vector<Loose>& la, const TMatchSide& b,
                                std::vector<Loose>& lb, double tol, TPairBudget& budget,
                                Anchor anchor, Same same) {
  std::vector<std::pair<uint64_t, uint32_t>> cells;
  cells.reserve(la.size());
  for (uint32_t i = 0; i < la.size(); ++i) {
    if (const std::optional<TGraph_Point> p = anchor(FormOf(a, la[i]))) {
      cells.push_back({CellKey(static_cast<uint64_t>(la[i].kind), p->x, p->y, tol), i});
    }
  }
  std::sort(cells.begin(), cells.end());
  std::vector<TItemPair> pairs;
  for (Loose& nb : lb) {
    const TItemForm fb = FormOf(b, nb);
    const std::optional<TGraph_Point> pb = anchor(fb);
    if (!pb) continue;
    Loose* best = nullptr;
    double bestD = std::numeric_limits<double>::infinity();
    size_t looked = 0;
    for (uint64_t k : NeighbourCellKeys(static_cast<uint64_t>(nb.kind), pb->x, pb->y, tol)) {
      auto it = std::lower_bound(cells.begin(), cells.end(), std::make_pair(k, uint32_t{0}));
      for (; it != cells.end() && it->first == k; ++it) {
        if (++looked > kFreeLooks && !budget.Take()) break;
        Loose& na = la[it->second];
        if (na.used) continue;
        const TItemForm fa = FormOf(a, na);
        const TGraph_Point pa = *anchor(fa);
        const double d = std::hypot(pa.x - pb->x, pa.y - pb->y);
        if (d > tol * (1 + 1e-9) || d >= bestD || !same(fa, fb)) continue;
        best = &na;
        bestD = d;
      }
    }
    if (best == nullptr) continue;
    best->used = nb.used = true;
    pairs.push_back({best->item, nb.item});
  }
  DropUsed(la);
  DropUsed(lb);
  return pairs;
}

}  // namespace quenlo
