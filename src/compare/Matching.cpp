#include "compare/Matching.h"

#include <algorithm>
#include <cmath>

#include "common/Numeric.h"
#include "compare/ItemForm.h"
#include "compare/LooseItems.h"
#include "compare/MovePairing.h"

namespace quenlo {

TItemForm FormOf(const TMatchSide& s, const Loose& l) {
  TItemForm f;
  ItemFormOf(s.doc, s.items[l.item].src, s.shift, f);
  return f;
}

void DropUsed(std::vector<Loose>& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](const Loose& l) { return l.used; }), v.end());
}

namespace {

bool Within(double a, double b, double tol) { return std::fabs(a - b) <= tol * (1 + 1e-9); }
bool Within(TGraph_Point p, TGraph_Point q, double tol) {
  return std::hypot(p.x - q.x, p.y - q.y) <= tol * (1 + 1e-9);
}
TGraph_Point Mid(TGraph_Point p, TGraph_Point q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }
bool SameString(const std::u16string* a, const std::u16string* b) {
  return a == nullptr || b == nullptr ? a == b : *a == *b;
}

std::optional<TGraph_Point> Centroid(const TMatchSide&, const Loose& l) { return l.c; }

// The same item but for its attributes.
bool SameButAttrs(const TItemForm& a, const TItemForm& b, double tol) {
  TItemForm c = b;
  c.attrs = a.attrs;
  return !(a.attrs == b.attrs) && SameItem(a, c, tol);
}

// Where a text stands, by each of its alignment points: start, centre, end.
// A dimension's value stands by its dimension line.
enum class TTextAnchor : uint8_t { Start, Centre, End };

std::optional<TGraph_Point> TextAnchor(const TItemForm& f, TTextAnchor at) {
  if (f.kind == TItemKind::Dimension) {
    if (at != TTextAnchor::Start) return std::nullopt;
    return Mid(f.p[0], f.p[1]);
  }
  if (f.kind != TItemKind::Text) return std::nullopt;
  switch (at) {
    case TTextAnchor::Start:
      return f.p[0];
    case TTextAnchor::Centre:
      return Mid(f.p[0], f.p[1]);
    case TTextAnchor::End:
      return f.p[1];
  }
  return std::nullopt;
}

// The same text or dimension with another string: same size, direction,
// font and attributes (a dimension: the same line).
bool SameButString(const TItemForm& a, const TItemForm& b, double tol) {
  if (a.kind != b.kind || !(a.attrs == b.attrs) || a.content != b.content) return false;
  if (a.text == nullptr || b.text == nullptr || *a.text == *b.text) return false;
  if (!SameString(a.font, b.font)) return false;
  if (!Within(a.s[1], b.s[1], tol) || !Within(a.s[2], b.s[2], tol)) return false;
  if (!Within(std::remainder(a.dir - b.dir, kFullTurn), 0, 1e-6)) return false;
  if (a.kind != TItemKind::Dimension) return Within(a.s[0], b.s[0], tol);
  return (Within(a.p[0], b.p[0], tol) && Within(a.p[1], b.p[1], tol)) ||
         (Within(a.p[0], b.p[1], tol) && Within(a.p[1], b.p[0], tol));
}

// The point an item keeps when it is edited in place: a line's end (tried
// once for each), an arc's centre, a text's start, an insert's base point.
std::optional<TGraph_Point> KeptPoint(const TItemForm& f, int end) {
  switch (f.kind) {
    case TItemKind::Line:
      return f.p[end];
    case TItemKind::Arc:
      if (end != 0) return std::nullopt;
      return f.p[f.np - 1];
    case TItemKind::Text:
    case TItemKind::Insert:
      if (end != 0) return std::nullopt;
      return f.p[0];
    default:
      return std::nullopt;
  }
}

// Distance of p from the line through a and b.
double OffLine(TGraph_Point p, TGraph_Point a, TGraph_Point b) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (len == 0) return std::hypot(p.x - a.x, p.y - a.y);
  return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
}

// The same item edited in place: same kind, attributes, string or block
// name; a line stays on its line (lengthened or shortened).
bool EditedInPlace(const TItemForm& a, const TItemForm& b, double tol) {
  if (a.kind != b.kind || !(a.attrs == b.attrs) || !SameString(a.text, b.text)) return false;
  if (a.kind == TItemKind::Line) {
    return OffLine(b.p[0], a.p[0], a.p[1]) <= tol && OffLine(b.p[1], a.p[0], a.p[1]) <= tol;
  }
  return a.kind != TItemKind::Arc || a.np == b.np;
}

}  // namespace

