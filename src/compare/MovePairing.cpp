#include "compare/MovePairing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "common/DrawBox.h"

#include "compare/KeyHash.h"
#include "compare/NearbyMoves.h"

namespace quenlo {

namespace {

// Pairs one shape bucket may try: all with all while that is few, else about
// s log s for its s items, so a shape repeated all over two unrelated
// drawings costs no more than sorting it. Past this, a sample of the bucket
// finds the displacements and the rest is looked up along them.
constexpr size_t kAllWithAll = 4096;
size_t BucketPairs(size_t oldCount, size_t newCount) {
  const size_t s = oldCount + newCount;
  return std::max<size_t>(kAllWithAll, s * static_cast<size_t>(std::bit_width(s)));
}
// Displacements a large bucket's items are looked up along.
constexpr size_t kPopular = 64;
// Displacements of its neighbours an item is looked up along, at most.
constexpr size_t kNearbyMoves = 8;
// Neighbours lie within this share of the left-over items' extent.
constexpr double kNearbyShare = 0.05;
// Votes a displacement needs in a sample to be looked up along: two pairs
// of look-alikes share a displacement by chance among that many pairs, on a
// drawing set out on a grid; three rarely do.
constexpr uint32_t kSampleVotes = 3;

// The shape bucket of an item: everything but its place, and its reach from
// its centroid in cells of 2 tol (equal shapes lie in the same or a
// neighbouring cell).
struct Bucketed {
  uint64_t base = 0;
  int64_t reach = 0;
  uint32_t index = 0;  // into the side's loose items
};

std::vector<Bucketed> Buckets(const std::vector<Loose>& v, bool loose = false) {
  std::vector<Bucketed> out;
  out.reserve(v.size());
  for (uint32_t i = 0; i < v.size(); ++i) {
    out.push_back({loose ? v[i].looseShape : v[i].shape, v[i].reach, i});
  }
  std::sort(out.begin(), out.end(), [](const Bucketed& x, const Bucketed& y) {
    return std::tie(x.base, x.reach, x.index) < std::tie(y.base, y.reach, y.index);
  });
  return out;
}

// Whether items this far apart may be a move: beyond the tolerance, within
// maxMove. The square alone decides all but pairs near either bound.
bool MayBeMove(double dx, double dy, double tol, double maxMove) {
  const double square = dx * dx + dy * dy;
  if (square > 4 * tol * tol && maxMove == std::numeric_limits<double>::infinity()) return true;
  const double d = std::hypot(dx, dy);
  return d > tol && d <= maxMove;
}

struct Candidate {
  uint32_t ia = 0, ib = 0;  // into la, lb
  double dx = 0, dy = 0;
  uint64_t cell = 0;  // of the displacement
  uint32_t votes = 0;
  uint32_t choices = 0;  // candidates sharing ia or ib, besides this one
};

bool Before(const Candidate& x, const Candidate& y, const std::vector<Loose>& la,
            const std::vector<Loose>& lb) {
  const double dx = x.dx * x.dx + x.dy * x.dy, dy = y.dx * y.dx + y.dy * y.dy;
  if (x.votes != y.votes) return x.votes > y.votes;
  if (dx != dy) return dx < dy;
  // Ties by place, the same whichever drawing is OLD.
  auto place = [&](const Candidate& c) {
    const TGraph_Point p = la[c.ia].c, q = lb[c.ib].c;
    return std::tie(p.x, p.y) < std::tie(q.x, q.y) ? std::make_tuple(p.x, p.y, q.x, q.y)
                                                   : std::make_tuple(q.x, q.y, p.x, p.y);
  };
  return place(x) < place(y);
}

// Whether c's displacement lies in or beside a cell of `cells` (sorted).
bool Near(const std::vector<uint64_t>& cells, const Candidate& c, double tol) {
  for (int i = -1; i <= 1; ++i) {
    for (int j = -1; j <= 1; ++j) {
      if (std::binary_search(cells.begin(), cells.end(), CellKey(0, c.dx, c.dy, tol, i, j))) {
        return true;
      }
    }
  }
  return false;
}

// How many displacements fall in each cell, and the first displacement of
// each, looked up in constant time: two unrelated drawings give millions,
// each looking up nine cells.
class CellCounts {
 public:
  explicit CellCounts(size_t expected = 0) { Resize(SlotsFor(expected)); }
  void Add(uint64_t cell, double dx, double dy) {
    Slot& s = Find(cell);
    if (s.count++ != 0) return;
    s = {cell, 1, static_cast<uint32_t>(first_.size())};
    first_.push_back({dx, dy});
    if (first_.size() + first_.size() / 2 > slots_.size()) Resize(slots_.size() * 2);
  }
  uint32_t Of(uint64_t cell) const {
    for (size_t i = cell & mask_; slots_[i].count != 0; i = (i + 1) & mask_) {
      if (slots_[i].cell == cell) return slots_[i].count;
    }
    return 0;
  }
  // The displacements in the cell of (dx, dy) and the eight around it.
  uint32_t Votes(double dx, double dy, double tol) const {
    uint32_t votes = 0;
    for (uint64_t k : NeighbourCellKeys(0, dx, dy, tol)) votes += Of(k);
    return votes;
  }
  // f(cell, count, dx, dy) for each cell filed, dx, dy its first displacement.
  template <typename F>
  void ForEachCell(F f) const {
    for (const Slot& s : slots_) {
      if (s.count != 0) f(s.cell, s.count, first_[s.first].x, first_[s.first].y);
    }
  }

