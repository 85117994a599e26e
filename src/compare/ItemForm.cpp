/*
 * Reduces each drawing entity or block insert to a TItemForm in drawing coordinates: its points
 * mapped through its insert's block transform, its scalar sizes, a hashed content word, its text
 * and font, and which of its points may trade places. ItemFormOf and ItemBox find the entity and
 * transform from an item source. ItemKey quantises a form to tol and hashes it, while SameItem
 * compares two forms by distance under the same symmetries. CellKey and NeighbourCellKeys hash the
 * grid cells around a point.
 */
#include "compare/ItemForm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "common/Numeric.h"
#include "compare/KeyHash.h"
#include "jww/BlockMojiTrans.h"
#include "jww/EntityBox.h"
#include "jww/JwwRecordFields.h"

namespace quenlo {

namespace {

// An insert's matrix is unitless; this length turns it into mm so the same
// tolerance judges it (1e-5 of scale shows as 0.01 mm).
constexpr double kMatrixLength = 1000;
// Angles folded into content are compared to this resolution.
constexpr double kAngleStep = 1e-9;

// The rotation and the mean scale a block transform applies.
double RotationOf(const TBlockTrans& t) { return std::atan2(t.b3, t.b1); }
// The square root of the determinant's magnitude is the geometric mean of the two axis scales:
// scales 2 and 8 give det 16 and a scale of 4.
double ScaleOf(const TBlockTrans& t) { return std::sqrt(std::fabs(t.b1 * t.b4 - t.b2 * t.b3)); }

// Appends after the last point with no bound check, so each form's point count must fit
// kMaxPoints.
void AddPoint(TItemForm& f, const TBlockTrans& t, double u, double v) { f.p[f.np++] = t.Map(u, v); }

void AddScalar(TItemForm& f, double v) { f.s[f.ns++] = v; }

void LineForm(const TEntJwwLine& e, const TBlockTrans& t, TItemForm& f) {
  f.kind = TItemKind::Line;
  // Either end may come first, so a line drawn the other way keys and compares the same.
  f.sym = TSymmetry::SwapFirstTwo;
  AddPoint(f, t, e.start_x, e.start_y);
  AddPoint(f, t, e.end_x, e.end_y);
}

// Semi-axes and major-axis direction of the ellipse that (a b; c d) makes of
// the unit circle.
struct Axes {
  double major, minor, dir;
};
Axes AxesOf(double a, double b, double c, double d) {
  // Splits (a b; c d) into a rotation-scale part (e, h) and a reflection-scale part (fh, g); the
  // semi-axes are the sum and difference of their lengths. For (2 0; 0 1): e=1.5, fh=0.5, g=h=0,
  // so q=1.5 and r=0.5, giving major 2, minor 1 and direction 0.
  const double e = (a + d) / 2, fh = (a - d) / 2, g = (c + b) / 2, h = (c - b) / 2;
  const double q = std::hypot(e, h), r = std::hypot(fh, g);
  return {q + r, std::fabs(q - r), (std::atan2(h, e) + std::atan2(g, fh)) / 2};
}

void EnkoForm(const TEntJwwEnko& e, const TBlockTrans& t, TItemForm& f) {
  f.kind = TItemKind::Arc;
  const double rx = e.dHankei, ry = e.dHankei * e.dHenpeiRitsu;
  const double ct = std::cos(e.radKatamukiKaku), st = std::sin(e.radKatamukiKaku);
  // Takes the point at parameter a on the ellipse in its own frame, turns it by the tilt about the
  // centre, then maps it by t.
  auto at = [&](double a) {
    const double lx = rx * std::cos(a), ly = ry * std::sin(a);
    AddPoint(f, t, e.start_x + ct * lx - st * ly, e.start_y + st * lx + ct * ly);
  };
  // The arguments are t's linear part times the tilt rotation times diag(rx, ry), so the axes are
  // those of the ellipse as drawn, including any non-uniform block scale.
  const Axes ax = AxesOf(t.b1 * ct * rx + t.b2 * st * rx, -t.b1 * st * ry + t.b2 * ct * ry,
                         t.b3 * ct * rx + t.b4 * st * rx, -t.b3 * st * ry + t.b4 * ct * ry);
  const TGraph_Point c = t.Map(e.start_x, e.start_y);
  if (e.bZenEnFlg != 0) {
    // A full circle has no start; an ellipse only its axis, either end.
    if (ax.major - ax.minor > 1e-9 * ax.major) {
      f.sym = TSymmetry::SwapFirstTwo;
      // Axis end points as drawn, so an ellipse turned by half a turn gives the same two points,
      // swapped.
      const double ux = ax.major * std::cos(ax.dir), uy = ax.major * std::sin(ax.dir);
      f.p[f.np++] = {c.x + ux, c.y + uy};
      f.p[f.np++] = {c.x - ux, c.y - uy};
    }
  } else {
    // Ends unordered, the middle of the sweep says which side of them it runs.
    double s = e.radKaishiKaku, w = e.radEnkoKaku;
    // A negative sweep becomes the same arc run forward: s=1, w=-0.5 becomes s=0.5, w=0.5.
    if (w < 0) {
      s += w;
      w = -w;
    }
    f.sym = TSymmetry::SwapFirstTwo;
    at(s);
    at(s + w);
    at(s + w / 2);
  }
  // The centre goes after any swappable points, so the symmetry only ever trades the first two.
  f.p[f.np++] = c;
  AddScalar(f, ax.major);
  AddScalar(f, ax.minor);
}

void TenForm(const TEntJwwTen& e, const TBlockTrans& t, TItemForm& f) {
  f.kind = TItemKind::Point;
  AddPoint(f, t, e.start_x, e.start_y);
  // Content folds bKariten. For a marker point it also folds the code, the rotation plus the
  // block's rotation, and dBairitsu, each quantised to 1e-9.
  uint64_t c = KeyMix(0, e.bKariten);
  if (jwwfields::TenHasMarker(e)) {
    c = KeyMix(c, e.nCode);
    c = KeyMix(c, static_cast<uint64_t>(Quantise(e.radKaitenKaku + RotationOf(t), kAngleStep)));
    c = KeyMix(c, static_cast<uint64_t>(Quantise(e.dBairitsu, kAngleStep)));
  }
  f.content = c;
}

void TextPlace(const TEntJwwMoji& e, const TBlockTrans& t, TItemForm& f) {
  const TMojiPlace m =
      BlockMojiTrans(e.start_x, e.start_y, e.end_x, e.end_y, e.dSizeX, e.dSizeY, e.dKankaku, t);
  f.p[f.np++] = {m.x1, m.y1};
  f.p[f.np++] = {m.x2, m.y2};
  AddScalar(f, m.w);
  AddScalar(f, m.h);
  AddScalar(f, m.sp);
}

void MojiForm(const TEntJwwMoji& e, const TBlockTrans& t, TItemForm& f) {
  // A string with this prefix is formed as an image: same placement, but no font and no character
  // kind.
  const bool image = e.str.starts_with(u"^@BM");
  f.kind = image ? TItemKind::Image : TItemKind::Text;
  TextPlace(e, t, f);
  f.dir = e.degKakudo * kDegToRad + RotationOf(t);
  // The form keeps pointers into the entity, so it must not outlive the drawing it came from.
  f.text = &e.str;
  if (!image) {
    f.font = &e.strFontName;
    f.content = e.nMojiShu;
  }
}

void SunpoForm(const TEntJwwSunpo& e, const TBlockTrans& t, TItemForm& f) {
  f.kind = TItemKind::Dimension;
  // Only the two dimension line ends may swap; the text points and any Ho1 and Ho2 points keep
  // their order.
  f.sym = TSymmetry::SwapFirstTwo;
  AddPoint(f, t, e.Sen.start_x, e.Sen.start_y);
  AddPoint(f, t, e.Sen.end_x, e.Sen.end_y);
  TextPlace(e.Moji, t, f);
  f.dir = e.Moji.degKakudo * kDegToRad + RotationOf(t);
  // With bSxfMode set, the ends of Ho1 and Ho2 are added too, for eight points in all.
  if (e.bSxfMode != 0) {
    for (const TEntJwwLine* l : {&e.Ho1, &e.Ho2}) {
      AddPoint(f, t, l->start_x, l->start_y);
      AddPoint(f, t, l->end_x, l->end_y);
    }
  }
  f.text = &e.Moji.str;
  // bSxfMode also goes into content, so a change of mode alone makes the content differ.
  f.content = KeyMix(e.bSxfMode, e.Moji.nMojiShu);
}

void SolidForm(const TEntJwwSolid& e, const TBlockTrans& t, TItemForm& f) {
  f.kind = TItemKind::Solid;
  if (!e.IsArc()) {
    // Four corners in a cycle: any starting corner and either direction give the same solid.
    f.sym = TSymmetry::Cycle4;
    AddPoint(f, t, e.start_x, e.start_y);
    AddPoint(f, t, e.end_x, e.end_y);
    AddPoint(f, t, e.DPoint2_x, e.DPoint2_y);
    AddPoint(f, t, e.DPoint3_x, e.DPoint3_y);
  } else {
    // A filled arc: centre and radii in mm, its angles as content.
    const double k = ScaleOf(t);
    AddPoint(f, t, e.start_x, e.start_y);
    AddScalar(f, e.end_x * k);
    AddScalar(f, e.end_x * e.end_y * k);
    uint64_t c =
        KeyMix(0, static_cast<uint64_t>(Quantise(e.DPoint2_x + RotationOf(t), kAngleStep)));
    for (double v : {e.DPoint2_y, e.DPoint3_x, e.DPoint3_y}) {
      c = KeyMix(c, static_cast<uint64_t>(Quantise(v, kAngleStep)));
    }
    f.content = c;
  }
  // ownColour stays 0 unless the solid carries its own colour. Formed sets the attributes before
  // this runs, so nothing overwrites the value.
  if (jwwfields::SolidHasColor(e)) f.attrs.ownColour = e.Color;
}

}  // namespace

TItemAttrs AttrsOf(const TEntJwwAttr& a) {
  return {static_cast<uint16_t>(LayerIndex(a)), a.nPenColor, a.nPenStyle, a.nPenWidth, 0};
}

const TItemKindNames& ItemKindNamesOf(TItemKind k) {
  static constexpr TItemKindNames kNames[kItemKinds] = {
      {"line", "line", "lines"},
      {"arc", "arc", "arcs"},
      {"point", "point", "points"},
      {"text", "text", "texts"},
      {"dimension", "dimension", "dimensions"},
      {"solid", "solid", "solids"},
      {"insert", "block", "blocks"},
      {"image", "image", "images"},
  };
  const auto i = static_cast<size_t>(k);
  // A kind outside the table falls back to the first entry's names.
  return kNames[i < kItemKinds ? i : 0];
}

const char* ItemKindName(TItemKind k) { return ItemKindNamesOf(k).json; }

TGraph_Point TItemForm::Centroid() const {
  TGraph_Point c;
  // With no points, the default point is returned instead of dividing by zero.
  if (np == 0) return c;
  for (int i = 0; i < np; ++i) {
    c.x += p[i].x;
    c.y += p[i].y;
  }
  c.x /= np;
  c.y /= np;
  return c;
}

namespace {
template <typename E, typename Form>
void Formed(const E& e, const TBlockTrans& t, TItemForm& f, Form form) {
  // Resetting first means nothing from a previous form stays behind. The attributes go in before
  // the kind's own step, which may add to them.
  f = TItemForm{};
  f.attrs = AttrsOf(e.att);
  form(e, t, f);
}
}  // namespace

void EntityForm(const TEntJwwLine& e, const TBlockTrans& t, TItemForm& f) {
  Formed(e, t, f, LineForm);
}
void EntityForm(const TEntJwwEnko& e, const TBlockTrans& t, TItemForm& f) {
  Formed(e, t, f, EnkoForm);
}
void EntityForm(const TEntJwwTen& e, const TBlockTrans& t, TItemForm& f) {
  Formed(e, t, f, TenForm);
}
void EntityForm(const TEntJwwMoji& e, const TBlockTrans& t, TItemForm& f) {
  Formed(e, t, f, MojiForm);
}
void EntityForm(const TEntJwwSunpo& e, const TBlockTrans& t, TItemForm& f) {
  Formed(e, t, f, SunpoForm);
}
void EntityForm(const TEntJwwSolid& e, const TBlockTrans& t, TItemForm& f) {
  Formed(e, t, f, SolidForm);
}

void InsertForm(const TEntJwwAttr& att, const TBlockTrans& t, const std::u16string* name,
                uint32_t number, TItemForm& f) {
  f = TItemForm{};
  f.kind = TItemKind::Insert;
  f.attrs = AttrsOf(att);
  f.p[f.np++] = {t.bx, t.by};
  // The matrix goes in as four scalars, so inserts that differ only in rotation or mirroring still
  // key apart.
  for (double r : {t.b1, t.b2, t.b3, t.b4}) AddScalar(f, r * kMatrixLength);
  // A name says which definition; an unresolved insert keeps its number.
  if (name != nullptr && !name->empty()) {
    f.text = name;
  } else {
    f.content = KeyMix(1, number);
  }
}

void ShiftForm(TItemForm& f, TGraph_Point shift) {
  // Shifting subtracts, so NEW's points move by -shift.
  if (shift.x == 0 && shift.y == 0) return;
  for (int i = 0; i < f.np; ++i) {
    f.p[i].x -= shift.x;
    f.p[i].y -= shift.y;
  }
}

bool ItemFormOf(const TJwwData& doc, const TItemSource& src, TGraph_Point shift, TItemForm& f) {
  f = TItemForm{};
  TBlockTrans t;
  const TEntJwwBlockTree* node = nullptr;
  // A negative node means the main list, with t left default-constructed.
  if (src.node >= 0) {
    if (static_cast<size_t>(src.node) >= UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN)) {
      return false;
    }
    node = &doc.EntBlockTree[static_cast<size_t>(src.node)];
    t = BlockTransOf(*node);
  }
  if (src.ref.kind == kJwwBlock) {
    // An insert needs its tree node for both its transform and its name.
    if (node == nullptr) return false;
    InsertForm(node->att, t, BlockTreeNodeName(doc, *node), node->no, f);
  } else {
    const bool found = VisitEntity(doc, src.ref, [&](const auto& e) {
      // A TEntJwwBlock reached here gets no form, so np stays 0 and the call returns false below.
      if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TEntJwwBlock>) EntityForm(e, t, f);
    });
    if (!found || f.np == 0) return false;
  }
  // Only points are shifted; scalars and content stay as they are.
  ShiftForm(f, shift);
  return true;
}

