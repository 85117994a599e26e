#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/Numeric.h"
#include "support/EngineFixture.h"

namespace quenlo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int32_t kTyp = 2;
constexpr int32_t kLay = 5;

// A stroke that reached the canvas, back in drawing mm.
struct Piece {
  double x1, y1, x2, y2;
};

class DashTest : public EngineTest {
 protected:
  DashTest() { g.GLSetDT(); }

  void SetPattern(std::vector<double> pat, double amp = 0) {
    att.SetAttrTypseg(kTyp, static_cast<int32_t>(pat.size()));
    if (!pat.empty()) att.SetAttrTyppat(kTyp, pat.data());
    att.SetAttrTypamp(kTyp, amp);
    att.SetAttrTypPit(kTyp);
  }

  void ToMm(const CanvasPoint& p, double& x, double& y) const {
    x = dc.View.WinXmin + p.x / dc.View.WinScale;
    y = dc.View.WinYmin + (dc.View.ScrH - p.y) / dc.View.WinScale;
  }

  // Every Line call as a piece in mm; a dot becomes a zero-length piece.
  std::vector<Piece> Pieces() const {
    std::vector<Piece> out;
    for (const CanvasCall* c : canvas.Of(CallKind::Line)) {
      Piece p{};
      ToMm(c->points[0], p.x1, p.y1);
      if (c->IsDot()) {
        p.x2 = p.x1;
        p.y2 = p.y1;
      } else {
        ToMm(c->points[1], p.x2, p.y2);
      }
      out.push_back(p);
    }
    return out;
  }

  // Pieces along y = 10 as "x1-x2" texts, for readable comparisons.
  std::vector<std::string> Spans() const {
    std::vector<std::string> out;
    for (const Piece& p : Pieces()) {
      EXPECT_NEAR(p.y1, 10, 1e-4);
      EXPECT_NEAR(p.y2, 10, 1e-4);
      out.push_back(Num(p.x1) + "-" + Num(p.x2));
    }
    return out;
  }

  // After the 10 mm of {3, -1} from x = 0 at 2 px/mm, the next 4 mm carry
  // the pattern on: the dash's last 1 mm (2 px, so a dot), a gap, a dash.
  void ExpectCarriesOnFromTen() {
    canvas.Reset();
    EXPECT_EQ(g.GLLineDT(kLay, kTyp, 10, 10, 14, 10), kDrawn);
    EXPECT_EQ(Spans(), (std::vector<std::string>{"10-10", "12-14"})) << canvas.Dump();
  }

