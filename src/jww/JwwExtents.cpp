#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/ImageText.h"
#include "common/Numeric.h"
#include "common/UnitVal.h"
#include "jww/JwwDrawLists.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

constexpr double kExtentLimit = 1e8;
constexpr double kPi = std::numbers::pi;

// Never lets a stray coordinate make the view fit unusable. Both ends are
// held inside the limits, so a box seeded beyond a limit does not turn
// inside out (least above greatest).
void Clamp() {
  DrawXmin = std::clamp(DrawXmin, -kExtentLimit, kExtentLimit);
  DrawYmin = std::clamp(DrawYmin, -kExtentLimit, kExtentLimit);
  DrawXmax = std::clamp(DrawXmax, -kExtentLimit, kExtentLimit);
  DrawYmax = std::clamp(DrawYmax, -kExtentLimit, kExtentLimit);
}

void Seed(double x, double y) {
  DrawXmin = DrawXmax = x;
  DrawYmin = DrawYmax = y;
  Clamp();
}

// Adds points to the extents, mapped through a block node when given.
class ExtentsAdder {
 public:
  explicit ExtentsAdder(const TEntJwwBlockTree* node = nullptr) : node_(node) {}

  void Add(double u, double v) const {
    double x = u, y = v;
    if (node_ != nullptr) {
      x = node_->x + node_->r1 * u + node_->r2 * v;
      y = node_->y + node_->r3 * u + node_->r4 * v;
    }
    Widen(DrawXmin, x, false);
    Widen(DrawYmin, y, false);
    Widen(DrawXmax, x, true);
    Widen(DrawYmax, y, true);
    Clamp();
  }

  // Point of the ellipse at parameter t, tilted about its centre.
  void AddEllipsePoint(double cx, double cy, double rx, double ry, double tilt, double t) const {
    const double lx = rx * std::cos(t);
    const double ly = ry * std::sin(t);
    Add(RotX(lx, ly, 0, 0, tilt) + cx, RotY(lx, ly, 0, 0, tilt) + cy);
  }

  void AddAxisPoints(double cx, double cy, double rx, double ry, double tilt) const {
    for (int k = 0; k < 4; ++k) AddEllipsePoint(cx, cy, rx, ry, tilt, k * kPi / 2);
  }

  void Line(const TEntJwwLine& e) const {
    Add(e.start_x, e.start_y);
    Add(e.end_x, e.end_y);
  }

  void Enko(const TEntJwwEnko& e) const {
    const double rx = e.dHankei;
    const double ry = e.dHankei * e.dHenpeiRitsu;
    const double tilt = e.radKatamukiKaku;
    if (e.bZenEnFlg != 0) {
      AddAxisPoints(e.start_x, e.start_y, rx, ry, tilt);
      return;
    }
    const double s = e.radKaishiKaku;
    const double w = e.radEnkoKaku;
    AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, s);
    AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, s + w);
    // Axis points the sweep passes, in degrees from the start.
    double a = Wrap360(s * 180 / kPi);
    double d = w * 180 / kPi;
    if (d < 0) {
      a = Wrap360(a + d);
      d = -d;
    }
    if (d >= 360 - a) AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, 0);
    for (int k = 90; k <= 270; k += 90) {
      double gap = k - a;
      if (gap < 0) gap += 360;
      if (d >= gap) AddEllipsePoint(e.start_x, e.start_y, rx, ry, tilt, k * kPi / 180);
    }
  }

  void Ten(const TEntJwwTen& e) const { Add(e.start_x, e.start_y); }

  void Moji(const TEntJwwMoji& e) const {
    Add(e.start_x, e.start_y);
    Add(e.end_x, e.end_y);
    if (e.str.starts_with(u"^@BM")) {
      std::u16string name;
      double w = 0, h = 0, drx = 0, dry = 0, drr = 0, dan = 0;
      ParseImageText(e.str, name, w, h, drx, dry, drr, dan);
      Add(e.start_x + w, e.start_y + h);
    }
  }

  void Sunpo(const TEntJwwSunpo& e) const {
    Line(e.Sen);
    Add(e.Moji.start_x, e.Moji.start_y);
    Add(e.Moji.end_x, e.Moji.end_y);
    if (e.bSxfMode != 0) {
      Line(e.Ho1);
      Line(e.Ho2);
    }
  }

  void Solid(const TEntJwwSolid& e) const {
    Add(e.start_x, e.start_y);
    if (e.att.nPenStyle <= 100) {
      Add(e.end_x, e.end_y);
      Add(e.DPoint2_x, e.DPoint2_y);
      Add(e.DPoint3_x, e.DPoint3_y);
    } else {
      AddAxisPoints(e.start_x, e.start_y, e.end_x, e.end_x * e.end_y, e.DPoint2_x);
    }
  }

 private:
  // Brings degrees into [0, 360). fmod rather than a subtraction loop: a
  // stored angle of 1e300 or infinity must not hang the load.
  static double Wrap360(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg < 0) deg += 360;
    if (deg >= 360) deg -= 360;
    return deg;
  }

  // A NaN value (a damaged record) never wins a comparison, and an extent
  // seeded with NaN takes the first real value instead.
  static void Widen(double& extent, double v, bool greatest) {
    if (std::isnan(extent) || (greatest ? v > extent : v < extent)) extent = v;
  }

  const TEntJwwBlockTree* node_;
};