 private:
  struct Slot {
    uint64_t cell = 0;
    uint32_t count = 0;  // 0: a free slot
    uint32_t first = 0;  // into first_
  };
  static size_t SlotsFor(size_t cells) {
    size_t slots = 16;
    while (slots < cells + cells / 2) slots *= 2;
    return slots;
  }
  Slot& Find(uint64_t cell) {
    size_t i = cell & mask_;  // cells are mixed already
    while (slots_[i].count != 0 && slots_[i].cell != cell) i = (i + 1) & mask_;
    return slots_[i];
  }
  void Resize(size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    mask_ = slots - 1;
    for (const Slot& s : old) {
      if (s.count != 0) Find(s.cell) = s;
    }
  }
  std::vector<Slot> slots_;  // small, so that probes stay in the cache
  std::vector<TGraph_Point> first_;
  size_t mask_ = 0;
};

// Each candidate's votes: the candidates whose displacement lies in its cell
// or a neighbouring one.
void CountVotes(std::vector<Candidate>& cands, double tol) {
  CellCounts counts(cands.size());
  for (const Candidate& c : cands) counts.Add(c.cell, c.dx, c.dy);
  for (Candidate& c : cands) c.votes = counts.Votes(c.dx, c.dy, tol);
}

bool SameText(const std::u16string* a, const std::u16string* b) {
  return a == nullptr || b == nullptr ? a == b : *a == *b;
}

class MoveFinder {
 public:
  MoveFinder(const std::vector<Loose>& la, const std::vector<Loose>& lb, double tol, double maxMove,
             TPairBudget& budget)
      : la_(la), lb_(lb), tol_(tol), maxMove_(maxMove), budget_(budget) {}

  void Add(uint32_t ia, uint32_t ib) {
    if (!budget_.Take()) return;
    const double dx = lb_[ib].c.x - la_[ia].c.x, dy = lb_[ib].c.y - la_[ia].c.y;
    if (!MayBeMove(dx, dy, tol_, maxMove_)) return;
    cands_.push_back({ia, ib, dx, dy, CellKey(0, dx, dy, tol_), 0, 0});
  }

  void CountVotes() { quenlo::CountVotes(cands_, tol_); }

