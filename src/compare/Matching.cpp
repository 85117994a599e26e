#include "compare/Matching.h"

#include <algorithm>
#include <tuple>

#include "compare/ItemForm.h"
#include "compare/KeyHash.h"

namespace quenlo {

namespace {

// Shape buckets up to this size on OLD's side are paired all with all when
// looking for moves; larger ones only along displacements already seen.
constexpr size_t kFanout = 8;
// Displacements tried for the items of a large bucket.
constexpr size_t kPopular = 4;

// A left-over item: its kind and centroid, and the key of the pass at hand.
struct Loose {
  uint32_t item = 0;
  TItemKind kind = TItemKind::Line;
  TGraph_Point c;
  uint64_t key = 0;
  bool used = false;
};

std::vector<Loose> Prepare(const TMatchSide& s, const std::vector<uint32_t>& rest) {
  std::vector<Loose> out;
  out.reserve(rest.size());
  TItemForm f;
  for (uint32_t i : rest) {
    Loose l;
    l.item = i;
    if (ItemFormOf(s.doc, s.items[i].src, s.shift, f)) {
      l.kind = f.kind;
      l.c = f.Centroid();
    }
    out.push_back(l);
  }
  return out;
}

TItemForm FormOf(const TMatchSide& s, const Loose& l) {
  TItemForm f;
  ItemFormOf(s.doc, s.items[l.item].src, s.shift, f);
  return f;
}

void SetKeys(const TMatchSide& s, std::vector<Loose>& v, double tol, TKeyPart part) {
  for (Loose& l : v) l.key = ItemKey(FormOf(s, l), tol, part);
}

void DropUsed(std::vector<Loose>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](const Loose& l) { return l.used; }), v.end());
}

void SortByKey(std::vector<Loose>& v) {
  std::sort(v.begin(), v.end(), [](const Loose& x, const Loose& y) {
    return std::tie(x.key, x.item) < std::tie(y.key, y.item);
  });
}

// Pairs items of equal key in order; accept(a, b) may refuse a pair.
template <typename Accept>
std::vector<TItemPair> PairByKey(std::vector<Loose>& la, std::vector<Loose>& lb, Accept accept) {
  SortByKey(la);
  SortByKey(lb);
  std::vector<TItemPair> pairs;
  size_t i = 0, j = 0;
  while (i < la.size() && j < lb.size()) {
    if (la[i].key < lb[j].key) {
      ++i;
    } else if (lb[j].key < la[i].key) {
      ++j;
    } else {
      if (accept(la[i], lb[j])) {
        la[i].used = lb[j].used = true;
        pairs.push_back({la[i].item, lb[j].item});
      }
      ++i;
      ++j;
    }
  }
  DropUsed(la);
  DropUsed(lb);
  return pairs;
}

// Items equal within the tolerance that quantised into neighbouring steps:
// their centroids lie in the same or a neighbouring cell of side tol.
size_t PairWithin(const TMatchSide& a, std::vector<Loose>& la, const TMatchSide& b,
                  std::vector<Loose>& lb, double tol) {
  std::vector<std::pair<uint64_t, uint32_t>> cells;
  cells.reserve(la.size());
  for (uint32_t i = 0; i < la.size(); ++i) {
    cells.push_back({CellKey(static_cast<uint64_t>(la[i].kind), la[i].c.x, la[i].c.y, tol), i});
  }
  std::sort(cells.begin(), cells.end());
  size_t pairs = 0;
  for (Loose& lbItem : lb) {
    const TItemForm fb = FormOf(b, lbItem);
    for (int dx = -1; dx <= 1 && !lbItem.used; ++dx) {
      for (int dy = -1; dy <= 1 && !lbItem.used; ++dy) {
        const uint64_t k =
            CellKey(static_cast<uint64_t>(lbItem.kind), lbItem.c.x, lbItem.c.y, tol, dx, dy);
        auto it = std::lower_bound(cells.begin(), cells.end(), std::make_pair(k, uint32_t{0}));
        for (; it != cells.end() && it->first == k; ++it) {
          Loose& laItem = la[it->second];
          if (laItem.used || !SameItem(FormOf(a, laItem), fb, tol)) continue;
          laItem.used = lbItem.used = true;
          ++pairs;
          break;
        }
      }
    }
  }
  DropUsed(la);
  DropUsed(lb);
  return pairs;
}

// A possible move: OLD item ia (index into la) to NEW item ib.
struct Candidate {
  uint64_t dkey = 0;  // cell of the displacement
  uint32_t ia = 0, ib = 0;
  double dist2 = 0;
  size_t votes = 0;
};