std::vector<Loose> Prepare(const TMatchSide& s, const std::vector<uint32_t>& rest, double tol) {
  std::vector<Loose> out;
  out.reserve(rest.size());
  TItemForm f;
  for (uint32_t i : rest) {
    Loose l;
    l.item = i;
    // An item that names nothing keeps an empty form and pairs with nothing real.
    ItemFormOf(s.doc, s.items[i].src, s.shift, f);
    l.kind = f.kind;
    l.c = f.Centroid();
    for (int end : {0, 1}) {
      if (const std::optional<TGraph_Point> p = KeptPoint(f, end)) l.keep[l.keeps++] = *p;
    }
    FileShape(f, tol, l);
    out.push_back(l);
  }
  return out;
}

size_t MatchEqual(std::vector<TCompareItem>& a, std::vector<TCompareItem>& b,
                  std::vector<uint32_t>& restA, std::vector<uint32_t>& restB,
                  std::vector<TItemPair>& regrouped) {
  auto byKey = [](const TCompareItem& x, const TCompareItem& y) { return x.key < y.key; };
  std::sort(a.begin(), a.end(), byKey);
  std::sort(b.begin(), b.end(), byKey);
  restA.clear();
  restB.clear();
  regrouped.clear();
  size_t pairs = 0, i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].key < b[j].key)) {
      restA.push_back(static_cast<uint32_t>(i++));
    } else if (i == a.size() || b[j].key < a[i].key) {
      restB.push_back(static_cast<uint32_t>(j++));
    } else {
      if ((a[i].src.node < 0) != (b[j].src.node < 0)) {
        regrouped.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
      }
      ++pairs;
      ++i;
      ++j;
    }
  }
  return pairs;
}

TMatch MatchRest(const TMatchSide& a, std::vector<Loose> la, const TMatchSide& b,
                 std::vector<Loose> lb, size_t equalPairs, double tol, double maxMove,
                 TPairBudget& budget) {
  TMatch m;
  auto append = [](std::vector<TItemPair>& to, std::vector<TItemPair> from) {
    to.insert(to.end(), from.begin(), from.end());
  };
  auto near = [&](auto anchor, auto same) {
    return PairNear(a, la, b, lb, tol, budget, anchor, same);
  };

  m.unchanged = equalPairs + near(Centroid, [&](const TItemForm& x, const TItemForm& y) {
                               return SameItem(x, y, tol);
                             }).size();
  m.attributes = near(
      Centroid, [&](const TItemForm& x, const TItemForm& y) { return SameButAttrs(x, y, tol); });
  for (TTextAnchor at : {TTextAnchor::Start, TTextAnchor::Centre, TTextAnchor::End}) {
    append(m.text,
           near(
               [at](const TMatchSide& s, const Loose& l) -> std::optional<TGraph_Point> {
                 if (l.kind != TItemKind::Text && l.kind != TItemKind::Dimension) return {};
                 return TextAnchor(FormOf(s, l), at);
               },
                [&](const TItemForm& x, const TItemForm& y) { return SameButString(x, y, tol); }));
  }
  // An edit in place before moves: a lengthened line would pass for one
  // moved by half as much, and like edits of like items for a group.
  for (int end : {0, 1}) {
    append(m.modified,
           near(
               [end](const TMatchSide&, const Loose& l) -> std::optional<TGraph_Point> {
                 if (end >= l.keeps) return {};
                 return l.keep[end];
               },
                [&](const TItemForm& x, const TItemForm& y) { return EditedInPlace(x, y, tol); }));
  }
  // Items moved with their group and changed on the way follow the group.
  TMoveGroups groups;
  m.moved = PairMoves(a, la, b, lb, tol, maxMove, TMoveRule::Shared, budget, groups);
  m.movedChanged = PairMoves(a, la, b, lb, tol, maxMove, TMoveRule::Changed, budget, groups);
  // A lone move is believed between drawings mostly paired already, or when
  // only a few items are left: two unrelated drawings hold many shapes that
  // merely happen to occur once in each, a few leftovers hardly any.
  constexpr size_t kFewLoose = 64;
  const size_t paired = m.unchanged + m.attributes.size() + m.text.size() + m.modified.size() +
                        m.moved.size() + m.movedChanged.size();
  const size_t loose = la.size() + lb.size();
  if (2 * paired >= loose || loose <= kFewLoose) {
    append(m.moved, PairMoves(a, la, b, lb, tol, maxMove, TMoveRule::Alone, budget, groups));
  }

  for (const Loose& l : la) m.removed.push_back(l.item);
  for (const Loose& l : lb) m.added.push_back(l.item);
  return m;
}

}  // namespace quenlo