  // The displacements most candidates share (`votes` or more), most first.
  std::vector<Candidate> Popular(size_t most, uint32_t votes) const {
    std::vector<Candidate> v;
    for (const Candidate& c : cands_) {
      if (c.votes >= votes) v.push_back(c);
    }
    std::sort(v.begin(), v.end(), [](const Candidate& x, const Candidate& y) {
      return std::tie(y.votes, x.cell) < std::tie(x.votes, y.cell);
    });
    v.erase(std::unique(v.begin(), v.end(),
                        [](const Candidate& x, const Candidate& y) { return x.cell == y.cell; }),
            v.end());
    if (v.size() > most) v.resize(most);
    return v;
  }

  void CountChoices() {
    std::vector<uint32_t> perA(la_.size(), 0), perB(lb_.size(), 0);
    for (const Candidate& c : cands_) {
      ++perA[c.ia];
      ++perB[c.ib];
    }
    for (Candidate& c : cands_) c.choices = perA[c.ia] + perB[c.ib] - 2;
  }

  std::vector<Candidate>& cands() { return cands_; }

 private:
  const std::vector<Loose>& la_;
  const std::vector<Loose>& lb_;
  double tol_, maxMove_;
  TPairBudget& budget_;
  std::vector<Candidate> cands_;
};

// The items filed in `at` (under seed) within tol of q moved back along
// each of `along`, each once. Each displacement looked along is a move
// tried, paid from the budget.
void FoundAlong(const CellIndex& at, uint64_t seed, TGraph_Point q,
                const std::vector<TGraph_Point>& along, double tol, TPairBudget& budget,
                std::vector<uint32_t>& found) {
  found.clear();
  for (const TGraph_Point& d : along) {
    if (!budget.Take()) break;
    for (uint64_t k : NeighbourCellKeys(seed, q.x - d.x, q.y - d.y, tol)) {
      for (const CellIndex::Entry& e : at.At(k)) found.push_back(e.item);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
}

// Candidates of one large bucket: each NEW item along the displacements its
// neighbours moved by; then, of those that found nothing there, a sample
// against all OLD items, and every one along the displacements the sample
// shares. Items that find nothing either way stay removed and added.
void SampledCandidates(const std::vector<Loose>& la, const std::vector<Loose>& lb,
                       const std::vector<uint32_t>& oldItems, const std::vector<uint32_t>& newItems,
                       double tol, double maxMove, TPairBudget& budget, const NearbyMoves& nearby,
                       MoveFinder& out) {
  CellIndex at;
  at.Reserve(oldItems.size());
  for (uint32_t ia : oldItems) at.Add(CellKey(0, la[ia].c.x, la[ia].c.y, tol), ia);
  at.Build();
  std::vector<TGraph_Point> along;
  std::vector<uint32_t> found;
  auto lookUp = [&](uint32_t ib) {
    FoundAlong(at, 0, lb[ib].c, along, tol, budget, found);
    for (uint32_t ia : found) out.Add(ia, ib);
    return !found.empty();
  };
  // Along the moves of its neighbours first: an item that finds a
  // look-alike there needs no sample.
  std::vector<uint32_t> rest;
  for (uint32_t ib : newItems) {
    if (budget.spent) return;
    along.clear();
    nearby.Near(lb[ib].c, kNearbyMoves, along);
    if (along.empty() || !lookUp(ib)) rest.push_back(ib);
  }
  if (rest.empty()) return;
  const size_t sampled = std::max<size_t>(
      kSampleVotes, BucketPairs(oldItems.size(), rest.size()) / oldItems.size());
  const size_t step = std::max<size_t>(1, rest.size() / sampled);
  // Only the displacements are kept of the sample's pairs, counted by cell.
  CellCounts sample(((rest.size() + step - 1) / step) * oldItems.size());
  for (size_t k = 0; k < rest.size() && !budget.spent; k += step) {
    const TGraph_Point q = lb[rest[k]].c;
    for (uint32_t ia : oldItems) {
      if (!budget.Take()) break;
      const double dx = q.x - la[ia].c.x, dy = q.y - la[ia].c.y;
      if (!MayBeMove(dx, dy, tol, maxMove)) continue;
      sample.Add(CellKey(0, dx, dy, tol), dx, dy);
    }
  }
  struct Shared {
    uint64_t cell;
    double dx, dy;
    uint32_t votes;
  };
  std::vector<Shared> popular;
  sample.ForEachCell([&](uint64_t cell, uint32_t count, double dx, double dy) {
    // Items moved together share their displacement to the rounding of
    // their coordinates: one cell of it holds two of the sample or more.
    if (count < 2) return;
    const uint32_t votes = sample.Votes(dx, dy, tol);
    if (votes >= kSampleVotes) popular.push_back({cell, dx, dy, votes});
  });
  std::sort(popular.begin(), popular.end(), [](const Shared& x, const Shared& y) {
    return std::tie(y.votes, x.cell) < std::tie(x.votes, y.cell);
  });
  // Each costs a lookup per NEW item: a bucket's lookups stay within its pairs.
  const size_t most = std::clamp<size_t>(
      BucketPairs(oldItems.size(), rest.size()) / rest.size(), kNearbyMoves, kPopular);
  if (popular.size() > most) popular.resize(most);
  if (popular.empty()) return;
  along.clear();
  for (const Shared& p : popular) along.push_back({p.dx, p.dy});
  for (uint32_t ib : rest) {
    if (budget.spent) return;
    lookUp(ib);
  }
}

// Calls f(oldItems, newItems) per shape bucket of NEW: its OLD items are
// those of the same base in the same or a neighbouring reach.
template <typename F>
void ForEachBucket(const std::vector<Bucketed>& ba, const std::vector<Bucketed>& bb, F f) {
  std::vector<uint32_t> oldItems, newItems;
  for (size_t j = 0; j < bb.size();) {
    size_t k = j;
    while (k < bb.size() && bb[k].base == bb[j].base && bb[k].reach == bb[j].reach) ++k;
    oldItems.clear();
    newItems.clear();
    for (size_t n = j; n < k; ++n) newItems.push_back(bb[n].index);
    for (int64_t r = bb[j].reach - 1; r <= bb[j].reach + 1; ++r) {
      auto lo =
          std::lower_bound(ba.begin(), ba.end(), std::make_pair(bb[j].base, r),
                           [](const Bucketed& x, const std::pair<uint64_t, int64_t>& key) {
                             return std::tie(x.base, x.reach) < std::tie(key.first, key.second);
                           });
      for (; lo != ba.end() && lo->base == bb[j].base && lo->reach == r; ++lo) {
        oldItems.push_back(lo->index);
      }
    }
    f(oldItems, newItems);
    j = k;
  }
}

}  // namespace

// Loose buckets leave out attributes and strings (moves that changed them).
void FileShape(const TItemForm& f, double tol, Loose& l) {
  uint64_t h = KeyMix(static_cast<uint64_t>(f.kind) + 1, static_cast<uint64_t>(f.np));
  h = KeyMix(KeyMix(h, f.content), static_cast<uint64_t>(f.ns));
  l.looseShape = h;
  h = KeyMix(h, (uint64_t{f.attrs.layer} << 48) | (uint64_t{f.attrs.penColour} << 32) |
                    (uint64_t{f.attrs.lineType} << 16) | f.attrs.penWidth);
  h = KeyMix(h, f.attrs.ownColour);
  if (f.text != nullptr) h = KeyMix(h, std::hash<std::u16string>{}(*f.text));
  if (f.font != nullptr) h = KeyMix(h, std::hash<std::u16string>{}(*f.font));
  l.shape = h;
  const TGraph_Point c = f.Centroid();
  double reach = f.ns > 0 ? std::fabs(f.s[0]) : 0;
  for (int i = 0; i < f.np; ++i)
    reach = std::max(reach, std::hypot(f.p[i].x - c.x, f.p[i].y - c.y));
  l.reach = GridCell(reach, 2 * tol);
}

std::optional<TGraph_Point> CommonDisplacement(const std::vector<Loose>& la,
                                               const std::vector<Loose>& lb, double tol,
                                               TPairBudget& budget) {
  MoveFinder finder(la, lb, tol, std::numeric_limits<double>::infinity(), budget);
  // Only shapes that occur a few times vote: a shape repeated all over the
  // drawing pairs with everything and says nothing about the offset.
  ForEachBucket(Buckets(la), Buckets(lb),
                [&](const std::vector<uint32_t>& oldItems, const std::vector<uint32_t>& newItems) {
                  if (oldItems.size() > 2 || newItems.size() > 2) return;
                  for (uint32_t ib : newItems) {
                    for (uint32_t ia : oldItems) finder.Add(ia, ib);
                  }
                });
  finder.CountVotes();
  const std::vector<Candidate> popular = finder.Popular(1, 2);
  if (popular.empty()) return std::nullopt;
  TGraph_Point sum;
  size_t n = 0;
  for (const Candidate& c : finder.cands()) {
    if (std::hypot(c.dx - popular[0].dx, c.dy - popular[0].dy) > tol) continue;
    sum.x += c.dx;
    sum.y += c.dy;
    ++n;
  }
  return TGraph_Point{sum.x / static_cast<double>(n), sum.y / static_cast<double>(n)};
}

namespace {

// How far a neighbour of a moved item may lie: a share of the extent of
// the items left over.
double NearbyReach(const std::vector<Loose>& la, const std::vector<Loose>& lb, double tol) {
  TDrawBox box;
  for (const std::vector<Loose>* v : {&la, &lb}) {
    for (const Loose& l : *v) {
      if (std::isfinite(l.c.x) && std::isfinite(l.c.y)) box.Add(l.c.x, l.c.y);
    }
  }
  const double side =
      box.Empty() ? 0 : std::max(box.DrawXmax - box.DrawXmin, box.DrawYmax - box.DrawYmin);
  return std::isfinite(side) ? std::max(side * kNearbyShare, tol * 100) : tol * 100;
}

// Candidates of the Changed rule: each NEW item against the OLD items of its
// loose bucket along the moves of its neighbours.
void ChangedCandidates(const std::vector<Loose>& la, const std::vector<Loose>& lb, double tol,
                       const NearbyMoves& nearby, TPairBudget& budget, MoveFinder& out) {
  CellIndex at;
  at.Reserve(la.size());
  for (uint32_t ia = 0; ia < la.size(); ++ia) {
    at.Add(CellKey(la[ia].looseShape, la[ia].c.x, la[ia].c.y, tol), ia);
  }
  at.Build();
  std::vector<TGraph_Point> along;
  std::vector<uint32_t> found;
  for (uint32_t ib = 0; ib < lb.size() && !budget.spent; ++ib) {
    along.clear();
    nearby.Near(lb[ib].c, kNearbyMoves, along);
    FoundAlong(at, lb[ib].looseShape, lb[ib].c, along, tol, budget, found);
    for (uint32_t ia : found) {
      if (la[ia].looseShape == lb[ib].looseShape && std::abs(la[ia].reach - lb[ib].reach) <= 1) {
        out.Add(ia, ib);
      }
    }
  }
}

}  // namespace

std::vector<TItemPair> PairMoves(const TMatchSide& a, std::vector<Loose>& la, const TMatchSide& b,
                                 std::vector<Loose>& lb, double tol, double maxMove, TMoveRule rule,
                                 TPairBudget& budget, TMoveGroups& groups) {
  // Changed items follow a group: without one there is nothing to follow.
  if (rule == TMoveRule::Changed && groups.cells.empty()) return {};
  MoveFinder finder(la, lb, tol, maxMove, budget);
  NearbyMoves nearby(NearbyReach(la, lb, tol), tol);
  if (rule == TMoveRule::Changed) {
    for (const TMoveGroups::Move& m : groups.moves) nearby.Add(m.at, m.by.x, m.by.y);
    nearby.Build();
    ChangedCandidates(la, lb, tol, nearby, budget, finder);
  } else {
    // Items moved with their attributes or string changed still vote for
    // the displacement of their group.
    std::vector<std::pair<std::vector<uint32_t>, std::vector<uint32_t>>> large;
    ForEachBucket(
        Buckets(la, rule == TMoveRule::Shared), Buckets(lb, rule == TMoveRule::Shared),
        [&](const std::vector<uint32_t>& oldItems, const std::vector<uint32_t>& newItems) {
          if (oldItems.size() * newItems.size() > BucketPairs(oldItems.size(), newItems.size())) {
            large.emplace_back(oldItems, newItems);
            return;
          }
          for (uint32_t ib : newItems) {
            for (size_t k = 0; k < oldItems.size() && !budget.spent; ++k) {
              finder.Add(oldItems[k], ib);
            }
          }
        });
    if (!large.empty() && rule == TMoveRule::Shared) {
      // Items of rarer shapes that share a displacement: groups moved, which
      // their look-alike neighbours may have moved with.
      finder.CountVotes();
      for (const Candidate& c : finder.cands()) {
        if (c.votes >= 2) nearby.Add(lb[c.ib].c, c.dx, c.dy);
      }
    }
    nearby.Build();
    for (const auto& [oldItems, newItems] : large) {
      SampledCandidates(la, lb, oldItems, newItems, tol, maxMove, budget, nearby, finder);
    }
  }
  finder.CountVotes();
  finder.CountChoices();
  std::vector<Candidate>& cands = finder.cands();
  // What the rule never takes leaves before the sort: between unrelated
  // drawings that is most of it.
  std::erase_if(cands, [&](const Candidate& c) {
    return rule == TMoveRule::Alone ? c.choices != 0 : c.votes < 2;
  });
  std::sort(cands.begin(), cands.end(),
            [&](const Candidate& x, const Candidate& y) { return Before(x, y, la, lb); });
  std::vector<Candidate> taken;
  for (const Candidate& c : cands) {
    if (la[c.ia].used || lb[c.ib].used) continue;
    TItemForm fa = FormOf(a, la[c.ia]);
    const TItemForm fb = FormOf(b, lb[c.ib]);
    ShiftForm(fa, {-c.dx, -c.dy});
    if (rule == TMoveRule::Changed) {
      if (fa.attrs == fb.attrs && SameText(fa.text, fb.text)) continue;
      fa.attrs = fb.attrs;
      fa.text = fb.text;
      fa.font = fb.font;
    }
    if (!SameItem(fa, fb, tol)) continue;
    if (rule == TMoveRule::Changed && !Near(groups.cells, c, tol)) continue;
    la[c.ia].used = lb[c.ib].used = true;
    taken.push_back(c);
  }
  // A group is two items moved or more: a look-alike that voted for a
  // displacement but did not move along it leaves a lone item, which two
  // unrelated drawings hold by chance.
  if (rule == TMoveRule::Shared) CountVotes(taken, tol);
  std::vector<TItemPair> pairs;
  for (const Candidate& c : taken) {
    if (rule == TMoveRule::Shared && c.votes < 2) {
      la[c.ia].used = lb[c.ib].used = false;
      continue;
    }
    pairs.push_back({la[c.ia].item, lb[c.ib].item});
    if (rule == TMoveRule::Shared) {
      groups.cells.push_back(c.cell);
      groups.moves.push_back({lb[c.ib].c, {c.dx, c.dy}});
    }
  }
  std::sort(groups.cells.begin(), groups.cells.end());
  DropUsed(la);
  DropUsed(lb);
  return pairs;
}

}  // namespace quenlo
