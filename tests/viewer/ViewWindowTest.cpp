#include <gtest/gtest.h>

#include <cmath>

#include "common/UnitVal.h"
#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

class ViewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetUnitVal(); }

  static void ExpectInvariant() {
    EXPECT_NEAR(WinXmax - WinXmin, ScrW / WinScale, 1e-9 * (WinXmax - WinXmin));
    EXPECT_NEAR(WinYmax - WinYmin, ScrH / WinScale, 1e-9 * (WinYmax - WinYmin));
  }
  static double CentreX() { return (WinXmin + WinXmax) / 2; }
  static double CentreY() { return (WinYmin + WinYmax) / 2; }
  static void SetWindow(double xmin, double ymax, double scale) {
    WinScale = scale;
    WinXmin = xmin;
    WinYmax = ymax;
    WinXmax = xmin + ScrW / scale;
    WinYmin = ymax - ScrH / scale;
  }
};

TEST_F(ViewWindowTest, FitFillsNinetyPercentOfTheTighterDirection) {
  struct Case {
    double xmin, ymin, xmax, ymax, scrW, scrH, scale;
  };
  const Case cases[] = {
      {-200, -200, 200, 200, 320, 240, 240.0 / 400 * 0.9},  // height is tighter
      {0, 0, 1000, 100, 500, 400, 500.0 / 1000 * 0.9},      // width is tighter
      {10, 20, 30, 60, 400, 400, 400.0 / 40 * 0.9},         // off the origin
      {100, -50, 100, 50, 300, 200, 200.0 / 100 * 0.9},     // zero width: height decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xmax);
    DrawXmin = c.xmin, DrawYmin = c.ymin, DrawXmax = c.xmax, DrawYmax = c.ymax;
    ScrW = c.scrW, ScrH = c.scrH;
    ViewFit();
    EXPECT_DOUBLE_EQ(WinScale, c.scale);
    EXPECT_NEAR(CentreX(), (c.xmin + c.xmax) / 2, 1e-9);
    EXPECT_NEAR(CentreY(), (c.ymin + c.ymax) / 2, 1e-9);
    ExpectInvariant();
  }
}

TEST_F(ViewWindowTest, FitOfAnEmptyDrawingGivesAHugeButFiniteScale) {
  DrawXmin = DrawXmax = 5;
  DrawYmin = DrawYmax = 7;
  ViewFit();
  EXPECT_TRUE(std::isfinite(WinScale));
  EXPECT_GT(WinScale, 1e12);
  EXPECT_NEAR(CentreX(), 5, 1e-9);
  EXPECT_NEAR(CentreY(), 7, 1e-9);
}

TEST_F(ViewWindowTest, FitShiftsByPixelsAndScalesByFactor) {
  ViewFit(0, 0, 1);
  const double s = WinScale;
  ViewFit(30, -20, 2);
  EXPECT_DOUBLE_EQ(WinScale, 2 * s);
  EXPECT_NEAR(CentreX(), 30 / WinScale, 1e-9);
  EXPECT_NEAR(CentreY(), -20 / WinScale, 1e-9);
}

TEST_F(ViewWindowTest, AnEmptyDrawingAreaLeavesTheViewAlone) {
  ScrW = 0;
  ScrH = 0;
  SetWindow(-10, 10, 2);
  const double before[] = {WinXmin, WinYmin, WinXmax, WinYmax, WinScale};
  ViewFit();
  ViewZoomBox(0, 0, 10, 10);
  ViewZoomOut(0, 0, 10, 10);
  ViewFitPaper(true, 3);
  const double after[] = {WinXmin, WinYmin, WinXmax, WinYmax, WinScale};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i], after[i]) << i;
}

TEST_F(ViewWindowTest, ZoomBoxFitsTheBoxWhicheverCornersAreGiven) {
  ScrW = 400, ScrH = 200;
  const double corners[][4] = {{10, 50, 110, 0}, {110, 0, 10, 50}, {10, 0, 110, 50}};
  for (const auto& c : corners) {
    ViewZoomBox(c[0], c[1], c[2], c[3]);
    EXPECT_DOUBLE_EQ(WinScale, 4);  // min(400/100, 200/50)
    EXPECT_NEAR(CentreX(), 60, 1e-9);
    EXPECT_NEAR(CentreY(), 25, 1e-9);
    ExpectInvariant();
  }
  ViewZoomBox(3, 3, 3, 3);  // a point: 0.001 mm box
  EXPECT_DOUBLE_EQ(WinScale, 200 / 0.001);
}