Candidate MakeCandidate(const std::vector<Loose>& la, uint32_t ia, const std::vector<Loose>& lb,
                        uint32_t ib, double tol) {
  const double dx = lb[ib].c.x - la[ia].c.x, dy = lb[ib].c.y - la[ia].c.y;
  return {CellKey(0, dx, dy, tol), ia, ib, dx * dx + dy * dy, 0};
}

// The items of v (sorted by key) with key k.
std::pair<std::vector<Loose>::const_iterator, std::vector<Loose>::const_iterator> KeyRange(
    const std::vector<Loose>& v, uint64_t k) {
  const auto lo = std::lower_bound(v.begin(), v.end(), k,
                                   [](const Loose& x, uint64_t key) { return x.key < key; });
  const auto hi =
      std::upper_bound(lo, v.end(), k, [](uint64_t key, const Loose& x) { return key < x.key; });
  return {lo, hi};
}

// Candidates of every NEW item whose shape bucket on OLD's side is small;
// la sorted by key. The NEW items of large buckets go to `large`.
std::vector<Candidate> SmallBucketCandidates(const std::vector<Loose>& la,
                                             const std::vector<Loose>& lb, double tol,
                                             size_t fanout, std::vector<uint32_t>* large) {
  std::vector<Candidate> cands;
  for (uint32_t ib = 0; ib < lb.size(); ++ib) {
    const auto [lo, hi] = KeyRange(la, lb[ib].key);
    const size_t n = static_cast<size_t>(hi - lo);
    if (n == 0) continue;
    if (n > fanout) {
      if (large != nullptr) large->push_back(ib);
      continue;
    }
    for (auto it = lo; it != hi; ++it) {
      cands.push_back(MakeCandidate(la, static_cast<uint32_t>(it - la.begin()), lb, ib, tol));
    }
  }
  return cands;
}

// Sets each candidate's votes: how many candidates share its displacement
// cell. Leaves cands sorted by displacement cell.
void CountVotes(std::vector<Candidate>& cands) {
  std::sort(cands.begin(), cands.end(),
            [](const Candidate& x, const Candidate& y) { return x.dkey < y.dkey; });
  for (size_t i = 0; i < cands.size();) {
    size_t j = i;
    while (j < cands.size() && cands[j].dkey == cands[i].dkey) ++j;
    for (size_t k = i; k < j; ++k) cands[k].votes = j - i;
    i = j;
  }
}

// The most voted displacements, one representative candidate each.
std::vector<Candidate> MostVoted(const std::vector<Candidate>& cands, size_t most) {
  std::vector<Candidate> firsts;
  for (size_t i = 0; i < cands.size(); ++i) {
    if (i == 0 || cands[i].dkey != cands[i - 1].dkey) firsts.push_back(cands[i]);
  }
  std::sort(firsts.begin(), firsts.end(),
            [](const Candidate& x, const Candidate& y) { return x.votes > y.votes; });
  if (firsts.size() > most) firsts.resize(most);
  return firsts;
}

// Candidates of the NEW items in large buckets along the popular
// displacements: the OLD item of the same shape where the displacement says.
void LargeBucketCandidates(const std::vector<Loose>& la, const std::vector<Loose>& lb,
                           const std::vector<uint32_t>& large,
                           const std::vector<Candidate>& popular, double tol,
                           std::vector<Candidate>& cands) {
  std::vector<std::pair<uint64_t, uint32_t>> at;
  at.reserve(la.size());
  for (uint32_t i = 0; i < la.size(); ++i)
    at.push_back({CellKey(la[i].key, la[i].c.x, la[i].c.y, tol), i});
  std::sort(at.begin(), at.end());
  for (uint32_t ib : large) {
    for (const Candidate& p : popular) {
      const double tx = lb[ib].c.x - (lb[p.ib].c.x - la[p.ia].c.x);
      const double ty = lb[ib].c.y - (lb[p.ib].c.y - la[p.ia].c.y);
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          const uint64_t k = CellKey(lb[ib].key, tx, ty, tol, dx, dy);
          auto it = std::lower_bound(at.begin(), at.end(), std::make_pair(k, uint32_t{0}));
          for (; it != at.end() && it->first == k; ++it) {
            if (la[it->second].key == lb[ib].key)
              cands.push_back(MakeCandidate(la, it->second, lb, ib, tol));
          }
        }
      }
    }
  }
}

