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
  // Makes BitmapSize / DrawBitmap answer for path as if it were an image.
  void AddBitmap(const std::u16string& path, int32_t w, int32_t h) { bitmaps_[path] = {w, h}; }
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
  CanvasMatrix Transform() const override { return transform_; }
  void SetTransform(const CanvasMatrix& m) override;
  void MultiplyTransform(const CanvasMatrix& m) override;
  bool BitmapSize(const std::u16string& path, int32_t& width, int32_t& height) override;
  bool DrawBitmap(const std::u16string& path, const CanvasRect& src, const CanvasRect& dst,
                  float opacity) override;

 private:
  CanvasCall& Add(CallKind k);
  CanvasCall& AddStroked(CallKind k, const CanvasStroke& s);

  int32_t width_;
  int32_t height_;
  CanvasMatrix transform_;
  std::map<std::u16string, std::pair<int32_t, int32_t>> bitmaps_;
};

}  // namespace quenlo