TEST_F(ViewWindowTest, ZoomOutDoublesTheViewAboutTheBandCentre) {
  ScrW = 400, ScrH = 200;
  SetWindow(0, 100, 2);  // 200 x 100 mm
  ViewZoomOut(10, 10, 30, 50);
  EXPECT_DOUBLE_EQ(WinScale, 1);
  EXPECT_DOUBLE_EQ(WinXmax - WinXmin, 400);
  EXPECT_NEAR(CentreX(), 20, 1e-9);
  EXPECT_NEAR(CentreY(), 30, 1e-9);
}

TEST_F(ViewWindowTest, PaperFitUsesThePaperOfTheCodeOrTheExtents) {
  struct Case {
    bool loaded;
    int nZumen;
    double w, h;
  };
  const Case cases[] = {
      {true, 0, 1189, 841},  {true, 3, 420, 297},       {true, 4, 297, 210},
      {true, 8, 1682, 1189}, {true, 14, 100000, 70732}, {true, 5, 1189, 841},
      {true, -1, 1189, 841}, {true, 15, 1189, 841},     {false, 3, 400, 400},
  };
  ScrW = 320, ScrH = 240;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nZumen);
    ViewFitPaper(c.loaded, c.nZumen);
    EXPECT_DOUBLE_EQ(WinScale, std::min(320 / (c.w * 1.05), 240 / (c.h * 1.05)));
    EXPECT_NEAR(CentreX(), 0, 1e-9);
    EXPECT_NEAR(CentreY(), 0, 1e-9);
    ExpectInvariant();
  }
}

TEST_F(ViewWindowTest, MoveRecentresAtTheSameScale) {
  SetWindow(-10, 10, 3);
  ViewMove(100, -40);
  EXPECT_DOUBLE_EQ(WinScale, 3);
  EXPECT_NEAR(CentreX(), 100, 1e-9);
  EXPECT_NEAR(CentreY(), -40, 1e-9);
  ExpectInvariant();
}

TEST_F(ViewWindowTest, WheelZoomKeepsThePointUnderTheCursor) {
  const double pixels[][2] = {{0, 0}, {160, 120}, {319, 239}, {37.5, 201}};
  for (const double r : {2.0, 0.5, 1.25}) {
    for (const auto& p : pixels) {
      SetWindow(-57, 33, 1.7);
      const TGraph_Point before = PixelToDrawing(p[0], p[1]);
      ViewZoomAbout(p[0], p[1], r);
      const TGraph_Point after = PixelToDrawing(p[0], p[1]);
      EXPECT_NEAR(after.x, before.x, 1e-9);
      EXPECT_NEAR(after.y, before.y, 1e-9);
      EXPECT_DOUBLE_EQ(WinScale, 1.7 * r);
      ExpectInvariant();
    }
  }
}

TEST_F(ViewWindowTest, WheelFactorFollowsDirectionAndFlag) {
  EXPECT_EQ(WheelFactor(true, 1, 2), 2);
  EXPECT_EQ(WheelFactor(false, 1, 2), 0.5);
  EXPECT_EQ(WheelFactor(true, 0, 2), 0.5);
  EXPECT_EQ(WheelFactor(false, 0, 2), 2);
}

TEST_F(ViewWindowTest, ArrowKeysPanHalfTheViewOrATenthWithShift) {
  struct Case {
    ArrowKey key;
    bool shift;
    double dx, dy;
  };
  // The view is 320 x 240 mm at scale 1.
  const Case cases[] = {
      {ArrowKey::Left, false, -160, 0}, {ArrowKey::Right, false, 160, 0},
      {ArrowKey::Up, false, 0, 120},    {ArrowKey::Down, false, 0, -120},
      {ArrowKey::Left, true, -32, 0},   {ArrowKey::Right, true, 32, 0},
      {ArrowKey::Up, true, 0, 24},      {ArrowKey::Down, true, 0, -24},
  };
  for (const Case& c : cases) {
    ResetUnitVal();
    ViewPanKey(c.key, c.shift);
    EXPECT_DOUBLE_EQ(CentreX(), c.dx);
    EXPECT_DOUBLE_EQ(CentreY(), c.dy);
    EXPECT_EQ(WinScale, 1);
    ExpectInvariant();
  }
}

