#pragma once

// Displacements of pairs believed moved, filed by where their NEW item lies:
// items of a group moved together lie near one another, so an item of a
// shape repeated all over the sheet is looked up along the displacements
// of its neighbours rather than against every look-alike.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "common/Types.h"
#include "compare/ItemForm.h"

namespace quenlo {

class NearbyMoves {
 public:
  // Neighbours lie within `reach` (cells of that side, the one around
  // included); displacements are told apart at tol.
  NearbyMoves(double reach, double tol) : reach_(reach), tol_(tol) {}

  void Add(TGraph_Point at, double dx, double dy) {
    moves_.push_back({CellKey(0, at.x, at.y, reach_), CellKey(0, dx, dy, tol_), at, dx, dy});
  }

  // After the last Add.
  void Build() {
    std::sort(moves_.begin(), moves_.end(), [](const Move& x, const Move& y) {
      return std::tie(x.place, x.cell) < std::tie(y.place, y.cell);
    });
    moves_.erase(std::unique(moves_.begin(), moves_.end(),
                             [](const Move& x, const Move& y) {
                               return x.place == y.place && x.cell == y.cell;
                             }),
                 moves_.end());
  }

  bool Empty() const { return moves_.empty(); }

  // Appends the displacements filed near `at`, each once, at most `most`:
  // those of the nearest moves first.
  void Near(TGraph_Point at, size_t most, std::vector<TGraph_Point>& out) const {
    found_.clear();
    for (uint64_t k : NeighbourCellKeys(0, at.x, at.y, reach_)) {
      auto lo = std::lower_bound(moves_.begin(), moves_.end(), k,
                                 [](const Move& m, uint64_t key) { return m.place < key; });
      for (; lo != moves_.end() && lo->place == k && found_.size() < kMostSeen; ++lo) {
        found_.push_back({std::hypot(lo->at.x - at.x, lo->at.y - at.y), &*lo});
      }
    }
    // Nearest first, and of each displacement the nearest move alone.
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
      return std::tie(x.move->cell, x.distance, x.move->place) <
             std::tie(y.move->cell, y.distance, y.move->place);
    });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) {
                               return x.move->cell == y.move->cell;
                             }),
                 found_.end());
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
      return std::tie(x.distance, x.move->cell) < std::tie(y.distance, y.move->cell);
    });
    if (found_.size() > most) found_.resize(most);
    for (const Found& f : found_) out.push_back({f.move->dx, f.move->dy});
  }

 private:
  // Moves looked at around one place, at most: between unrelated drawings
  // look-alikes share displacements by chance all over the sheet.
  static constexpr size_t kMostSeen = 256;

  struct Move {
    uint64_t place, cell;  // cells of the NEW item's place and of the displacement
    TGraph_Point at;
    double dx, dy;
  };
  struct Found {
    double distance;
    const Move* move;
  };
  double reach_, tol_;
  std::vector<Move> moves_;
  mutable std::vector<Found> found_;
};

}  // namespace quenlo