TDrawBox ItemBox(const TJwwData& doc, const TItemSource& src, TGraph_Point shift) {
  TDrawBox box;
  TBlockTrans t;
  // An out-of-range node counts as unplaced, so entities are boxed without a transform.
  const bool placed = src.node >= 0 && static_cast<size_t>(src.node) <
                                           UsedEntries(doc.EntBlockTree, doc.EntBlockTreeN);
  if (placed) t = BlockTransOf(doc.EntBlockTree[static_cast<size_t>(src.node)]);
  auto add = [&](const auto& e) {
    if constexpr (!std::is_same_v<std::decay_t<decltype(e)>, TEntJwwBlock>) {
      box.Add(EntityBox(e, placed ? &t : nullptr));
    }
  };
  if (src.ref.kind == kJwwBlock) {
    if (!placed) return box;
    const TEntJwwBlockTree& n = doc.EntBlockTree[static_cast<size_t>(src.node)];
    // The insertion point is in the box even when the definition is empty or missing.
    box.Add(n.x, n.y);
    if (const TEntJwwBlockDef* d = DefinitionOf(doc, n.defno)) {
      // Each entity of the definition is boxed through this node's transform; nested inserts add
      // nothing.
      ForEachEntity(d->entities, n.defno, [&](const TEntityRef&, const auto& e) { add(e); });
    }
  } else {
    VisitEntity(doc, src.ref, add);
  }
  if (box.Empty()) return box;
  return TDrawBox::Of(box.DrawXmin - shift.x, box.DrawYmin - shift.y, box.DrawXmax - shift.x,
                      box.DrawYmax - shift.y);
}

