// Reads arbitrary bytes as a drawing, as a slot loads one (bound images
// kept in memory, drawing index, layers), then draws it on a canvas that
// keeps nothing, fitted and once zoomed far in, each under the normal work
// bound. Aborts when a draw passes its bound.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "common/DrawBox.h"
#include "common/PathText.h"
#include "jww/DrawIndex.h"
#include "jww/DrawingExtents.h"
#include "jww/JwwLayers.h"
#include "jww/JwwRead.h"
#include "jww/JwwUnit.h"
#include "jww/LoadedDrawing.h"
#include "paint/PaintDrawing.h"
#include "render/Canvas.h"
#include "render/DrawContext.h"
#include "render/GraUnit.h"
#include "viewer/ViewWindow.h"

namespace {

using namespace quenlo;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_draw: %s\n", what);
  abort();
}

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;

// Draws nothing; an image opens when its file exists as a regular file, or
// when the drawing holds it.
class NullCanvas final : public Canvas {
 public:
  int32_t Width() const override { return kWidth; }
  int32_t Height() const override { return kHeight; }
  bool BeginScene() override { return true; }
  void EndScene() override {}
  void Clear(uint32_t) override {}
  void DrawLine(CanvasPoint, CanvasPoint, const CanvasStroke&) override {}
  void DrawPolyline(const CanvasPoint*, size_t, const CanvasStroke&) override {}
  void DrawRect(const CanvasRect&, float, float, const CanvasStroke&) override {}
  void DrawEllipse(const CanvasRect&, const CanvasStroke&) override {}
  void DrawArc(CanvasPoint, float, float, float, float, const CanvasStroke&) override {}
  void FillPolygon(const CanvasPoint*, size_t, uint32_t) override {}
  void DrawText(const CanvasRect&, std::u16string_view, const CanvasFont&, uint32_t) override {}
  // A full-width character advances one pixel size, any other half of it.
  CanvasTextMetrics MeasureText(std::u16string_view text, const CanvasFont& font) override {
    CanvasTextMetrics m;
    for (char16_t c : text) m.advance += c > 0xFF ? font.pixelSize : font.pixelSize / 2;
    m.ascent = font.pixelSize * 0.88f;
    m.descent = font.pixelSize * 0.12f;
    return m;
  }
  void DrawGlyphRun(const CanvasGlyph*, size_t, const CanvasFont&, uint32_t) override {}
  CanvasMatrix Transform() const override { return transform_; }
  void SetTransform(const CanvasMatrix& m) override { transform_ = m; }
  void MultiplyTransform(const CanvasMatrix& m) override {
    transform_ = CanvasMatrix::Compose(m, transform_);
  }
  void SaveTransform() override { ++depth_; }
  void RestoreTransform() override {
    if (depth_ > 0) --depth_;
  }
  // Looked up once per path, as the window's image cache decodes a file
  // once: a stat at every insert that shows the image made the harness cost
  // many times a release draw.
  CanvasImage OpenImage(const std::u16string& path) override {
    const auto [it, added] = opened_.try_emplace(path, false);
    if (added) {
      struct stat st {};
      it->second = stat(StrToPathBytes(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
    }
    return it->second ? CanvasImage{0, 16, 16} : CanvasImage{};
  }
  CanvasImage OpenHeldImage(const std::shared_ptr<const HeldImage>& image) override {
    return image != nullptr ? CanvasImage{0, 16, 16} : CanvasImage{};
  }
  bool DrawImage(const CanvasImage& img, const CanvasRect&, const CanvasRect&, float) override {
    return img.Valid();
  }

 private:
  CanvasMatrix transform_;
  int32_t depth_ = 0;
  std::unordered_map<std::u16string, bool> opened_;
};

void Draw(const TJwwData& doc, const TDrawIndex& index, TDrawContext& dc) {
  dc.WorkDone = 0;
  dc.PaintDone = 0;
  dc.WorkCut = false;
  NullCanvas canvas;
  {
    TGraph g(canvas, dc);
    g.GCls(dc.Att.GetBackColor());
    PaintDrawing(doc, g, &index);
  }
  if (dc.WorkDone > dc.WorkLimit) Fail("a draw passed its work bound");
  if (dc.WorkCut && dc.WorkDone < dc.WorkLimit && dc.PaintDone < dc.PaintLimit) {
    Fail("a draw cut short of its bounds");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    TJwwData doc;
    ReadJwwBuffer(doc, data, size, LoadedDrawing::kReadOptions);
    TDrawIndex index;
    index.Build(doc);

    TDrawContext dc;
    // The last byte picks the window's display settings.
    const uint8_t mode = size > 0 ? data[size - 1] : 0;
    dc.Att.SetDisplayMode((mode & 1) != 0);
    dc.Att.SetDispHojo(mode & 2);
    ApplyLayers(doc, dc.Att);
    dc.View.ScrW = kWidth;
    dc.View.ScrH = kHeight;
    ViewFit(dc.View, DrawingExtents(doc, TDrawBox()));
    Draw(doc, index, dc);
    ViewZoomAbout(dc.View, kWidth / 3.0, kHeight / 2.0, 200);
    Draw(doc, index, dc);
  }
  return 0;
}
