#include "compare/ItemPieces.h"

#include <algorithm>
#include <cmath>

#include "common/Numeric.h"

namespace quenlo {

namespace {

// Chords per full turn: a chord strays 0.9% of the radius from its arc.
constexpr int kChordsPerTurn = 24;
// Axes closer than this share of the major one make a circle.
constexpr double kRoundShare = 1e-6;

void Segment(TGraph_Point a, TGraph_Point b, std::vector<TPiece>& out) { out.push_back({a, b}); }

void Outline(const TDrawBox& box, std::vector<TPiece>& out) {
  if (box.Empty()) return;
  const TGraph_Point c[4] = {{box.DrawXmin, box.DrawYmin},
                             {box.DrawXmax, box.DrawYmin},
                             {box.DrawXmax, box.DrawYmax},
                             {box.DrawXmin, box.DrawYmax}};
  for (int i = 0; i < 4; ++i) Segment(c[i], c[(i + 1) % 4], out);
}

// Chords of the circle about c of radius r from angle `from` through `sweep`.
void Chords(TGraph_Point c, double r, double from, double sweep, std::vector<TPiece>& out) {
  const int n = std::max(2, static_cast<int>(std::ceil(kChordsPerTurn * sweep / kFullTurn)));
  auto at = [&](int k) {
    const double a = from + sweep * k / n;
    return TGraph_Point{c.x + r * std::cos(a), c.y + r * std::sin(a)};
  };
  for (int k = 0; k < n; ++k) Segment(at(k), at(k + 1), out);
}

double Turn(double a) {
  const double t = std::fmod(a, kFullTurn);
  return t < 0 ? t + kFullTurn : t;
}

// A circular arc or circle by chords; an ellipse by its box.
void ArcPieces(const TItemForm& f, const TDrawBox& box, std::vector<TPiece>& out) {
  const TGraph_Point c = f.p[f.np - 1];
  const double r = f.s[0];
  if (std::fabs(f.s[0] - f.s[1]) > kRoundShare * r) return Outline(box, out);
  if (f.np == 1) return Chords(c, r, 0, kFullTurn, out);
  if (f.np != 4) return Outline(box, out);
  auto angle = [&](const TGraph_Point& p) { return std::atan2(p.y - c.y, p.x - c.x); };
  // The ends are unordered: the sweep runs from one to the other through the middle.
  const double a0 = angle(f.p[0]), a1 = angle(f.p[1]), mid = angle(f.p[2]);
  const double w = Turn(a1 - a0);
  if (Turn(mid - a0) <= w) return Chords(c, r, a0, w, out);
  Chords(c, r, a1, kFullTurn - w, out);
}

double PointSegment(TGraph_Point p, const TPiece& s) {
  const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (s.a.x + t * dx), p.y - (s.a.y + t * dy));
}

double Cross(TGraph_Point o, TGraph_Point a, TGraph_Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the pieces cross (touching counts).
bool Cross(const TPiece& p, const TPiece& q) {
  const double d1 = Cross(q.a, q.b, p.a), d2 = Cross(q.a, q.b, p.b);
  const double d3 = Cross(p.a, p.b, q.a), d4 = Cross(p.a, p.b, q.b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

void AppendPieces(const TItemForm& f, const TDrawBox& box, std::vector<TPiece>& out) {
  switch (f.kind) {
    case TItemKind::Line:
    case TItemKind::Dimension:  // its line; the value stands beside it
      if (f.np >= 2) return Segment(f.p[0], f.p[1], out);
      break;
    case TItemKind::Point:
      if (f.np >= 1) return Segment(f.p[0], f.p[0], out);
      break;
    case TItemKind::Arc:
      if (f.np >= 1 && f.ns >= 2) return ArcPieces(f, box, out);
      break;
    case TItemKind::Solid:
      if (f.np == 4) {
        for (int i = 0; i < 4; ++i) Segment(f.p[i], f.p[(i + 1) % 4], out);
        return;
      }
      break;
    case TItemKind::Text:
    case TItemKind::Image:
    case TItemKind::Insert:
      break;
  }
  Outline(box, out);
}

double PieceDistance(const TPiece& p, const TPiece& q) {
  if (Cross(p, q)) return 0;
  return std::min(
      {PointSegment(p.a, q), PointSegment(p.b, q), PointSegment(q.a, p), PointSegment(q.b, p)});
}

}  // namespace quenlo