namespace {

struct QPoint {
  int64_t x, y;
  auto operator<=>(const QPoint&) const = default;
};

// Puts the points that may trade places into their least order, so equal
// items quantise to the same sequence.
void Canonical(QPoint* q, int n, TSymmetry sym) {
  // Swaps so the smaller quantised point leads: (5,0),(1,0) becomes (1,0),(5,0).
  if (sym == TSymmetry::SwapFirstTwo && n >= 2) {
    if (q[1] < q[0]) std::swap(q[0], q[1]);
  } else if (sym == TSymmetry::Cycle4 && n == 4) {
    QPoint best[4] = {q[0], q[1], q[2], q[3]};
    for (int start = 0; start < 4; ++start) {
      // Step 1 walks forward and step 3 backward, so the eight orders are all four rotations in
      // both directions. For corners A B C D, start 0 with step 3 gives A D C B.
      for (int step : {1, 3}) {
        QPoint c[4];
        for (int i = 0; i < 4; ++i) c[i] = q[(start + step * i) % 4];
        if (std::lexicographical_compare(c, c + 4, best, best + 4)) std::copy(c, c + 4, best);
      }
    }
    std::copy(best, best + 4, q);
  }
}

uint64_t TextHash(const std::u16string* s) {
  // A missing string folds a fixed constant in its place.
  return s == nullptr ? 0x9e37 : std::hash<std::u16string>{}(*s);
}

}  // namespace

