#pragma once

// An axis-aligned box in drawing mm. A coordinate that is NaN (a damaged
// record) never widens it, and an edge still NaN takes the first real value,
// so one bad point cannot pin the box.

#include <cmath>
#include <limits>

namespace quenlo {

struct TDrawBox {
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  double DrawXmin = kNone, DrawYmin = kNone, DrawXmax = kNone, DrawYmax = kNone;

  static TDrawBox Of(double xmin, double ymin, double xmax, double ymax) {
    return {xmin, ymin, xmax, ymax};
  }
  // True while no real x and y have been added.
  bool Empty() const { return std::isnan(DrawXmin) || std::isnan(DrawYmin); }

  void Add(double x, double y) {
    Widen(DrawXmin, x, false);
    Widen(DrawYmin, y, false);
    Widen(DrawXmax, x, true);
    Widen(DrawYmax, y, true);
  }
  void Add(const TDrawBox& b) {
    Widen(DrawXmin, b.DrawXmin, false);
    Widen(DrawYmin, b.DrawYmin, false);
    Widen(DrawXmax, b.DrawXmax, true);
    Widen(DrawYmax, b.DrawYmax, true);
  }
  bool Intersects(const TDrawBox& b) const {
    return DrawXmin <= b.DrawXmax && b.DrawXmin <= DrawXmax && DrawYmin <= b.DrawYmax &&
           b.DrawYmin <= DrawYmax;
  }

 private:
  static void Widen(double& edge, double v, bool greatest) {
    if (std::isnan(edge) || (greatest ? v > edge : v < edge)) edge = v;
  }
};

}  // namespace quenlo