void AddLists(const ExtentsAdder& add, const JwwListsView& l) {
  ForEachUsed(l.line, l.lineN, [&](const TEntJwwLine& e) { add.Line(e); });
  ForEachUsed(l.enko, l.enkoN, [&](const TEntJwwEnko& e) { add.Enko(e); });
  ForEachUsed(l.ten, l.tenN, [&](const TEntJwwTen& e) { add.Ten(e); });
  ForEachUsed(l.moji, l.mojiN, [&](const TEntJwwMoji& e) { add.Moji(e); });
  ForEachUsed(l.sunpo, l.sunpoN, [&](const TEntJwwSunpo& e) { add.Sunpo(e); });
  ForEachUsed(l.solid, l.solidN, [&](const TEntJwwSolid& e) { add.Solid(e); });
}

}  // namespace

void TJwwData::GetMinMaxZahyo() const {
  const double before[4] = {DrawXmin, DrawYmin, DrawXmax, DrawYmax};
  // Seed from the first entity in kind order; nothing at all keeps the old box.
  if (UsedEntries(EntLine, EntLineN) > 0) {
    Seed(EntLine[0].start_x, EntLine[0].start_y);
  } else if (UsedEntries(EntEnko, EntEnkoN) > 0) {
    Seed(EntEnko[0].start_x, EntEnko[0].start_y);
  } else if (UsedEntries(EntTen, EntTenN) > 0) {
    Seed(EntTen[0].start_x, EntTen[0].start_y);
  } else if (UsedEntries(EntMoji, EntMojiN) > 0) {
    Seed(EntMoji[0].start_x, EntMoji[0].start_y);
  } else if (UsedEntries(EntSunpo, EntSunpoN) > 0) {
    Seed(EntSunpo[0].Sen.start_x, EntSunpo[0].Sen.start_y);
  } else if (UsedEntries(EntSolid, EntSolidN) > 0) {
    Seed(EntSolid[0].start_x, EntSolid[0].start_y);
  } else if (UsedEntries(EntBlock, EntBlockN) > 0) {
    Seed(EntBlock[0].DPKijunTen_x, EntBlock[0].DPKijunTen_y);
  } else {
    return;
  }

  AddLists(ExtentsAdder(), JwwListsView::Of(*this));

  const size_t defs = UsedEntries(EntBlockDef, EntBlockDefN);
  ForEachUsed(EntBlockTree, EntBlockTreeN, [&](const TEntJwwBlockTree& node) {
    if (node.defno < 0 || static_cast<size_t>(node.defno) >= defs) return;
    AddLists(ExtentsAdder(&node), JwwListsView::Of(EntBlockDef[static_cast<size_t>(node.defno)]));
  });

  // An axis with no real coordinate at all keeps what it had, as an empty
  // drawing does.
  double* extents[4] = {&DrawXmin, &DrawYmin, &DrawXmax, &DrawYmax};
  for (int i = 0; i < 4; ++i) {
    if (std::isnan(*extents[i])) *extents[i] = before[i];
  }
}

}  // namespace quenlo