uint64_t ItemKey(const TItemForm& f, double tol) {
  // Millions of items are keyed: a fold per field and one mix at the end.
  uint64_t h = static_cast<uint64_t>(f.kind) + 1;
  const int n = f.np;
  QPoint q[TItemForm::kMaxPoints];
  // Points are quantised before ordering, so the symmetry chooses by the same cells the hash sees.
  // Values within tol that fall on either side of a cell boundary still key differently;
  // SameItem's distance test has no such boundary.
  for (int i = 0; i < n; ++i) q[i] = {Quantise(f.p[i].x, tol), Quantise(f.p[i].y, tol)};
  Canonical(q, n, f.sym);
  // The counts are folded before each run, so the number of points and scalars is part of the key,
  // not only their values.
  h = KeyFold(h, static_cast<uint64_t>(n));
  for (int i = 0; i < n; ++i) {
    h = KeyFold(h, static_cast<uint64_t>(q[i].x));
    h = KeyFold(h, static_cast<uint64_t>(q[i].y));
  }
  h = KeyFold(h, static_cast<uint64_t>(f.ns));
  for (int i = 0; i < f.ns; ++i) h = KeyFold(h, static_cast<uint64_t>(Quantise(f.s[i], tol)));
  const TItemAttrs& a = f.attrs;
  // Layer, pen colour, line type and width are packed into one word in 16-bit lanes.
  h = KeyFold(h, (uint64_t{a.layer} << 48) | (uint64_t{a.penColour} << 32) |
                     (uint64_t{a.lineType} << 16) | a.penWidth);
  h = KeyFold(h, a.ownColour);
  h = KeyFold(h, f.content);
  h = KeyFold(h, TextHash(f.text));
  return KeyMix(h, TextHash(f.font));
}

