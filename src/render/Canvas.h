#pragma once

// The 2D surface TGraph draws on: a narrow platform interface with one Qt
// backend (qt/QtCanvas) and a recording one for tests. The canvas keeps only
// its transform; every drawing call names its own stroke, fill colour or
// font, so a backend never guesses what state the engine meant.
//
// Coordinates are pixels (origin top left, y down) before the current
// transform is applied. No call throws; bad input draws nothing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "render/CanvasTypes.h"
#include "render/HeldImage.h"

namespace quenlo {

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the surface in pixels.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;

  // Drawing happens between these two; BeginScene false means the surface
  // cannot be drawn on (and EndScene is not called).
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;

  // Whole surface to one colour (ARGB), ignoring the transform.
  virtual void Clear(uint32_t argb) = 0;

  virtual void DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) = 0;
  // Open path through n points (nothing when n < 2).
  virtual void DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) = 0;
  // Outline; rx, ry > 0 round all four corners.
  virtual void DrawRect(const CanvasRect& r, float rx, float ry, const CanvasStroke& stroke) = 0;
  // Outline of the ellipse inscribed in r.
  virtual void DrawEllipse(const CanvasRect& r, const CanvasStroke& stroke) = 0;
  // Elliptic arc around centre c with radii rx, ry; angles in degrees on the
  // screen, measured from +x toward +y (clockwise as seen).
  virtual void DrawArc(CanvasPoint c, float rx, float ry, float startDeg, float sweepDeg,
                       const CanvasStroke& stroke) = 0;
  // Strokes an elliptic arc as a curve of the canvas's own; false when the
  // canvas draws curves as the engine's chords (the caller then does).
  virtual bool DrawCurve(const CanvasCurve& curve, const CanvasStroke& stroke) {
    (void)curve;
    (void)stroke;
    return false;
  }
  // Fills the polygon through n points (nothing when n < 3), no outline.
  virtual void FillPolygon(const CanvasPoint* pts, size_t n, uint32_t argb) = 0;

  // Draws text centred horizontally and vertically in r, no word wrap.
  virtual void DrawText(const CanvasRect& r, std::u16string_view text, const CanvasFont& font,
                        uint32_t argb) = 0;
  // Size of text in font, at the identity transform.
  virtual CanvasTextMetrics MeasureText(std::u16string_view text, const CanvasFont& font) = 0;
  // n characters of one font and colour, each centred in its cell under its
  // own matrix (applied before the current transform). One call per run
  // lets a backend batch glyphs that share a matrix.
  virtual void DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                            uint32_t argb) = 0;

  // Transform applied to all drawing calls (not to Clear).
  virtual CanvasMatrix Transform() const = 0;
  virtual void SetTransform(const CanvasMatrix& m) = 0;
  // m is applied to points before the current transform.
  virtual void MultiplyTransform(const CanvasMatrix& m) = 0;
  // Pushes the current transform; RestoreTransform pops it back (an
  // unmatched restore keeps the transform as it is).
  virtual void SaveTransform() = 0;
  virtual void RestoreTransform() = 0;

  // Decodes an image file (BMP, PNG, TIFF, JPEG, GIF) or finds it decoded
  // already; an invalid result when it cannot be read as an image.
  virtual CanvasImage OpenImage(const std::u16string& path) = 0;
  // The same for an image file held in memory; a canvas that reads no such
  // image shows it as missing.
  virtual CanvasImage OpenHeldImage(const std::shared_ptr<const HeldImage>& image) {
    (void)image;
    return {};
  }
  // Draws the src part of an opened image (bitmap pixels, row 0 at the top)
  // into dst with smooth interpolation; false when img is not valid here.
  virtual bool DrawImage(const CanvasImage& img, const CanvasRect& src, const CanvasRect& dst,
                         float opacity) = 0;
};

}  // namespace quenlo