TEST_F(ViewWindowTest, CentreOnExtentsKeepsTheScale) {
  SetWindow(500, 500, 0.25);
  DrawXmin = 0, DrawYmin = 10, DrawXmax = 100, DrawYmax = 30;
  ViewCentreOnExtents();
  EXPECT_EQ(WinScale, 0.25);
  EXPECT_NEAR(CentreX(), 50, 1e-9);
  EXPECT_NEAR(CentreY(), 20, 1e-9);
  ExpectInvariant();
}

TEST_F(ViewWindowTest, DragMovesTheDrawingWithTheMouse) {
  SetWindow(-100, 80, 2);
  const TGraph_Point grabbed = PixelToDrawing(50, 60);
  ViewDrag(50, 60, 130, 20);
  const TGraph_Point under = PixelToDrawing(130, 20);
  EXPECT_NEAR(under.x, grabbed.x, 1e-9);
  EXPECT_NEAR(under.y, grabbed.y, 1e-9);
  EXPECT_EQ(WinScale, 2);
  ExpectInvariant();
}

TEST_F(ViewWindowTest, ResizeKeepsTopLeftAndScale) {
  SetWindow(-100, 80, 2);
  ViewResize(500, 100);
  EXPECT_EQ(WinXmin, -100);
  EXPECT_EQ(WinYmax, 80);
  EXPECT_EQ(WinScale, 2);
  EXPECT_EQ(ScrW, 500);
  ExpectInvariant();
}

TEST(BandAction, DirectionChoosesTheAction) {
  struct Case {
    double dx, dy;  // end minus start, pixels (y down)
    BandAction action;
    const char16_t* label;
  };
  const Case cases[] = {
      {0, 0, BandAction::Move, u"[画面移動]"},          // a click
      {5, 100, BandAction::Move, u"[画面移動]"},        // thin in x
      {-100, -5, BandAction::Move, u"[画面移動]"},      // thin in y
      {6, 6, BandAction::ZoomIn, u"[画面拡大]"},        // right and down
      {-80, -40, BandAction::ZoomOut, u"[画面縮小]"},   // left and up
      {80, -40, BandAction::Fit, u"[全体表示]"},        // right and up
      {-80, 40, BandAction::Paper, u"[用紙範囲表示]"},  // left and down
  };
  for (const double scale : {1.0, 0.01, 40.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " scale " << scale);
      const double x = 100, y = 100;
      EXPECT_EQ(BandActionOfPixels(x, y, x + c.dx, y + c.dy), c.action);
      // The same band in drawing mm at that scale: y flips.
      const double mx = 3, my = 4;
      EXPECT_EQ(BandActionOfDrawing(mx, my, mx + c.dx / scale, my - c.dy / scale, scale), c.action);
      EXPECT_EQ(BandActionLabel(c.action), c.label);
    }
  }
}

TEST(CoordinateReadout, RoundsToFourDecimalsWithoutMinusZero) {
  const struct {
    double v;
    const char16_t* text;
  } cases[] = {
      {0, u"0"},
      {-0.00004, u"0"},
      {-0.00006, u"-0.0001"},
      {0.00006, u"0.0001"},
      {1.5, u"1.5"},
      {100, u"100"},
      {-123.45678, u"-123.4568"},
      {2.25, u"2.25"},
      {1234567.00001, u"1234567"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCoordinate(c.v), c.text) << c.v;
}

TEST_F(ViewWindowTest, ReadoutShowsTheDrawingPointUnderThePixel) {
  SetWindow(-10, 20, 2);
  EXPECT_EQ(CoordinateReadout(5, 3), u"X:-7.5，Y:18.5");
}

}  // namespace
}  // namespace quenlo
