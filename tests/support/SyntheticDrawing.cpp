/*
 * Builds a reproducible synthetic drawing in memory, optionally as a revision of the same base,
 * and can write it out through JwwBuilder. MakeSyntheticDrawing walks the requested count in
 * groups of kGroup and starts a new building every kPerBuilding entities. Every base entity comes
 * from one stream seeded by `seed`, so a base and a revision built from the same seed share their
 * geometry. A revision uses a second stream to decide each group's fate and a third to draw
 * additions, which leaves the base stream untouched.
 */
#include "support/SyntheticDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "jww/JwwUnit.h"
#include "jww/UsedEntries.h"
#include "support/JwwBuilder.h"
#include "support/Records.h"

namespace quenlo::test {

namespace {

constexpr double kPi = std::numbers::pi;
// A1 (841 x 594 mm) at 1/1000, in drawing mm.
constexpr double kSheetW = 841'000, kSheetH = 594'000;
// Groups step by 20, so done % 400 is zero at 0, 400, 800 and so on.
constexpr size_t kPerBuilding = 400;
// Neighbouring entities a revision treats together.
constexpr size_t kGroup = 20;

// splitmix64: the same numbers on every platform and library.
class Random {
 public:
  explicit Random(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Inclusive at both ends: Int(0, 999) yields one of 1000 values; hi must not be below lo.
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t s_;
};

const std::array<std::u16string, 6> kRoomNames = {u"事務室", u"会議室", u"倉庫",
                                                  u"応接室", u"給湯室", u"便所"};

// Draws entities around a pen that walks the walls of the current building.
class Drafter {
 public:
  explicit Drafter(TJwwData& d) : d_(d) {}

  // Where the pen stands; kept across a revision's additions so the rest of
  // the drawing comes out the same.
  struct Pen {
    // The building's centre, half its side and the pen point, all in drawing mm.
    double cx = 0, cy = 0, half = 0, px = 0, py = 0;
  };
  Pen pen() const { return {cx_, cy_, half_, px_, py_}; }
  void SetPen(const Pen& p) {
    cx_ = p.cx;
    cy_ = p.cy;
    half_ = p.half;
    px_ = p.px;
    py_ = p.py;
  }
  // While set, entities are drawn (the pen walks on) but not kept.
  bool discard = false;

  void NewBuilding(Random& r) {
    cx_ = r.Range(0, kSheetW);
    cy_ = r.Range(0, kSheetH);
    half_ = r.Range(5'000, 30'000);
    Reset(r);
  }

  // One entity by the shares of kinds; everything moved by (dx, dy).
  void Entity(Random& r, double dx, double dy) {
    // Per thousand: 880 lines, 60 arcs, 40 texts, 15 solids and 5 points.
    const int k = r.Int(0, 999);
    if (k < 880) {
      Line(r, dx, dy);
    } else if (k < 940) {
      Arc(r, dx, dy);
    } else if (k < 980) {
      Text(r, dx, dy);
    } else if (k < 995) {
      Solid(r, dx, dy);
    } else {
      Point(r, dx, dy);
    }
  }

 private:
  static TEntJwwAttr Attr(Random& r, int lineTypes) {
    return MakeAttr(static_cast<uint8_t>(r.Int(1, lineTypes)), static_cast<uint16_t>(r.Int(1, 8)),
                    static_cast<uint16_t>(r.Int(0, 15)), static_cast<uint16_t>(r.Int(0, 1)));
  }

  void Reset(Random& r) {
    // On a 50 mm grid, as walls are set out.
    px_ = std::round(r.Range(cx_ - half_, cx_ + half_) / 50) * 50;
    py_ = std::round(r.Range(cy_ - half_, cy_ + half_) / 50) * 50;
  }

  void Line(Random& r, double dx, double dy) {
    const double x = px_, y = py_;
    // Three draws in four make 300 to 6000 mm along one axis; otherwise the pen moves 100 to 1500
    // mm at any angle.
    if (r.Int(0, 3) != 0) {  // a wall: along x or y, chained to the last
      const double len = 50.0 * r.Int(6, 120) * (r.Int(0, 1) != 0 ? 1 : -1);
      (r.Int(0, 1) != 0 ? px_ : py_) += len;
    } else {  // furniture and hatching: short, any direction
      const double a = r.Range(0, 2 * kPi), len = r.Range(100, 1500);
      px_ += len * std::cos(a);
      py_ += len * std::sin(a);
    }
    // Only the segment is offset; the pen stays unshifted, so later groups stay in place.
    TEntJwwLine l = MakeLine(x + dx, y + dy, px_ + dx, py_ + dy);
    l.att = Attr(r, 4);
    Push(d_.entities.line, l);
    // A segment that left the square is still kept, and the next one starts from a fresh grid
    // point inside.
    if (std::fabs(px_ - cx_) > half_ || std::fabs(py_ - cy_) > half_) Reset(r);
  }

  void Arc(Random& r, double dx, double dy) {
    const TEntJwwAttr att = Attr(r, 2);
    // Radius 700 to 1000 mm; three in ten are full circles, the rest quarter arcs starting at a
    // multiple of a right angle.
    const double radius = 50.0 * r.Int(14, 20);
    TEntJwwEnko e = r.Int(0, 9) < 3
                        ? MakeArc(px_ + dx, py_ + dy, radius, 0, 2 * kPi, true)
                        : MakeArc(px_ + dx, py_ + dy, radius, r.Int(0, 3) * kPi / 2, kPi / 2);
    e.att = att;
    Push(d_.entities.enko, e);
  }

  void Text(Random& r, double dx, double dy) {
    const TEntJwwAttr att = Attr(r, 1);
    const std::u16string str =
        kRoomNames[static_cast<size_t>(r.Int(0, 5))] + std::u16string(1, u'0' + r.Int(0, 9));
    const uint32_t type = static_cast<uint32_t>(r.Int(1, 5));
    TEntJwwMoji m = MakeText(px_ + 300 + dx, py_ + 300 + dy, str, 3.0 + r.Int(0, 2), 1000);
    m.att = att;
    m.nMojiShu = type;
    Push(d_.entities.moji, m);
  }

  void Solid(Random& r, double dx, double dy) {
    const TEntJwwAttr att = Attr(r, 1);
    TEntJwwSolid s = MakeSolid(px_ + dx, py_ + dy, 50.0 * r.Int(6, 12));  // a column
    s.att = att;
    // One solid in four gets pen colour 10 and an explicit colour taken from the low 24 bits of a
    // fresh draw.
    if (r.Int(0, 3) == 0) {
      s.att.nPenColor = 10;
      s.Color = static_cast<uint32_t>(r.Next() & 0xFFFFFF);
    }
    Push(d_.entities.solid, s);
  }

  void Point(Random& r, double dx, double dy) {
    const TEntJwwAttr att = Attr(r, 1);
    const double ox = r.Range(-500, 500), oy = r.Range(-500, 500);
    TEntJwwTen t = MakePoint(px_ + ox + dx, py_ + oy + dy);
    t.att = att;
    Push(d_.entities.ten, t);
  }

  template <typename T>
  void Push(std::vector<T>& v, const T& e) {
    // The entity's random draws and pen moves have already happened, so a dropped group consumes
    // the stream exactly as a kept one does.
    if (!discard) v.push_back(e);
  }

  TJwwData& d_;
  double cx_ = 0, cy_ = 0, half_ = 0, px_ = 0, py_ = 0;
};

}  // namespace

SyntheticRevisionCounts MakeSyntheticDrawing(TJwwData& out, size_t entities, uint64_t seed,
                                             std::optional<SyntheticRevision> revision) {
  ResetDocument(out);
  out.Enthd.jwID = u"JwwData.";
  out.Enthd.jwVer = 700;
  out.Enthd.nZumen = 1;  // A1
  ShowAllLayers(out, 1000);
  // Room for the kinds by their shares (and a revision's additions).
  const size_t room = entities + entities / 50 + kGroup;
  out.entities.line.reserve(room * 88 / 100 + kGroup);
  out.entities.enko.reserve(room * 6 / 100 + kGroup);
  out.entities.moji.reserve(room * 4 / 100 + kGroup);
  out.entities.solid.reserve(room * 15 / 1000 + kGroup);
  out.entities.ten.reserve(room * 5 / 1000 + kGroup);

  Random draw(seed);
  // These two streams are read only when a revision is given.
  Random edit(revision ? revision->seed : 0);
  Random extra(revision ? revision->seed * 31 + 1 : 0);
  Drafter drafter(out);
  SyntheticRevisionCounts counts;
  for (size_t done = 0; done < entities; done += kGroup) {
    if (done % kPerBuilding == 0) drafter.NewBuilding(draw);
    // The last group can be short: 105 entities give five groups of 20 and one of 5.
    const size_t n = std::min(kGroup, entities - done);
    double dx = 0, dy = 0;
    bool keep = true, add = false;
    if (revision) {
      // Cumulative shares: with the defaults, u below 0.01 moves, below 0.015 removes, below 0.02
      // adds, and anything else leaves the group unchanged.
      const double u = edit.Unit();
      if (u < revision->moved) {
        // Whole multiples of 50 mm, as a drafter moves things.
        dx = 50.0 * edit.Int(1, 40) * (edit.Int(0, 1) != 0 ? 1 : -1);
        dy = 50.0 * edit.Int(0, 40);
        counts.moved += n;
      } else if (u < revision->moved + revision->removed) {
        keep = false;
        counts.removed += n;
      } else if (u < revision->moved + revision->removed + revision->added) {
        add = true;
        counts.added += n;
      }
    }
    // A removed group is drawn but not stored, which keeps the base stream and the pen in step.
    drafter.discard = !keep;
    for (size_t i = 0; i < n; ++i) drafter.Entity(draw, dx, dy);
    drafter.discard = false;
    if (add) {
      // Additions continue from the pen's current position and are drawn from extra; restoring the
      // pen lets the next group start as it does in the base drawing.
      const Drafter::Pen pen = drafter.pen();
      for (size_t i = 0; i < n; ++i) drafter.Entity(extra, 0, 0);
      drafter.SetPen(pen);
    }
  }
  out.Enthd.n1 = out.entities.line.size() + out.entities.enko.size() + out.entities.moji.size() +
                 out.entities.solid.size() + out.entities.ten.size();
  return counts;
}

std::vector<uint8_t> SyntheticDrawingBytes(const TJwwData& d) {
  JwwBuilder b(700);
  // The entities follow the count, grouped by kind: lines, arcs, points, texts, then solids.
  b.Header(d).Count(d.entities.line.size() + d.entities.enko.size() + d.entities.ten.size() +
                    d.entities.moji.size() + d.entities.solid.size());
  std::ranges::for_each(d.entities.line, [&](const TEntJwwLine& e) { b.Line(e); });
  std::ranges::for_each(d.entities.enko, [&](const TEntJwwEnko& e) { b.Enko(e); });
  std::ranges::for_each(d.entities.ten, [&](const TEntJwwTen& e) { b.Ten(e); });
  std::ranges::for_each(d.entities.moji, [&](const TEntJwwMoji& e) { b.Moji(e); });
  std::ranges::for_each(d.entities.solid, [&](const TEntJwwSolid& e) { b.Solid(e); });
  b.Count(0).BindImages({});
  return b.bytes();
}

}  // namespace quenlo::test
