#pragma once

// A Canvas for the browser: every call becomes a few words of one flat
// command buffer that the page replays on a 2D canvas (web/src/replay.js
// reads the same layout). Text is measured by the browser through a
// callback, and remembered.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Canvas.h"

namespace quenlo {

// Command codes; numbers follow as 32-bit words (floats stored by their
// bits), strings as a length and one word per UTF-16 unit.
enum class WebOp : uint32_t {
  Clear = 1,         // argb
  Transform,         // m11 m12 m21 m22 dx dy: the transform of the calls after it
  Lines,             // stroke, n, n x (m, m points): lines of one pen, those end to end chained
  Polyline,          // stroke, n, n points
  Rect,              // stroke, left top right bottom rx ry
  Ellipse,           // stroke, left top right bottom
  Arc,               // stroke, cx cy rx ry startDeg sweepDeg
  FillPolygon,       // argb, n, n points
  Text,              // font, argb, left top right bottom, string
  GlyphRun,          // font, argb, n, n x (unit, cell, m11 m12 m21 m22 dx dy)
  Image,             // file path, src left top right bottom, dst left top right bottom, opacity
  Curve,             // stroke, cx cy ux uy vx vy start sweep (a CanvasCurve)
};
// A stroke is argb, thickness, dash; a font is its CSS family list (the
// stand-ins for the family the drawing names), pixel size, style.

class WebCanvas final : public Canvas {
 public:
  // Measures text in a font whose family is a CSS family list.
  using Measure = std::function<CanvasTextMetrics(std::u16string_view, const CanvasFont&)>;

  WebCanvas(int32_t width, int32_t height, Measure measure);

  // Hands the buffer over without a copy; the canvas keeps into's old one
  // (and its room) for the next.
  void TakeCommands(std::vector<uint32_t>& into) { into.swap(out_); }
  // Starts a new buffer; measured texts are kept.
  void Reset(int32_t width, int32_t height);

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool BeginScene() override { return width_ > 0 && height_ > 0; }
  void EndScene() override {}
  void Clear(uint32_t argb) override;
  void DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) override;
  void DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) override;
  void DrawRect(const CanvasRect& r, float rx, float ry, const CanvasStroke& stroke) override;
  void DrawEllipse(const CanvasRect& r, const CanvasStroke& stroke) override;
  void DrawArc(CanvasPoint c, float rx, float ry, float startDeg, float sweepDeg,
               const CanvasStroke& stroke) override;
  // The page strokes curves itself: a few words where chords take a hundred.
  bool DrawCurve(const CanvasCurve& curve, const CanvasStroke& stroke) override;
  void FillPolygon(const CanvasPoint* pts, size_t n, uint32_t argb) override;
  void DrawText(const CanvasRect& r, std::u16string_view text, const CanvasFont& font,
                uint32_t argb) override;
  CanvasTextMetrics MeasureText(std::u16string_view text, const CanvasFont& font) override;
  void DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                    uint32_t argb) override;
  CanvasMatrix Transform() const override { return matrix_; }
  void SetTransform(const CanvasMatrix& m) override { matrix_ = m; }
  void MultiplyTransform(const CanvasMatrix& m) override;
  void SaveTransform() override { saved_.push_back(matrix_); }
  void RestoreTransform() override;
  // Images are decoded by the page: an image it has not sized yet is drawn
  // as missing and listed in WantedImages, for the page to decode and size.
  CanvasImage OpenImage(const std::u16string& path) override;
  // A held image is put into the module's memory file system once, where the
  // page reads it as any image file; it is removed once its drawing is gone.
  CanvasImage OpenHeldImage(const std::shared_ptr<const HeldImage>& image) override;
  bool DrawImage(const CanvasImage& img, const CanvasRect& src, const CanvasRect& dst,
                 float opacity) override;
  // The decoded size of an image file; 0 x 0 when it is not an image.
  void SetImageSize(const std::u16string& path, int32_t width, int32_t height);
  // Image files asked for since the last call that have no size yet.
  std::vector<std::u16string> TakeWantedImages();

 private:
  // Starts a drawing command: the transform first when it changed.
  void Op(WebOp op);
  void Word(uint32_t w) { out_.push_back(w); }
  void Number(double v);
  void Stroke(const CanvasStroke& s);
  void Font(const CanvasFont& f);
  void Text(std::u16string_view s);
  void Points(const CanvasPoint* pts, size_t n);
  // The CSS family list of a family a drawing names.
  const std::u16string& CssFamilies(const std::u16string& family);

  static constexpr size_t kNoRun = SIZE_MAX;

  int32_t width_, height_;
  Measure measure_;
  std::vector<uint32_t> out_;
  CanvasMatrix matrix_;
  CanvasMatrix sent_;
  // The open run of lines: where its count of chains is, its pen, where
  // the last chain's count of points is, and where that chain ends.
  size_t runCount_ = kNoRun;
  CanvasStroke runStroke_;
  size_t chainCount_ = 0;
  CanvasPoint chainEnd_;
  std::vector<CanvasMatrix> saved_;
  std::unordered_map<std::u16string, CanvasTextMetrics> measured_;
  std::unordered_map<std::u16string, std::u16string> cssFamilies_;
  struct ImageSize {
    int32_t width, height;
  };
  std::unordered_map<std::u16string, ImageSize> imageSizes_;
  std::vector<std::u16string> wanted_;
  std::vector<std::u16string> opened_;  // this buffer's images, by CanvasImage id
  std::unordered_map<std::u16string, std::weak_ptr<const HeldImage>> held_;  // by their files
};

}  // namespace quenlo
