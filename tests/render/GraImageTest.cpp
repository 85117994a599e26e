#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ShiftJis.h"
#include "support/EngineFixture.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kBlue = 0xFF0000FF;

// Counts how often the engine asked for an image's size, which is where a
// canvas first opens the file.
class CountingCanvas : public RecordingCanvas {
 public:
  CountingCanvas() : RecordingCanvas(200, 200) {}
  int sizeQueries = 0;
  CanvasImage OpenImage(const std::u16string& path) override {
    ++sizeQueries;
    return RecordingCanvas::OpenImage(path);
  }
};

// View 0..100 mm at 2 px/mm; image files are empty files in a fresh folder,
// and the canvas is told which of them are images of which size.
class ImageTest : public ::testing::Test {
 protected:
  ImageTest() : g(canvas, dc) {
    dc.TextVars = &vars;
    SetView(dc.View, 0, 0, 2, 200, 200);
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("quenlo-image-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~ImageTest() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Creates the file and returns its full path.
  std::u16string File(const std::string& name) {
    const fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p).put('x');
    return Utf8ToStr(p.string());
  }
  std::u16string Image(const std::string& name, int32_t w, int32_t h) {
    const std::u16string p = File(name);
    canvas.AddBitmap(p, w, h);
    return p;
  }

  const CanvasCall& OnlyBitmap() const {
    const auto b = canvas.Of(CallKind::Bitmap);
    EXPECT_EQ(b.size(), 1u) << canvas.Dump();
    static const CanvasCall none;
    return b.empty() ? none : *b[0];
  }

  TTextVarSources vars;  // the drawing that places the images
  TDrawContext dc;
  CountingCanvas canvas;
  TGraph g;
  fs::path dir;
};

void ExpectRect(const CanvasRect& r, float l, float t, float rr, float b) {
  EXPECT_NEAR(r.left, l, 1e-3);
  EXPECT_NEAR(r.top, t, 1e-3);
  EXPECT_NEAR(r.right, rr, 1e-3);
  EXPECT_NEAR(r.bottom, b, 1e-3);
}

struct CheckCase {
  const char* name;
  const char* file;  // created in the folder unless missing
  bool create;
  int32_t w, h;  // as an image; 0 x 0 with known false: not an image
  bool known;
  double x1, y1, x2, y2;
  int32_t code;
  int queries;
};

class ImageChecks : public ImageTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ImageChecks, InOrderBeforeTheFileIsOpened) {
  const CheckCase& c = GetParam();
  std::u16string path = Utf8ToStr((dir / c.file).string());
  if (c.create) path = c.known ? Image(c.file, c.w, c.h) : File(c.file);
  EXPECT_EQ(g.GLImage(c.x1, c.y1, c.x2, c.y2, 0, path), c.code);
  EXPECT_EQ(g.GLImage2(c.x1, c.y1, c.x2, c.y2, 0, 0, 1, 0, path), c.code);
  EXPECT_EQ(canvas.sizeQueries, 2 * c.queries);
  EXPECT_EQ(canvas.Count(CallKind::Bitmap), c.code == kDrawn ? 2u : 0u) << canvas.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageChecks,
    ::testing::Values(
        CheckCase{"Drawn", "a.png", true, 10, 10, true, 10, 10, 60, 60, kDrawn, 1},
        CheckCase{"UnsupportedType", "a.pdf", true, 10, 10, true, 10, 10, 60, 60, kInvalid, 0},
        CheckCase{"NoExtension", "png", true, 10, 10, true, 10, 10, 60, 60, kInvalid, 0},
        CheckCase{"Missing", "gone.png", false, 0, 0, false, 10, 10, 60, 60, kInvalid, 0},
        CheckCase{"TooNarrow", "a.Jpeg", true, 10, 10, true, 10, 10, 10.75, 60, kDot, 0},
        CheckCase{"TooLarge", "a.gif", true, 10, 10, true, 10, 10, 60, 600000, kDot, 0},
        CheckCase{"Outside", "a.tif", true, 10, 10, true, 110, 10, 160, 60, kInvisible, 0},
        CheckCase{"NotAnImage", "a.bmp", true, 0, 0, false, 10, 10, 60, 60, kInvalid, 1},
        CheckCase{"EmptyBitmap", "a.tiff", true, 0, 0, true, 10, 10, 60, 60, kInvalid, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An image drawn counts against the draw's paint bound: the pixels it
// covers, and never less than a fixed cost, however small it is drawn.
TEST_F(ImageTest, DrawnImageCountsItsPixelsAndAtLeastAFixedCost) {
  const std::u16string path = Image("a.png", 10, 10);
  ASSERT_EQ(g.GLImage2(10, 10, 60, 60, 0, 0, 1, 0, path), kDrawn);
  EXPECT_NEAR(dc.PaintDone, 100.0 * 100.0, 1e-3);  // 50 mm at 2 px/mm, squared
  dc.PaintDone = 0;
  ASSERT_EQ(g.GLImage2(10, 10, 13, 13, 0, 0, 1, 0, path), kDrawn);
  EXPECT_GT(dc.PaintDone, 10 * 6.0 * 6.0);  // the fixed cost: far above its 36 pixels
  EXPECT_LT(dc.PaintDone, 100.0 * 100.0);
}

TEST_F(ImageTest, RelativeNameIsFoundBesideTheDrawing) {
  const std::u16string full = Image("photo.jpeg", 10, 10);
  vars.CurFileName = Utf8ToStr((dir / "plan.jww").string());
  ASSERT_FALSE(fs::exists("photo.jpeg"));
  EXPECT_EQ(g.GLImage(10, 10, 60, 60, 0, u"photo.jpeg"), kDrawn);
  EXPECT_EQ(OnlyBitmap().path, full);

  // Drawings made on Windows separate folders with backslashes.
  canvas.Reset();
  const std::u16string nested = Image("sub/pic.png", 10, 10);
  EXPECT_EQ(g.GLImage(10, 10, 60, 60, 0, u"sub\\pic.png"), kDrawn);
  EXPECT_EQ(OnlyBitmap().path, nested);

  vars.CurFileName.clear();
  EXPECT_EQ(g.GLImage(10, 10, 60, 60, 0, u"photo.jpeg"), kInvalid);
}

// A 200 x 100 bitmap (ratio 2) into a target given by two corners.
struct PlacementCase {
  const char* name;
  int32_t fm;
  double x1, y1, x2, y2;
  double left, bottom, right, top;  // drawn rectangle in mm
};

class ImagePlacement : public ImageTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ImagePlacement, Rectangle) {
  const PlacementCase& c = GetParam();
  const std::u16string p = Image("wide.png", 200, 100);
  EXPECT_EQ(g.GLImage(c.x1, c.y1, c.x2, c.y2, c.fm, p), kDrawn);
  const CanvasCall& b = OnlyBitmap();
  ExpectRect(b.src, 0, 0, 200, 100);
  ExpectRect(b.rect, 2 * c.left, 200 - 2 * c.top, 2 * c.right, 200 - 2 * c.bottom);
  EXPECT_EQ(b.opacity, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImagePlacement,
    ::testing::Values(
        PlacementCase{"HeightFollowsWidth", 1, 10, 10, 60, 20, 10, 10, 60, 35},
        PlacementCase{"HeightFollowsWidthDownFromTheTop", 1, 60, 20, 10, 10, 10, -5, 60, 20},
        PlacementCase{"WidthFollowsHeight", 2, 10, 10, 60, 20, 10, 10, 30, 20},
        PlacementCase{"WidthFollowsHeightLeftFromTheRight", 2, 60, 20, 10, 10, 40, 10, 60, 20},
        PlacementCase{"FitCentredAcross", 3, 10, 10, 60, 20, 25, 10, 45, 20},
        PlacementCase{"FitCentredUpright", 3, 10, 10, 20, 60, 10, 32.5, 20, 37.5},
        PlacementCase{"Stretched", 0, 10, 10, 60, 20, 10, 10, 60, 20}),
    [](const auto& info) { return std::string(info.param.name); });

struct SmallCase {
  const char* name;
  double width;  // mm at 2 px/mm, 10 mm high
  int32_t code;
  CallKind kind;
};

class SmallImages : public ImageTest, public ::testing::WithParamInterface<SmallCase> {};

TEST_P(SmallImages, OutlineOrBitmap) {
  const SmallCase& c = GetParam();
  const std::u16string p = Image("a.png", 10, 10);
  EXPECT_EQ(g.GLImage(10, 10, 10 + c.width, 20, 0, p), c.code);
  EXPECT_EQ(g.GLImage2(10, 10, 10 + c.width, 20, 0, 0, 1, 30, p), c.code);
  if (c.code == kDot) {
    EXPECT_TRUE(canvas.calls.empty()) << canvas.Dump();
    return;
  }
  // GLImage draws a rectangle, GLImage2 a turned outline; both blue. The
  // turned bitmap comes with the save, multiply and restore of the transform.
  ASSERT_EQ(canvas.calls.size(), c.kind == CallKind::Bitmap ? 5u : 2u) << canvas.Dump();
  if (c.kind == CallKind::Bitmap) {
    EXPECT_EQ(canvas.Count(CallKind::Bitmap), 2u);
    return;
  }
  EXPECT_EQ(canvas.calls[0].kind, CallKind::Rect);
  EXPECT_EQ(canvas.calls[0].color, kBlue);
  EXPECT_EQ(canvas.calls[1].kind, CallKind::Polyline);
  EXPECT_EQ(canvas.calls[1].color, kBlue);
  EXPECT_EQ(g.Stroke.color, kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallImages,
                         ::testing::Values(SmallCase{"OnePointFivePixels", 0.75, kDot,
                                                     CallKind::Line},
                                           SmallCase{"ThreePixels", 1.5, kDrawn, CallKind::Rect},
                                           SmallCase{"FourPixels", 2, kDrawn, CallKind::Rect},
                                           SmallCase{"FivePixels", 2.5, kDrawn, CallKind::Bitmap}),
                         [](const auto& info) { return std::string(info.param.name); });

// GLImage2 on a 100 x 100 bitmap.
struct CropCase {
  const char* name;
  double x2, y2;  // target from (10, 10)
  double drx, dry, drr;
  float l, t, r, b;  // source rectangle in bitmap pixels
};

class ImageCrop : public ImageTest, public ::testing::WithParamInterface<CropCase> {};

TEST_P(ImageCrop, SourceRectangle) {
  const CropCase& c = GetParam();
  const std::u16string p = Image("sq.png", 100, 100);
  EXPECT_EQ(g.GLImage2(10, 10, c.x2, c.y2, c.drx, c.dry, c.drr, 0, p), kDrawn);
  const CanvasCall& b = OnlyBitmap();
  ExpectRect(b.src, c.l, c.t, c.r, c.b);
  ExpectRect(b.rect, 20, 200 - 2 * c.y2, 2 * c.x2, 180);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageCrop,
    ::testing::Values(CropCase{"Defaults", 60, 60, 0, 0, 0, 0, 0, 100, 100},
                      CropCase{"LowerRightQuarter", 60, 60, 0.5, 0, 0.5, 50, 50, 100, 100},
                      CropCase{"Middle", 60, 60, 0.25, 0.25, 0.5, 25, 25, 75, 75},
                      // Half as high as wide: the window's height follows.
                      CropCase{"WideTargetTakesTheBottomHalf", 60, 35, 0, 0, 1, 0, 50, 100, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, RotationTurnsAboutTheLowerLeftCornerAndIsUndone) {
  const std::u16string p = Image("sq.png", 100, 100);
  EXPECT_EQ(g.GLImage2(10, 10, 60, 60, 0, 0, 1, 90, p), kDrawn);
  ASSERT_EQ(canvas.calls.size(), 4u) << canvas.Dump();
  EXPECT_EQ(canvas.calls[0].kind, CallKind::SaveTransform);
  EXPECT_EQ(canvas.calls[1].kind, CallKind::MultiplyTransform);
  EXPECT_EQ(canvas.calls[3].kind, CallKind::RestoreTransform);
  EXPECT_EQ(canvas.Transform(), CanvasMatrix{});
  const CanvasCall& b = canvas.calls[2];
  ASSERT_EQ(b.kind, CallKind::Bitmap);
  // The corner (20, 180) stays; a step right turns into a step up on screen.
  double x, y;
  b.matrix.Map(20, 180, x, y);
  EXPECT_NEAR(x, 20, 1e-9);
  EXPECT_NEAR(y, 180, 1e-9);
  b.matrix.Map(30, 180, x, y);
  EXPECT_NEAR(x, 20, 1e-9);
  EXPECT_NEAR(y, 170, 1e-9);
  EXPECT_EQ(canvas.Transform(), CanvasMatrix{});

  for (const double dan : {360.0, -360.0, 0.0}) {
    canvas.Reset();
    EXPECT_EQ(g.GLImage2(10, 10, 60, 60, 0, 0, 1, dan, p), kDrawn);
    ASSERT_EQ(canvas.calls.size(), 1u) << dan;
    EXPECT_EQ(canvas.calls[0].kind, CallKind::Bitmap);
  }
}

TEST_F(ImageTest, TurnedImageIsVisibleByItsTurnedCorners) {
  const std::u16string p = Image("sq.png", 100, 100);
  // Left of the view unturned, turned by 180 degrees about (110, 10) it
  // covers 60..110 mm, partly inside.
  EXPECT_EQ(g.GLImage2(110, 10, 160, 60, 0, 0, 1, 0, p), kInvisible);
  EXPECT_EQ(g.GLImage2(110, 10, 160, 60, 0, 0, 1, 180, p), kDrawn);
}

TEST_F(ImageTest, SmallTurnedPlaceholderFollowsTheTurn) {
  const std::u16string p = Image("sq.png", 100, 100);
  EXPECT_EQ(g.GLImage2(50, 50, 52, 51, 0, 0, 1, 90, p), kDrawn);
  const auto runs = canvas.Of(CallKind::Polyline);
  ASSERT_EQ(runs.size(), 1u) << canvas.Dump();
  ASSERT_EQ(runs[0]->points.size(), 5u);
  // (52, 50) turned by 90 degrees about (50, 50) is (50, 52): pixel (100, 96).
  EXPECT_NEAR(runs[0]->points[1].x, 100, 1e-3);
  EXPECT_NEAR(runs[0]->points[1].y, 96, 1e-3);
}

}  // namespace
}  // namespace quenlo
