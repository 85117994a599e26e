/*
 * Checks that GLTenMarker draws point markers, placed at (50, 50), as the expected canvas calls.
 * The fixture sets up a 0..100 mm view and one pen slot, then maps recorded pixels back to drawing
 * mm, so the expected shapes can be written in mm around the marker. Parameterised suites cover
 * markers built from lines, markers drawn as an outline and then a fill, plain points whose disc
 * radius depends on scale and width, and the result code when the strokes reach the window edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace quenlo {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr uint32_t kPen = 0xFF0000AA;
constexpr uint32_t kBack = 0xFFFFFFFF;
// Pen slot given a colour and sizes by the fixture; markers pass it with layer kLay.
constexpr int32_t kCol = 1;
constexpr int32_t kLay = 0;

struct Seg {
  double x1, y1, x2, y2;
};

// View 0..100 mm at 4 px/mm; markers at (50, 50).
class MarkerTest : public EngineTest {
 protected:
  // 4 px/mm over 400 x 400 pixels gives 0..100 mm, so the marker point (50, 50) is pixel (200,
  // 200).
  MarkerTest() {
    SetView(0, 0, 4, 400, 400);
    // Pen slot values: 0.2 mm pen width and 0.1 mm point radius, as the plain point radii below
    // rely on.
    att.SetAttrCol(kCol, kPen, 0.2, 0.1);
  }

  // Inverts the view mapping, flipping y because screen rows grow downward: pixel (200, 200) with
  // ScrH 400 at 4 px/mm gives (50, 50).
  void ToMm(const CanvasPoint& p, double& x, double& y) const {
    x = dc.View.WinXmin + p.x / dc.View.WinScale;
    y = dc.View.WinYmin + (dc.View.ScrH - p.y) / dc.View.WinScale;
  }

  // Line calls relative to (50, 50), in mm.
  std::vector<Seg> Lines() const {
    std::vector<Seg> out;
    for (const CanvasCall* c : canvas.Of(CallKind::Line)) {
      Seg s{};
      ToMm(c->points[0], s.x1, s.y1);
      ToMm(c->points[1], s.x2, s.y2);
      // Subtracting the marker point keeps the expected segments independent of where the marker
      // sits.
      out.push_back({s.x1 - 50, s.y1 - 50, s.x2 - 50, s.y2 - 50});
    }
    return out;
  }

  // The calls as "Kind" or "FillPolygon:colour" texts.
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const CanvasCall& c : canvas.calls) {
      std::string k = CallKindName(c.kind);
      // Any fill colour other than kBack is reported as ":pen", so only the background fill is
      // told apart.
      if (c.kind == CallKind::FillPolygon) k += c.color == kBack ? ":back" : ":pen";
      out.push_back(k);
    }
    return out;
  }
};

struct LineMarkerCase {
  const char* name;
  // pc is the marker code, a the turn in radians and ba the scale; lines are listed in the order
  // they are drawn.
  int32_t pc;
  double a, ba;
  std::vector<Seg> lines;
};

class LineMarkers : public MarkerTest, public ::testing::WithParamInterface<LineMarkerCase> {};

TEST_P(LineMarkers, Geometry) {
  const LineMarkerCase& c = GetParam();
  EXPECT_EQ(g.GLTenMarker(50, 50, 0, c.pc, c.a, c.ba, kLay, kCol, 0), kDrawn);
  const std::vector<Seg> got = Lines();
  ASSERT_EQ(got.size(), c.lines.size()) << canvas.Dump();
  // The marker must draw nothing but these lines.
  EXPECT_EQ(got.size(), canvas.calls.size()) << canvas.Dump();
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x1, c.lines[i].x1, 1e-3) << i;
    EXPECT_NEAR(got[i].y1, c.lines[i].y1, 1e-3) << i;
    EXPECT_NEAR(got[i].x2, c.lines[i].x2, 1e-3) << i;
    EXPECT_NEAR(got[i].y2, c.lines[i].y2, 1e-3) << i;
  }
}

// cos 45 and cos 30 degrees, for diagonal and triangle corners.
constexpr double kC45 = 0.7071067811865476;
constexpr double kC30 = 0.8660254037844387;

// The unit is 1.25 mm times the scale. At scale 2 the plus arms reach 2.5 mm, and the arrow's
// strokes end 15 mm behind the tip, turned a quarter turn so that they point down. A diagonal
// cross turned by 45 degrees becomes upright.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineMarkers,
    ::testing::Values(
        LineMarkerCase{
            "OpenArrowTurnedAndScaled", 9, kPi / 2, 2, {{0, 0, -2.5, -15}, {0, 0, 2.5, -15}}},
        LineMarkerCase{"Slash", 10, 0, 1, {{2.5 * kC45, 2.5 * kC45, -2.5 * kC45, -2.5 * kC45}}},
        // Scale 0 means 1: U = 1.25.
        LineMarkerCase{"AsteriskAtScaleZero",
                       -1,
                       0,
                       0,
                       {{0, 1.25, 0, -1.25},
                        {1.25 * kC30, 0.625, -1.25 * kC30, -0.625},
                        {-1.25 * kC30, 0.625, 1.25 * kC30, -0.625}}},
        LineMarkerCase{"Plus", -4, 0, 2, {{0, 2.5, 0, -2.5}, {-2.5, 0, 2.5, 0}}},
        LineMarkerCase{"Square",
                       -5,
                       0,
                       1,
                       {{-1.25, -1.25, 1.25, -1.25},
                        {1.25, -1.25, 1.25, 1.25},
                        {1.25, 1.25, -1.25, 1.25},
                        {-1.25, 1.25, -1.25, -1.25}}},
        LineMarkerCase{
            "Triangle",
            -6,
            0,
            3,
            {{0, 5, -5 * kC30, -2.5}, {-5 * kC30, -2.5, 5 * kC30, -2.5}, {5 * kC30, -2.5, 0, 5}}},
        LineMarkerCase{
            "DiagonalCrossTurned", -7, kPi / 4, 1, {{0, 1.25, 0, -1.25}, {-1.25, 0, 1.25, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FilledMarkerCase {
  const char* name;
  int32_t pc;
  std::vector<std::string> kinds;
  // A triangle gives 4 points and a square 5, so the outline is closed by repeating its first
  // point; a circle gives 73.
  size_t outlinePoints;
};

class FilledMarkers : public MarkerTest, public ::testing::WithParamInterface<FilledMarkerCase> {};

TEST_P(FilledMarkers, OutlineThenFill) {
  const FilledMarkerCase& c = GetParam();
  EXPECT_EQ(g.GLTenMarker(50, 50, 0, c.pc, 0, 1, kLay, kCol, 0), kDrawn);
  EXPECT_EQ(Kinds(), c.kinds) << canvas.Dump();
  ASSERT_FALSE(canvas.calls.empty());
  EXPECT_EQ(canvas.calls[0].points.size(), c.outlinePoints);
  // The outline always comes first and in the pen colour.
  EXPECT_EQ(canvas.calls[0].color, kPen);
  // The fill colour is the pen's again afterwards.
  EXPECT_EQ(g.FillColor, kPen);
  EXPECT_EQ(g.Stroke.color, kPen);
}

// Codes 4 and -2 both give an unfilled circle, 11 gives the arrow outline with no fill, and the
// unknown code 12 falls back to a filled circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledMarkers,
    ::testing::Values(FilledMarkerCase{"HollowArrow", 1, {"Polyline", "FillPolygon:back"}, 4},
                      FilledMarkerCase{"HollowSquare", 2, {"Polyline", "FillPolygon:back"}, 5},
                      FilledMarkerCase{"HollowCircle", 3, {"Polyline", "FillPolygon:back"}, 73},
                      FilledMarkerCase{"Circle", 4, {"Polyline"}, 73},
                      FilledMarkerCase{"CircleToo", -2, {"Polyline"}, 73},
                      FilledMarkerCase{"FilledSquare", 5, {"Polyline", "FillPolygon:pen"}, 5},
                      FilledMarkerCase{"FilledArrow", 6, {"Polyline", "FillPolygon:pen"}, 4},
                      FilledMarkerCase{"FilledCircle", 7, {"Polyline", "FillPolygon:pen"}, 73},
                      FilledMarkerCase{
                          "UnknownCodeIsAFilledCircle", 12, {"Polyline", "FillPolygon:pen"}, 73},
                      FilledMarkerCase{"ArrowOutline", 11, {"Polyline"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// At scale 2 a corner lies 15 mm behind the tip and 2.5 mm to its side, so the unturned arrow
// points along +x, and the background fill covers exactly the outlined triangle.
TEST_F(MarkerTest, HollowArrowFillsTheSameTriangle) {
  EXPECT_EQ(g.GLTenMarker(50, 50, 0, 1, 0, 2, kLay, kCol, 0), kDrawn);
  const auto fills = canvas.Of(CallKind::FillPolygon);
  ASSERT_EQ(fills.size(), 1u);
  const auto& outline = canvas.Of(CallKind::Polyline)[0]->points;
  ASSERT_EQ(fills[0]->points.size(), outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    EXPECT_FLOAT_EQ(fills[0]->points[i].x, outline[i].x);
    EXPECT_FLOAT_EQ(fills[0]->points[i].y, outline[i].y);
  }
  double x, y;
  ToMm(outline[1], x, y);
  EXPECT_NEAR(x, 35, 1e-3);
  EXPECT_NEAR(y, 52.5, 1e-3);
}

TEST_F(MarkerTest, TemporaryPointIsOnlyAThreePixelCircle) {
  att.SetDisplayMode(true);
  // With the third argument 1, the code, scale and width given make no difference: only a 1-pixel
  // circle of radius 3 px about the point is drawn.
  EXPECT_EQ(g.GLTenMarker(50, 50, 1, 3, 0, 5, kLay, kCol, 500), kDrawn);
  ASSERT_EQ(canvas.calls.size(), 1u) << canvas.Dump();
  const CanvasCall& c = canvas.calls[0];
  EXPECT_EQ(c.kind, CallKind::Polyline);
  EXPECT_EQ(c.width, 1);
  for (const CanvasPoint& p : c.points) EXPECT_NEAR(std::hypot(p.x - 200, p.y - 200), 3, 1e-3);
}

struct PlainPointCase {
  const char* name;
  // scale is px/mm for the view, and wd the width in hundredths of a mm, where 0 takes the pen
  // slot's width.
  double scale;
  int32_t wd;
  bool dot;
  double radiusPx;
};

class PlainPoints : public MarkerTest, public ::testing::WithParamInterface<PlainPointCase> {};

TEST_P(PlainPoints, DiscFromPointRadiusAndHalfTheWidth) {
  const PlainPointCase& c = GetParam();
  att.SetDisplayMode(true);
  // The screen grows with the scale so that the view stays 0..100 mm and the point lands at pixel
  // 50 * scale.
  SetView(0, 0, c.scale, 100 * c.scale, 100 * c.scale);
  EXPECT_EQ(g.GLTenMarker(50, 50, 0, 0, 0, 1, kLay, kCol, c.wd), c.dot ? kDot : kDrawn);
  ASSERT_EQ(canvas.calls.size(), 1u) << canvas.Dump();
  EXPECT_EQ(g.Stroke.thickness, 1);  // the pen goes back to 1 pixel for points
  if (c.dot) {
    EXPECT_TRUE(canvas.calls[0].IsDot());
    return;
  }
  ASSERT_EQ(canvas.calls[0].kind, CallKind::FillPolygon);
  const float centre = static_cast<float>(50 * c.scale);
  for (const CanvasPoint& p : canvas.calls[0].points) {
    EXPECT_NEAR(std::hypot(p.x - centre, p.y - centre), c.radiusPx, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainPoints,
                         ::testing::Values(
                             // Radius 0.1 + 0.2 / 2 mm.
                             PlainPointCase{"TwoPixelsIsADot", 10, 0, true, 0},
                             PlainPointCase{"EightPixels", 40, 0, false, 8},
                             // Width given in hundredths of a mm: 0.1 + 1.0 / 2 mm.
                             PlainPointCase{"ExplicitWidth", 10, 100, false, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkerTest, DotMarkerUsesThePenTableWidth) {
  att.SetDisplayMode(true);
  att.SetAttrCol(kCol, kPen, 0.5, 0.1);
  // wd is ignored: radius 0.5 mm * scale 2, pen 0.5 mm = 2 px.
  EXPECT_EQ(g.GLTenMarker(50, 50, 0, -3, 0, 2, kLay, kCol, 300), kDrawn);
  EXPECT_EQ(g.Stroke.thickness, 2);
  ASSERT_EQ(canvas.Count(CallKind::FillPolygon), 1u);
  for (const CanvasPoint& p : canvas.Of(CallKind::FillPolygon)[0]->points) {
    EXPECT_NEAR(std::hypot(p.x - 200, p.y - 200), 4, 1e-3);
  }
}

TEST_F(MarkerTest, SCurveArcsMeetAtThePoint) {
  EXPECT_EQ(g.GLTenMarker(50, 50, 0, 8, 0, 1, kLay, kCol, 0), kDrawn);
  const auto arcs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(arcs.size(), 2u) << canvas.Dump();
  // The arcs' radius is sqrt(2) units of 1.25 mm. The first starts above and right of the point,
  // the second below and left, and both end on the point, forming the S.
  const double r = std::sqrt(2.0) * 1.25;
  double x, y;
  ToMm(arcs[0]->points.front(), x, y);  // top of the right-hand circle
  EXPECT_NEAR(x, 50 + r, 1e-3);
  EXPECT_NEAR(y, 50 + r, 1e-3);
  for (const CanvasCall* arc : arcs) {
    ToMm(arc->points.back(), x, y);
    EXPECT_NEAR(x, 50, 1e-3);
    EXPECT_NEAR(y, 50, 1e-3);
  }
  ToMm(arcs[1]->points.front(), x, y);  // bottom of the left-hand circle
  EXPECT_NEAR(x, 50 - r, 1e-3);
  EXPECT_NEAR(y, 50 - r, 1e-3);
}

// Open arrow (two strokes) near the window edges: the first stroke goes
// up-left, the second down-left.
struct StrokeResultCase {
  const char* name;
  double y;
  int32_t code;
};

class MarkerStrokeResults : public MarkerTest,
                            public ::testing::WithParamInterface<StrokeResultCase> {};

// The expected codes follow the first stroke. Near the top, where it is clipped to a dot, the
// result is kDot, while a clipped second stroke near the bottom still gives kDrawn; at 200 mm
// nothing is in view.
TEST_P(MarkerStrokeResults, Code) {
  const StrokeResultCase& c = GetParam();
  EXPECT_EQ(g.GLTenMarker(50, c.y, 0, 9, 0, 1, kLay, kCol, 0), c.code) << canvas.Dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerStrokeResults,
                         ::testing::Values(StrokeResultCase{"BothDrawn", 50, kDrawn},
                                           StrokeResultCase{"FirstClippedToADot", 99.95, kDot},
                                           StrokeResultCase{"SecondClippedToADot", 0.05, kDrawn},
                                           StrokeResultCase{"Outside", 200, kInvisible}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenlo
