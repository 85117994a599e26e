#include "deliver/RevisionCloud.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quenlo {

namespace {

// Half the angle an arc spans: 60 degrees gives the round scallops of a
// hand-drawn cloud without the arcs overlapping at the corners.
constexpr double kHalfSweep = std::numbers::pi / 3;

struct Point {
  double x, y;
};

// Arcs along one side from a to b, bulging to the right of the direction of
// travel (outward, for a counter-clockwise walk).
void AddSide(Point a, Point b, double chord, std::vector<CloudArc>& out) {
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  const int n = std::max(1, static_cast<int>(std::lround(len / chord)));
  const double dx = (b.x - a.x) / len, dy = (b.y - a.y) / len;
  const double piece = len / n;
  const double r = piece / (2 * std::sin(kHalfSweep));
  const double inward = r * std::cos(kHalfSweep);
  // From the centre, a piece's start lies half a sweep before the outward normal.
  double start = std::atan2(-dx, dy) - kHalfSweep;
  if (start < 0) start += 2 * std::numbers::pi;
  for (int i = 0; i < n; ++i) {
    const double mx = a.x + dx * piece * (i + 0.5), my = a.y + dy * piece * (i + 0.5);
    out.push_back({mx - dy * inward, my + dx * inward, r, start, 2 * kHalfSweep});
  }
}

bool Finite(const TDrawBox& b) {
  return std::isfinite(b.DrawXmin) && std::isfinite(b.DrawYmin) && std::isfinite(b.DrawXmax) &&
         std::isfinite(b.DrawYmax);
}

}  // namespace

std::vector<CloudArc> RevisionCloud(const TDrawBox& box, double chord) {
  std::vector<CloudArc> arcs;
  if (box.Empty() || !Finite(box) || !(chord > 0) || !std::isfinite(chord)) return arcs;
  const double margin = chord / 2;
  const Point lo{box.DrawXmin - margin, box.DrawYmin - margin};
  const Point hi{box.DrawXmax + margin, box.DrawYmax + margin};
  const double perimeter = 2 * ((hi.x - lo.x) + (hi.y - lo.y));
  if (!std::isfinite(perimeter)) return arcs;
  chord = std::max(chord, perimeter / kMaxCloudArcs);
  AddSide(lo, {hi.x, lo.y}, chord, arcs);
  AddSide({hi.x, lo.y}, hi, chord, arcs);
  AddSide(hi, {lo.x, hi.y}, chord, arcs);
  AddSide({lo.x, hi.y}, lo, chord, arcs);
  return arcs;
}

}  // namespace quenlo