  static std::string Num(double v) {
    const double r = std::round(v * 100) / 100;
    std::string s = std::to_string(r);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
};

struct WalkCase {
  const char* name;
  double scale;
  std::vector<double> pattern;
  double x1, x2;  // along y = 10
  std::vector<std::string> spans;
  std::vector<std::string> next;  // of the 4 mm that carry on from x2
};

class DashWalk : public DashTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(DashWalk, PiecesAndWhereThePatternCarriesOn) {
  const WalkCase& c = GetParam();
  SetView(-20, 0, c.scale, 100 * c.scale, 100 * c.scale);
  SetPattern(c.pattern);
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, c.x1, 10, c.x2, 10), kDrawn);
  EXPECT_EQ(Spans(), c.spans) << canvas.Dump();
  canvas.Reset();
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, c.x2, 10, c.x2 + 4, 10), kDrawn);
  EXPECT_EQ(Spans(), c.next) << canvas.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashWalk,
    ::testing::Values(
        // A 1 px gap would not show: drawn solid, state untouched.
        WalkCase{"GapTooSmallDrawsSolid", 1, {3, -1}, 0, 10, {"0-10"}, {"10-14"}},
        // The dash's last 1 mm is 2 px: a dot.
        WalkCase{"TenMillimetres", 2, {3, -1}, 0, 10, {"0-3", "4-7", "8-10"}, {"10-10", "12-14"}},
        WalkCase{"EndsInAGap", 2, {3, -1}, 0, 11.5, {"0-3", "4-7", "8-11"}, {"12-15"}},
        // Carrying on exactly at a dash's end draws its empty rest as a dot.
        WalkCase{"ZeroElementIsADot",
                 2,
                 {2, -2, 0, -2},
                 0,
                 8,
                 {"0-2", "4-4", "6-8"},
                 {"8-8", "10-10"}},
        // The pattern starts where the segment enters the view (x = -20).
        WalkCase{"StartsAtTheWindowEdge",
                 2,
                 {3, -1},
                 -30,
                 -10,
                 {"-20--17", "-16--13", "-12--10"},
                 {"-10--10", "-8--6"}},
        WalkCase{"NoGapAtAllDrawsSolid", 2, {3, 2}, 0, 10, {"0-10"}, {"10-14"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ContinueCase {
  const char* name;
  bool reset;     // GLSetDT between the segments
  int32_t lay2;   // layer of the second segment
  double start2;  // start of the second segment
  std::vector<std::string> spans;
};

class DashContinuation : public DashTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(DashContinuation, SecondSegment) {
  const ContinueCase& c = GetParam();
  SetView(-20, 0, 4, 400, 400);  // the 1 mm piece is 4 px, not a dot
  SetPattern({3, -1});
  ASSERT_EQ(g.GLLineDT(kLay, kTyp, 0, 10, 10, 10), kDrawn);
  canvas.Reset();
  if (c.reset) g.GLSetDT();
  EXPECT_EQ(g.GLLineDT(c.lay2, kTyp, c.start2, 10, 20, 10), kDrawn);
  EXPECT_EQ(Spans(), c.spans) << canvas.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashContinuation,
    ::testing::Values(
        ContinueCase{"Continues", false, kLay, 10, {"10-11", "12-15", "16-19"}},
        ContinueCase{"AfterResetStartsAfresh", true, kLay, 10, {"10-13", "14-17", "18-20"}},
        ContinueCase{"OtherLayerStartsAfresh", false, kLay + 1, 10, {"10-13", "14-17", "18-20"}},
        ContinueCase{
            "DetachedStartStartsAfresh", false, kLay, 10.5, {"10.5-13.5", "14.5-17.5", "18.5-20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DashTest, RejectedAndDotSizedSegmentsKeepTheState) {
  SetView(0, 0, 2, 200, 200);
  SetPattern({3, -1});
  ASSERT_EQ(g.GLLineDT(kLay, kTyp, 0, 10, 10, 10), kDrawn);
  canvas.Reset();
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, 500, 10, 600, 10), kInvisible);
  EXPECT_TRUE(canvas.calls.empty());
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, 50, 10, 50.5, 10), kDot);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_TRUE(canvas.calls[0].IsDot());
  ExpectCarriesOnFromTen();
}

TEST_F(DashTest, NonFiniteSegmentsAreInvisibleAndKeepTheState) {
  SetView(0, 0, 2, 200, 200);
  SetPattern({3, -1});
  ASSERT_EQ(g.GLLineDT(kLay, kTyp, 0, 10, 10, 10), kDrawn);
  canvas.Reset();
  const Piece segments[] = {
      {10, 10, std::nan(""), 10}, {10, 10, HUGE_VAL, 10}, {-1e308, -1e308, 1e308, 1e308}};
  for (const Piece& s : segments) {
    EXPECT_EQ(g.GLLineDT(kLay, kTyp, s.x1, s.y1, s.x2, s.y2), kInvisible) << s.x1 << " " << s.x2;
  }
  EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
  ExpectCarriesOnFromTen();
}

struct ZigZagCase {
  const char* name;
  double amp;
  double dx, dy;                       // direction of the 8 mm segment from (10, 10)
  std::vector<TGraph_Point> vertices;  // relative to (10, 10)
};

class DashZigZag : public DashTest, public ::testing::WithParamInterface<ZigZagCase> {};

TEST_P(DashZigZag, VerticesStartAndEndOnTheLine) {
  const ZigZagCase& c = GetParam();
  SetView(0, 0, 2, 200, 200);
  SetPattern({2, -2}, c.amp);
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, 10, 10, 10 + 8 * c.dx, 10 + 8 * c.dy), kDrawn);
  const std::vector<Piece> p = Pieces();
  ASSERT_EQ(p.size(), c.vertices.size()) << canvas.Dump();
  double qx = 10, qy = 10;
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(p[i].x1, qx, 1e-4) << i;
    EXPECT_NEAR(p[i].y1, qy, 1e-4) << i;
    qx = 10 + c.vertices[i].x;
    qy = 10 + c.vertices[i].y;
    EXPECT_NEAR(p[i].x2, qx, 1e-4) << i;
    EXPECT_NEAR(p[i].y2, qy, 1e-4) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashZigZag,
    ::testing::Values(ZigZagCase{"Horizontal", 1, 1, 0, {{2, 1}, {4, -1}, {6, 1}, {8, 0}}},
                      ZigZagCase{
                          "NegativeAmplitudeFlips", -1, 1, 0, {{2, -1}, {4, 1}, {6, -1}, {8, 0}}},
                      ZigZagCase{"Upwards", 1, 0, 1, {{-1, 2}, {1, 4}, {-1, 6}, {0, 8}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DashTest, SmallAmplitudeDrawsSolid) {
  SetView(0, 0, 2, 200, 200);
  SetPattern({2, -2}, 0.5);  // 1 px of zig-zag
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, 10, 10, 18, 10), kDrawn);
  ASSERT_EQ(Pieces().size(), 1u);
}

// Arcs: one chord per canvas line with a dash longer than any arc.
struct ArcCase {
  const char* name;
  double scale, r, da;
  bool block;  // through a block map scaling by 2
  size_t chords;
  int32_t code;
};

class DashArc : public DashTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(DashArc, ChordCount) {
  const ArcCase& c = GetParam();
  SetView(-300 / c.scale, -300 / c.scale, c.scale, 600, 600);
  SetPattern({1000, -1000});
  const int32_t code = c.block ? g.GLEllipseArcBLDT(kLay, kTyp, 0, 0, c.r, 1, 0, 0, c.da,
                                                    TBlockTrans{0, 0, 2, 0, 0, 2, 1})
                               : g.GLEllipseArcDT(kLay, kTyp, 0, 0, c.r, 1, 0, 0, c.da);
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(canvas.Count(CallKind::Line), c.chords) << canvas.Dump();
  const std::vector<Piece> p = Pieces();
  if (c.chords < 2) {
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].x1, 0, 1e-3);
    EXPECT_NEAR(p[0].y1, 0, 1e-3);
    return;
  }
  const double rr = c.block ? 2 * c.r : c.r;
  EXPECT_NEAR(p.front().x1, rr, 1e-3);
  EXPECT_NEAR(p.front().y1, 0, 1e-3);
  EXPECT_NEAR(p.back().x2, rr * std::cos(c.da), 1e-3);
  EXPECT_NEAR(p.back().y2, rr * std::sin(c.da), 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DashArc,
    ::testing::Values(ArcCase{"SmallCircle", 10, 1, 2 * kPi, false, 31, kDrawn},
                      ArcCase{"LargeCircle", 1, 100, 2 * kPi, false, 72, kDrawn},
                      ArcCase{"FewestChords", 10, 1, 0.45, false, 2, kDrawn},
                      ArcCase{"ZeroSweepIsADotAtTheCentre", 10, 1, 0, false, 1, kDot},
                      // Size from centre to (r, r) mapped: 2 * sqrt(2) mm -> 14 chords.
                      ArcCase{"BlockSizedByItsDiagonal", 10, 1, kPi / 2, true, 14, kDrawn}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DashTest, ArcOutsideTheViewIsInvisible) {
  SetView(0, 0, 2, 200, 200);
  SetPattern({3, -1});
  EXPECT_EQ(g.GLEllipseArcDT(kLay, kTyp, 500, 500, 20, 1, 0, 0, kPi), kInvisible);
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(DashTest, PatternRunsOnAlongTheCurve) {
  // A circle of radius 10 with 20 mm dashes and gaps: strokes only at arc
  // angles 0-2 and 4-6 radians. Restarting at each chord would draw them all.
  SetView(-15, -15, 10, 300, 300);
  SetPattern({20, -20});
  EXPECT_EQ(g.GLEllipseArcDT(kLay, kTyp, 0, 0, 10, 1, 0, 0, 2 * kPi), kDrawn);
  double firstEnd = 0, secondStart = 10, secondEnd = 0;
  for (const Piece& p : Pieces()) {
    for (const double ang : {GetAngle(p.x1, p.y1), GetAngle(p.x2, p.y2)}) {
      const bool inDash = ang <= 2.01 || (ang >= 3.99 && ang <= 6.01);
      EXPECT_TRUE(inDash) << ang;
      if (ang <= 2.01) firstEnd = std::max(firstEnd, ang);
      if (ang >= 3.99) {
        secondStart = std::min(secondStart, ang);
        secondEnd = std::max(secondEnd, ang);
      }
    }
  }
  EXPECT_GT(firstEnd, 1.99);
  EXPECT_LT(secondStart, 4.01);
  EXPECT_GT(secondEnd, 5.99);
}

TEST_F(DashTest, SolidLineTypeFallsBackToTheSampledArc) {
  SetView(-50, -50, 2, 200, 200);
  SetPattern({});
  EXPECT_EQ(g.GLEllipseArcDT(kLay, kTyp, 0, 0, 10, 1, 0, 0, kPi), kDrawn);
  ASSERT_EQ(canvas.Count(CallKind::Polyline), 1u);
  EXPECT_EQ(canvas.Of(CallKind::Polyline)[0]->points.size(), 73u);
  EXPECT_EQ(canvas.Count(CallKind::Line), 0u);
}

// A kept dash state that points outside the pattern (the line type changed
// under it) starts the walk afresh instead of reading past the pattern.
TEST_F(DashTest, KeptStateOutsideThePatternStartsAfresh) {
  SetView(0, 0, 2, 200, 200);
  SetPattern({1, -1, 1, -1, 1, -1, 1, -1});
  ASSERT_EQ(g.GLLineDT(kLay, kTyp, 0, 10, 6.5, 10), kDrawn);  // ends in the 7th element
  SetPattern({4, -2});
  canvas.Reset();
  EXPECT_EQ(g.GLLineDT(kLay, kTyp, 6.5, 10, 17.5, 10), kDrawn);
  EXPECT_EQ(Spans(), (std::vector<std::string>{"6.5-10.5", "12.5-16.5"}));
}

}  // namespace
}  // namespace quenlo
