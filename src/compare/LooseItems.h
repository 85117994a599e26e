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

#include "compare/CellIndex.h"
#include "compare/Matching.h"

namespace quenlo {

// What the pairing looks items up by, taken from the form once: reading
// forms again for every pass costs more than all the passes.
struct Loose {
  uint32_t item = 0;
  TItemKind kind = TItemKind::Line;
  bool used = false;
  uint8_t keeps = 0;       // points in keep
  TGraph_Point c;          // centroid
  TGraph_Point keep[2];    // what an edit in place keeps (KeptPoint)
  uint64_t shape = 0;      // shape bucket, attributes and strings included
  uint64_t looseShape = 0; // without them
  int64_t reach = 0;       // in cells of 2 tol from the centroid
};

std::vector<Loose> Prepare(const TMatchSide& s, const std::vector<uint32_t>& rest, double tol);
TItemForm FormOf(const TMatchSide& s, const Loose& l);
void DropUsed(std::vector<Loose>& v);

// Pairs each item of lb with the OLD item of la whose anchor lies nearest
// its own, within tol, among those same(oldForm, newForm) accepts.
// anchor(side, loose) returns the point an item is looked up by, or nothing
// to leave it out.
// Items looked at past the first few of one lookup spend budget: a lookup
// costs little unless many items stack at one place.
inline constexpr size_t kFreeLooks = 8;

template <typename Anchor, typename Same>
std::vector<TItemPair> PairNear(const TMatchSide& a, std::vector<Loose>& la, const TMatchSide& b,
                                std::vector<Loose>& lb, double tol, TPairBudget& budget,
                                Anchor anchor, Same same) {
  CellIndex cells;
  cells.Reserve(la.size());
  std::vector<TGraph_Point> anchors(la.size());
  for (uint32_t i = 0; i < la.size(); ++i) {
    if (const std::optional<TGraph_Point> p = anchor(a, la[i])) {
      anchors[i] = *p;
      cells.Add(CellKey(static_cast<uint64_t>(la[i].kind), p->x, p->y, tol), i);
    }
  }
  cells.Build();
  std::vector<TItemPair> pairs;
  for (Loose& nb : lb) {
    const std::optional<TGraph_Point> pb = anchor(b, nb);
    if (!pb) continue;
    std::optional<TItemForm> fb;
    Loose* best = nullptr;
    double bestD = std::numeric_limits<double>::infinity();
    size_t looked = 0;
    for (uint64_t k : NeighbourCellKeys(static_cast<uint64_t>(nb.kind), pb->x, pb->y, tol)) {
      for (const CellIndex::Entry& e : cells.At(k)) {
        if (++looked > kFreeLooks && !budget.Take()) break;
        Loose& na = la[e.item];
        if (na.used) continue;
        const TGraph_Point pa = anchors[e.item];
        const double d = std::hypot(pa.x - pb->x, pa.y - pb->y);
        if (d > tol * (1 + 1e-9) || d >= bestD) continue;
        if (!fb) fb = FormOf(b, nb);
        if (!same(FormOf(a, na), *fb)) continue;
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
