#pragma once

// Moves among look-alikes: items of the same shape at another place, paired
// by the displacements they share. A displacement several items share (a
// group moved together) wins, nearest pairs first within it; a lone move is
// taken only where nothing else could pair with either item.

#include <optional>
#include <vector>

#include "compare/LooseItems.h"

namespace quenlo {

enum class TMoveRule : uint8_t {
  Shared,   // only displacements shared by two items or more
  Changed,  // items whose attributes or string changed too, along a
            // displacement a Shared pass took for a group
  Alone,    // only items with a single item of their shape on the other side
};

// Files f's shape buckets and reach into l.
void FileShape(const TItemForm& f, double tol, Loose& l);

// The displacement most of the left-over items of NEW (lb, prepared) share
// with items of OLD (la) of a shape that occurs at most twice on either
// side, or nothing when no such shape is on both.
std::optional<TGraph_Point> CommonDisplacement(const std::vector<Loose>& la,
                                               const std::vector<Loose>& lb, double tol,
                                               TPairBudget& budget);

// What a Shared pass took, which a Changed pass then follows: the cells of
// its displacements (sorted), and where each moved item went and by how much.
struct TMoveGroups {
  struct Move {
    TGraph_Point at, by;
  };
  std::vector<uint64_t> cells;
  std::vector<Move> moves;
};

std::vector<TItemPair> PairMoves(const TMatchSide& a, std::vector<Loose>& la, const TMatchSide& b,
                                 std::vector<Loose>& lb, double tol, double maxMove, TMoveRule rule,
                                 TPairBudget& budget, TMoveGroups& groups);

}  // namespace quenlo
