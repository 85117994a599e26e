/*
 * Tests the free functions that move and scale a TViewState window over drawing millimetres:
 * fitting to extents or paper, zooming by box, band, wheel or factor, panning by keys, drags and
 * moves, resizing, choosing an action from a rubber band, and reading out coordinates. The fixture
 * holds one view state and a 400 x 400 mm extents box centred on the origin. Each test changes v
 * through one function and then checks the scale, the window centre and the window's span against
 * the screen size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "viewer/ViewWindow.h"

namespace quenlo {
namespace {

class ViewWindowTest : public ::testing::Test {
 protected:
  TViewState v;
  TDrawBox ext = TDrawBox::Of(-200, -200, 200, 200);

  // The window's span in mm must equal the screen's pixels divided by the scale; the tolerance is
  // relative to the span, so both huge and tiny windows are held to the same precision.
  void ExpectInvariant() const {
    EXPECT_NEAR(v.WinXmax - v.WinXmin, v.ScrW / v.WinScale, 1e-9 * (v.WinXmax - v.WinXmin));
    EXPECT_NEAR(v.WinYmax - v.WinYmin, v.ScrH / v.WinScale, 1e-9 * (v.WinYmax - v.WinYmin));
  }
  double CentreX() const { return (v.WinXmin + v.WinXmax) / 2; }
  double CentreY() const { return (v.WinYmin + v.WinYmax) / 2; }
  // Builds a window from its top-left corner and scale, deriving the other two edges so the
  // invariant holds; for example xmin -10, scale 2 and ScrW 320 give WinXmax 150.
  void SetWindow(double xmin, double ymax, double scale) {
    v.WinScale = scale;
    v.WinXmin = xmin;
    v.WinYmax = ymax;
    v.WinXmax = xmin + v.ScrW / scale;
    v.WinYmin = ymax - v.ScrH / scale;
  }
};

// The expected scale is 0.9 times the smaller of screen over extent in each direction; in the
// first case 320/400 = 0.8 and 240/400 = 0.6, so 0.6 x 0.9 = 0.54.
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
    // Each case has a different xmax, so it names the failing case.
    SCOPED_TRACE(c.xmax);
    ext.DrawXmin = c.xmin, ext.DrawYmin = c.ymin, ext.DrawXmax = c.xmax, ext.DrawYmax = c.ymax;
    v.ScrW = c.scrW, v.ScrH = c.scrH;
    ViewFit(v, ext);
    EXPECT_DOUBLE_EQ(v.WinScale, c.scale);
    EXPECT_NEAR(CentreX(), (c.xmin + c.xmax) / 2, 1e-9);
    EXPECT_NEAR(CentreY(), (c.ymin + c.ymax) / 2, 1e-9);
    ExpectInvariant();
  }
}

// Extents that are a single point still yield a finite scale, centred on that point.
TEST_F(ViewWindowTest, FitOfAnEmptyDrawingGivesAHugeButFiniteScale) {
  ext.DrawXmin = ext.DrawXmax = 5;
  ext.DrawYmin = ext.DrawYmax = 7;
  ViewFit(v, ext);
  EXPECT_TRUE(std::isfinite(v.WinScale));
  EXPECT_GT(v.WinScale, 1e12);
  EXPECT_NEAR(CentreX(), 5, 1e-9);
  EXPECT_NEAR(CentreY(), 7, 1e-9);
}

// With the extents centred on the origin, the centre lands on the pixel shift converted to mm at
// the new, doubled scale.
TEST_F(ViewWindowTest, FitShiftsByPixelsAndScalesByFactor) {
  ViewFit(v, ext, 0, 0, 1);
  const double s = v.WinScale;
  ViewFit(v, ext, 30, -20, 2);
  EXPECT_DOUBLE_EQ(v.WinScale, 2 * s);
  EXPECT_NEAR(CentreX(), 30 / v.WinScale, 1e-9);
  EXPECT_NEAR(CentreY(), -20 / v.WinScale, 1e-9);
}

// With no screen area, every fitting and zooming call must leave all five values exactly as they
// were.
TEST_F(ViewWindowTest, AnEmptyDrawingAreaLeavesTheViewAlone) {
  v.ScrW = 0;
  v.ScrH = 0;
  SetWindow(-10, 10, 2);
  const double before[] = {v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax, v.WinScale};
  ViewFit(v, ext);
  ViewZoomBox(v, 0, 0, 10, 10);
  ViewZoomOut(v, 0, 0, 10, 10);
  ViewFitPaper(v, ext, true, 3);
  const double after[] = {v.WinXmin, v.WinYmin, v.WinXmax, v.WinYmax, v.WinScale};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(before[i], after[i]) << i;
}

// The box is 100 x 50 mm however its corners are ordered, centred at (60, 25).
TEST_F(ViewWindowTest, ZoomBoxFitsTheBoxWhicheverCornersAreGiven) {
  v.ScrW = 400, v.ScrH = 200;
  const double corners[][4] = {{10, 50, 110, 0}, {110, 0, 10, 50}, {10, 0, 110, 50}};
  for (const auto& c : corners) {
    ViewZoomBox(v, c[0], c[1], c[2], c[3]);
    EXPECT_DOUBLE_EQ(v.WinScale, 4);  // min(400/100, 200/50)
    EXPECT_NEAR(CentreX(), 60, 1e-9);
    EXPECT_NEAR(CentreY(), 25, 1e-9);
    ExpectInvariant();
  }
  // A zero-size box is widened to 0.001 mm, so the height decides: min(400, 200) / 0.001.
  ViewZoomBox(v, 3, 3, 3, 3);  // a point: 0.001 mm box
  EXPECT_DOUBLE_EQ(v.WinScale, 200 / 0.001);
}

// The scale halves from 2 to 1, so 400 screen pixels now span 400 mm, centred on the band's centre
// (20, 30).
TEST_F(ViewWindowTest, ZoomOutDoublesTheViewAboutTheBandCentre) {
  v.ScrW = 400, v.ScrH = 200;
  SetWindow(0, 100, 2);  // 200 x 100 mm
  ViewZoomOut(v, 10, 10, 30, 50);
  EXPECT_DOUBLE_EQ(v.WinScale, 1);
  EXPECT_DOUBLE_EQ(v.WinXmax - v.WinXmin, 400);
  EXPECT_NEAR(CentreX(), 20, 1e-9);
  EXPECT_NEAR(CentreY(), 30, 1e-9);
}

// A loaded code picks a paper size in mm and the fit leaves a 5% margin; codes -1, 5 and 15 expect
// the same 1189 x 841 as code 0, and without a loaded drawing the 400 x 400 extents are used.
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
  v.ScrW = 320, v.ScrH = 240;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nZumen);
    ViewFitPaper(v, ext, c.loaded, c.nZumen);
    EXPECT_DOUBLE_EQ(v.WinScale, std::min(320 / (c.w * 1.05), 240 / (c.h * 1.05)));
    EXPECT_NEAR(CentreX(), 0, 1e-9);
    EXPECT_NEAR(CentreY(), 0, 1e-9);
    ExpectInvariant();
  }
}

TEST_F(ViewWindowTest, MoveRecentresAtTheSameScale) {
  SetWindow(-10, 10, 3);
  ViewMove(v, 100, -40);
  EXPECT_DOUBLE_EQ(v.WinScale, 3);
  EXPECT_NEAR(CentreX(), 100, 1e-9);
  EXPECT_NEAR(CentreY(), -40, 1e-9);
  ExpectInvariant();
}

// The drawing point under the cursor must not move, whether zooming in or out and whether the
// cursor is at a corner or on a fractional pixel.
TEST_F(ViewWindowTest, WheelZoomKeepsThePointUnderTheCursor) {
  const double pixels[][2] = {{0, 0}, {160, 120}, {319, 239}, {37.5, 201}};
  for (const double r : {2.0, 0.5, 1.25}) {
    for (const auto& p : pixels) {
      SetWindow(-57, 33, 1.7);
      const TGraph_Point before = PixelToDrawing(v, p[0], p[1]);
      ViewZoomAbout(v, p[0], p[1], r);
      const TGraph_Point after = PixelToDrawing(v, p[0], p[1]);
      EXPECT_NEAR(after.x, before.x, 1e-9);
      EXPECT_NEAR(after.y, before.y, 1e-9);
      EXPECT_DOUBLE_EQ(v.WinScale, 1.7 * r);
      ExpectInvariant();
    }
  }
}

// The result is the step or its reciprocal; flipping the boolean reverses which wheel direction
// zooms in.
TEST_F(ViewWindowTest, WheelFactorFollowsDirectionAndFlag) {
  EXPECT_EQ(WheelFactor(true, 1, 2), 2);
  EXPECT_EQ(WheelFactor(false, 1, 2), 0.5);
  EXPECT_EQ(WheelFactor(true, 0, 2), 0.5);
  EXPECT_EQ(WheelFactor(false, 0, 2), 2);
}

// Up raises y, because drawing y grows upwards while screen y grows downwards.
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
    // Each case starts from a fresh state so the pans do not add up.
    v = TViewState{};
    ViewPanKey(v, c.key, c.shift);
    EXPECT_DOUBLE_EQ(CentreX(), c.dx);
    EXPECT_DOUBLE_EQ(CentreY(), c.dy);
    EXPECT_EQ(v.WinScale, 1);
    ExpectInvariant();
  }
}

// The extents span 0..100 by 10..30, so the centre moves to (50, 20) while the scale stays 0.25.
TEST_F(ViewWindowTest, CentreOnExtentsKeepsTheScale) {
  SetWindow(500, 500, 0.25);
  ext.DrawXmin = 0, ext.DrawYmin = 10, ext.DrawXmax = 100, ext.DrawYmax = 30;
  ViewCentreOnExtents(v, ext);
  EXPECT_EQ(v.WinScale, 0.25);
  EXPECT_NEAR(CentreX(), 50, 1e-9);
  EXPECT_NEAR(CentreY(), 20, 1e-9);
  ExpectInvariant();
}

// The drawing point grabbed at pixel (50, 60) must end up under pixel (130, 20).
TEST_F(ViewWindowTest, DragMovesTheDrawingWithTheMouse) {
  SetWindow(-100, 80, 2);
  const TGraph_Point grabbed = PixelToDrawing(v, 50, 60);
  ViewDrag(v, 50, 60, 130, 20);
  const TGraph_Point under = PixelToDrawing(v, 130, 20);
  EXPECT_NEAR(under.x, grabbed.x, 1e-9);
  EXPECT_NEAR(under.y, grabbed.y, 1e-9);
  EXPECT_EQ(v.WinScale, 2);
  ExpectInvariant();
}

// The top-left corner and scale stay fixed, and the other edges follow from the new screen size.
TEST_F(ViewWindowTest, ResizeKeepsTopLeftAndScale) {
  SetWindow(-100, 80, 2);
  ViewResize(v, 500, 100);
  EXPECT_EQ(v.WinXmin, -100);
  EXPECT_EQ(v.WinYmax, 80);
  EXPECT_EQ(v.WinScale, 2);
  EXPECT_EQ(v.ScrW, 500);
  ExpectInvariant();
}

// A band 5 pixels thin in either direction counts as a click and moves, while 6 by 6 already zooms
// in.
TEST(BandAction, DirectionChoosesTheAction) {
  struct Case {
    double dx, dy;  // end minus start, pixels (y down)
    BandAction action;
  };
  const Case cases[] = {
      {0, 0, BandAction::Move},          // a click
      {5, 100, BandAction::Move},        // thin in x
      {-100, -5, BandAction::Move},      // thin in y
      {6, 6, BandAction::ZoomIn},        // right and down
      {-80, -40, BandAction::ZoomOut},   // left and up
      {80, -40, BandAction::Fit},        // right and up
      {-80, 40, BandAction::Paper},  // left and down
  };
  for (const double scale : {1.0, 0.01, 40.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " scale " << scale);
      const double x = 100, y = 100;
      EXPECT_EQ(BandActionOfPixels(x, y, x + c.dx, y + c.dy), c.action);
      // The same band in drawing mm at that scale: y flips.
      const double mx = 3, my = 4;
      // Dividing by the scale turns pixels into mm and the y sign flips, so the action does not
      // depend on the scale.
      EXPECT_EQ(BandActionOfDrawing(mx, my, mx + c.dx / scale, my - c.dy / scale, scale), c.action);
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

// From the top-left corner (-10, 20) at scale 2: x = -10 + 5/2 = -7.5 and y = 20 - 3/2 = 18.5.
TEST_F(ViewWindowTest, ReadoutShowsTheDrawingPointUnderThePixel) {
  SetWindow(-10, 20, 2);
  const TGraph_Point p = PixelToDrawing(v, 5, 3);
  EXPECT_EQ(p.x, -7.5);
  EXPECT_EQ(p.y, 18.5);
}

}  // namespace
}  // namespace quenlo