// Moves: items of the same shape, attributes and content at another place.
// Displacements many items share win first, so a group that moved together
// is paired as a group; then the nearest.
std::vector<TItemPair> PairMoves(std::vector<Loose>& la, std::vector<Loose>& lb, double tol) {
  SortByKey(la);
  std::vector<uint32_t> large;
  std::vector<Candidate> cands = SmallBucketCandidates(la, lb, tol, kFanout, &large);
  CountVotes(cands);
  if (!large.empty()) {
    const std::vector<Candidate> popular = MostVoted(cands, kPopular);
    LargeBucketCandidates(la, lb, large, popular, tol, cands);
    CountVotes(cands);
  }
  std::sort(cands.begin(), cands.end(), [](const Candidate& x, const Candidate& y) {
    return std::tie(y.votes, x.dist2, x.ia, x.ib) < std::tie(x.votes, y.dist2, y.ia, y.ib);
  });
  std::vector<TItemPair> pairs;
  for (const Candidate& c : cands) {
    if (la[c.ia].used || lb[c.ib].used) continue;
    la[c.ia].used = lb[c.ib].used = true;
    pairs.push_back({la[c.ia].item, lb[c.ib].item});
  }
  DropUsed(la);
  DropUsed(lb);
  return pairs;
}

bool IsTextLike(TItemKind k) { return k == TItemKind::Text || k == TItemKind::Dimension; }

}  // namespace

size_t MatchEqual(std::vector<TCompareItem>& a, std::vector<TCompareItem>& b,
                  std::vector<uint32_t>& restA, std::vector<uint32_t>& restB) {
  auto byKey = [](const TCompareItem& x, const TCompareItem& y) { return x.key < y.key; };
  std::sort(a.begin(), a.end(), byKey);
  std::sort(b.begin(), b.end(), byKey);
  restA.clear();
  restB.clear();
  size_t pairs = 0, i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].key < b[j].key)) {
      restA.push_back(static_cast<uint32_t>(i++));
    } else if (i == a.size() || b[j].key < a[i].key) {
      restB.push_back(static_cast<uint32_t>(j++));
    } else {
      ++pairs;
      ++i;
      ++j;
    }
  }
  return pairs;
}

std::optional<TGraph_Point> CommonDisplacement(const TMatchSide& a,
                                               const std::vector<uint32_t>& restA,
                                               const TMatchSide& b,
                                               const std::vector<uint32_t>& restB, double tol) {
  std::vector<Loose> la = Prepare(a, restA), lb = Prepare(b, restB);
  SetKeys(a, la, tol, TKeyPart::Shape);
  SetKeys(b, lb, tol, TKeyPart::Shape);
  SortByKey(la);
  // Only shapes that occur a few times vote: a shape repeated all over the
  // drawing pairs with everything and says nothing about the offset.
  std::vector<Candidate> cands = SmallBucketCandidates(la, lb, tol, 2, nullptr);
  if (cands.empty()) return std::nullopt;
  CountVotes(cands);
  const Candidate best = MostVoted(cands, 1).front();
  TGraph_Point sum;
  size_t n = 0;
  for (const Candidate& c : cands) {
    if (c.dkey != best.dkey) continue;
    sum.x += lb[c.ib].c.x - la[c.ia].c.x;
    sum.y += lb[c.ib].c.y - la[c.ia].c.y;
    ++n;
  }
  return TGraph_Point{sum.x / static_cast<double>(n), sum.y / static_cast<double>(n)};
}

TMatch MatchRest(const TMatchSide& a, std::vector<uint32_t> restA, const TMatchSide& b,
                 std::vector<uint32_t> restB, size_t equalPairs, double tol) {
  TMatch m;
  std::vector<Loose> la = Prepare(a, restA), lb = Prepare(b, restB);
  restA.clear();
  restB.clear();
  m.unchanged = equalPairs + PairWithin(a, la, b, lb, tol);

  SetKeys(a, la, tol, TKeyPart::NoAttrs);
  SetKeys(b, lb, tol, TKeyPart::NoAttrs);
  m.attributes = PairByKey(la, lb, [](const Loose&, const Loose&) { return true; });

  SetKeys(a, la, tol, TKeyPart::Place);
  SetKeys(b, lb, tol, TKeyPart::Place);
  m.text = PairByKey(la, lb, [&](const Loose& x, const Loose& y) {
    if (!IsTextLike(x.kind)) return false;
    const TItemForm fx = FormOf(a, x), fy = FormOf(b, y);
    return fx.text != nullptr && fy.text != nullptr && *fx.text != *fy.text;
  });

  SetKeys(a, la, tol, TKeyPart::Shape);
  SetKeys(b, lb, tol, TKeyPart::Shape);
  m.moved = PairMoves(la, lb, tol);

  for (const Loose& l : la) m.removed.push_back(l.item);
  for (const Loose& l : lb) m.added.push_back(l.item);
  return m;
}

}  // namespace quenlo