namespace {

// A cell's key: each axis's cell times its own odd constant (offset by the
// seed), spread by one finalising mix. Millions of cells are looked up, nine
// at a time.
constexpr uint64_t kCellX = 0x9e3779b97f4a7c15ULL, kCellY = 0xc2b2ae3d27d4eb4fULL;
inline uint64_t CellSpread(uint64_t z) {
  z = (z ^ (z >> 33)) * 0xff51afd7ed558ccdULL;
  z = (z ^ (z >> 33)) * 0xc4ceb9fe1a85ec53ULL;
  return z ^ (z >> 33);
}
inline uint64_t SeedOffset(uint64_t seed) { return KeyMix(0x63656c6cULL, seed); }

}  // namespace

uint64_t CellKey(uint64_t seed, double x, double y, double cell, int dx, int dy) {
  // Unsigned steps: a clamped cell at the edge of the range must not overflow.
  const uint64_t cx = static_cast<uint64_t>(GridCell(x, cell)) + static_cast<uint64_t>(dx),
                 cy = static_cast<uint64_t>(GridCell(y, cell)) + static_cast<uint64_t>(dy);
  return CellSpread(SeedOffset(seed) + cx * kCellX + cy * kCellY);
}

std::array<uint64_t, 9> NeighbourCellKeys(uint64_t seed, double x, double y, double cell) {
  const uint64_t base = SeedOffset(seed) + static_cast<uint64_t>(GridCell(x, cell)) * kCellX +
                        static_cast<uint64_t>(GridCell(y, cell)) * kCellY;
  std::array<uint64_t, 9> keys;
  size_t k = 0;
  for (uint64_t dx = 0; dx < 3; ++dx) {
    for (uint64_t dy = 0; dy < 3; ++dy) {
      // For dx 0, dx - 1 wraps to the largest unsigned value, so the product subtracts kCellX
      // modulo 2^64. The order is dx outer and dy inner, with the centre cell at index 4.
      keys[k++] = CellSpread(base + (dx - 1) * kCellX + (dy - 1) * kCellY);
    }
  }
  return keys;
}

