#pragma once

// Plain values handed across the Canvas interface.

#include <cmath>
#include <cstdint>
#include <string>

namespace quenlo {

// Pixel point, single precision as the canvas draws it.
struct CanvasPoint {
  float x = 0;
  float y = 0;
};

// An elliptic arc in pixels: the points c + u cos t + v sin t for t from
// start through start + sweep (radians). u and v are any two conjugate
// semi-diameters, so a curve mapped by an affine transform stays one.
struct CanvasCurve {
  CanvasPoint c, u, v;
  float start = 0;
  float sweep = 0;
};

// Pixel rectangle: left, top, right, bottom (y down).
struct CanvasRect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

enum class DashStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };

// A solid stroke; caps are always round and joins mitred.
struct CanvasStroke {
  uint32_t color = 0xFF000000;  // ARGB
  float thickness = 1;          // pixels
  DashStyle dash = DashStyle::Solid;

  bool operator==(const CanvasStroke&) const = default;
};

// Style bits, combinable.
enum : int32_t { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

struct CanvasFont {
  std::u16string family;  // as named by the drawing; the backend maps it
  float pixelSize = 12;   // one unit is one pixel at the identity transform
  int32_t style = 0;      // kFontBold | kFontItalic | ...
  // Vertical writing ("@" fonts). The engine turns each glyph itself; a
  // backend draws the upright glyph and may only use the flag to pick fonts.
  bool vertical = false;

  bool operator==(const CanvasFont&) const = default;
};

// Affine map: x' = m11*x + m21*y + dx, y' = m12*x + m22*y + dy.
struct CanvasMatrix {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  bool operator==(const CanvasMatrix&) const = default;

  static CanvasMatrix Translation(double tx, double ty) { return {1, 0, 0, 1, tx, ty}; }
  static CanvasMatrix Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Turns +x toward +y by ang radians (clockwise on a y-down screen).
  static CanvasMatrix Rotation(double ang) {
    const double c = std::cos(ang);
    const double s = std::sin(ang);
    return {c, s, -s, c, 0, 0};
  }
  // The map that applies `first`, then `then`.
  static CanvasMatrix Compose(const CanvasMatrix& first, const CanvasMatrix& then) {
    return {first.m11 * then.m11 + first.m12 * then.m21,
            first.m11 * then.m12 + first.m12 * then.m22,
            first.m21 * then.m11 + first.m22 * then.m21,
            first.m21 * then.m12 + first.m22 * then.m22,
            first.dx * then.m11 + first.dy * then.m21 + then.dx,
            first.dx * then.m12 + first.dy * then.m22 + then.dy};
  }
  void Map(double x, double y, double& ox, double& oy) const {
    ox = m11 * x + m21 * y + dx;
    oy = m12 * x + m22 * y + dy;
  }
};

// ---- text and images

// Size of a string in a font at the identity transform, in pixels.
struct CanvasTextMetrics {
  float advance = 0;  // pen travel of the whole string
  float ascent = 0;   // above the base line
  float descent = 0;  // below it (positive)
};

// One character of a glyph run: centred in cell (pixels, no wrap), with m
// applied to it before the canvas transform.
struct CanvasGlyph {
  char16_t ch = 0;
  CanvasRect cell;
  CanvasMatrix m;
};

// A decoded image, valid for the canvas (or image cache) that opened it.
struct CanvasImage {
  int32_t id = -1;  // negative: could not be opened
  int32_t width = 0;
  int32_t height = 0;

  bool Valid() const { return id >= 0 && width > 0 && height > 0; }
};

}  // namespace quenlo
