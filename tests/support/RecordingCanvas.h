#pragma once

// A Canvas that draws nothing and lists every call it got, so an engine test
// can say exactly which primitive was drawn where, in which pen.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/Canvas.h"

namespace quenlo {

enum class CallKind {
  BeginScene,
  EndScene,
  Clear,
  Line,
  Polyline,
  Rect,
  Ellipse,
  Arc,
  FillPolygon,
  Text,
  SetTransform,
  MultiplyTransform,
  Bitmap,
  GlyphRun,
  SaveTransform,
  RestoreTransform,
};

const char* CallKindName(CallKind k);

struct CanvasCall {
  CallKind kind = CallKind::Line;
  std::vector<CanvasPoint> points;  // Line: 2; Polyline, FillPolygon: all; Arc: centre
  uint32_t color = 0;               // stroke, fill, text or clear colour
  float width = 0;                  // stroke thickness
  DashStyle dash = DashStyle::Solid;
  CanvasRect rect;                   // Rect, Ellipse, Text, Bitmap destination
  CanvasRect src;                    // Bitmap source
  float rx = 0, ry = 0;              // Rect corner radii, Arc radii
  float startDeg = 0, sweepDeg = 0;  // Arc
  std::u16string text;               // Text
  CanvasFont font;                   // Text
  std::u16string path;               // Bitmap
  float opacity = 1;                 // Bitmap
  CanvasMatrix matrix;               // transform calls; for drawing calls the transform in force
  std::vector<CanvasGlyph> glyphs;   // GlyphRun (font and color as for Text)

  // A one-pixel dot as TGraph draws it: a 1-pixel line one pixel long.
  bool IsDot() const;
};

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(int32_t width = 320, int32_t height = 240)
      : width_(width), height_(height) {}

  std::vector<CanvasCall> calls;

  // Calls of one kind, in order.
  std::vector<const CanvasCall*> Of(CallKind k) const;
  size_t Count(CallKind k) const;
  void Reset() { calls.clear(); }
  // Makes OpenImage / DrawImage answer for path as if it were an image.
  void AddBitmap(const std::u16string& path, int32_t w, int32_t h) { bitmaps_[path] = {w, h}; }
  // The path a held image with these bytes is recorded under.
  static std::u16string HeldPath(const std::string& bytes) {
    return u"held:" + std::u16string(bytes.begin(), bytes.end());
  }
  // One line per call, for failure messages.
  std::string Dump() const;

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool BeginScene() override;
  void EndScene() override;
  void Clear(uint32_t argb) override;
  void DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) override;
  void DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) override;
  void DrawRect(const CanvasRect& r, float rx, float ry, const CanvasStroke& stroke) override;
  void DrawEllipse(const CanvasRect& r, const CanvasStroke& stroke) override;
  void DrawArc(CanvasPoint c, float rx, float ry, float startDeg, float sweepDeg,
               const CanvasStroke& stroke) override;
  void FillPolygon(const CanvasPoint* pts, size_t n, uint32_t argb) override;
  void DrawText(const CanvasRect& r, std::u16string_view text, const CanvasFont& font,
                uint32_t argb) override;
  // Fixed metrics: a full-width character (code unit above U+00FF) advances
  // one pixel size, any other half of it; ascent 0.88 and descent 0.12 of it.
  CanvasTextMetrics MeasureText(std::u16string_view text, const CanvasFont& font) override;
  void DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                    uint32_t argb) override;
  CanvasMatrix Transform() const override { return transform_; }
  void SetTransform(const CanvasMatrix& m) override;
  void MultiplyTransform(const CanvasMatrix& m) override;
  void SaveTransform() override;
  void RestoreTransform() override;
  CanvasImage OpenImage(const std::u16string& path) override;
  // A held image answers as the path HeldPath(its bytes).
  CanvasImage OpenHeldImage(const std::shared_ptr<const HeldImage>& image) override;
  bool DrawImage(const CanvasImage& img, const CanvasRect& src, const CanvasRect& dst,
                 float opacity) override;

  // Each glyph of every GlyphRun call, in order, with the call's font and
  // colour: what an engine test usually wants to look at.
  struct DrawnGlyph {
    CanvasGlyph glyph;
    CanvasFont font;
    uint32_t color = 0;
  };
  std::vector<DrawnGlyph> Glyphs() const;
  // The characters of all glyph runs, in order.
  std::u16string GlyphText() const;

 private:
  CanvasCall& Add(CallKind k);
  CanvasCall& AddStroked(CallKind k, const CanvasStroke& s);

  int32_t width_;
  int32_t height_;
  CanvasMatrix transform_;
  std::vector<CanvasMatrix> saved_;
  std::map<std::u16string, std::pair<int32_t, int32_t>> bitmaps_;
  std::vector<std::u16string> opened_;  // image ids index this
};

}  // namespace quenlo