namespace {

// For tol 0.01 and values near 1000, the bound is about 0.01 plus 1e-9, so 1000 and 1000.01 stay
// near despite their floating-point difference.
bool Near(double a, double b, double tol) {
  // Equal values, including equal infinities, and two NaNs count as near.
  if (a == b || (std::isnan(a) && std::isnan(b))) return true;
  // A hair of slack for the rounding of values that differ by exactly tol.
  return std::fabs(a - b) <= tol * (1 + 1e-9) + 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Points are as near as the distance between them, whatever the axes.
bool NearPoint(const TGraph_Point& a, const TGraph_Point& b, double tol) {
  // Exact coordinates are caught first, so equal infinite points match where the difference would
  // not be finite.
  if (Near(a.x, b.x, 0) && Near(a.y, b.y, 0)) return true;
  const double size = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
  return std::hypot(a.x - b.x, a.y - b.y) <= tol * (1 + 1e-9) + 1e-12 * size;
}

bool SameText(const std::u16string* a, const std::u16string* b) {
  // Two missing strings match; one missing string does not match a present one.
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

// Points of b, in the order `order` gives, against a's.
template <typename Order>
bool NearPoints(const TItemForm& a, const TItemForm& b, double tol, Order order) {
  for (int i = 0; i < a.np; ++i) {
    if (!NearPoint(a.p[i], b.p[order(i)], tol)) return false;
  }
  return true;
}

}  // namespace

bool SameItem(const TItemForm& a, const TItemForm& b, double tol) {
  // Cheap exact checks come first. Only forms that agree on kind, symmetry, counts, attributes,
  // content and text reach the distance tests.
  if (a.kind != b.kind || a.sym != b.sym || a.np != b.np || a.ns != b.ns) return false;
  if (!(a.attrs == b.attrs) || a.content != b.content) return false;
  if (!SameText(a.text, b.text) || !SameText(a.font, b.font)) return false;
  for (int i = 0; i < a.ns; ++i) {
    if (!Near(a.s[i], b.s[i], tol)) return false;
  }
  // Tries the stored order first, then the orders the symmetry allows, the same ones Canonical
  // considers.
  if (NearPoints(a, b, tol, [](int i) { return i; })) return true;
  if (a.sym == TSymmetry::SwapFirstTwo && a.np >= 2) {
    return NearPoints(a, b, tol, [](int i) { return i < 2 ? 1 - i : i; });
  }
  if (a.sym == TSymmetry::Cycle4 && a.np == 4) {
    // All eight orders, as in Canonical, but judged by distance rather than by quantised cells.
    for (int start = 0; start < 4; ++start) {
      for (int step : {1, 3}) {
        if (NearPoints(a, b, tol, [&](int i) { return (start + step * i) % 4; })) return true;
      }
    }
  }
  return false;
}

}  // namespace quenlo
