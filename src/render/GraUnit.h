#pragma once

// TGraph: the drawing surface of a layer. Operations named G + verb take
// pixel coordinates and go straight to the canvas; GL + verb take drawing
// millimetres (y up), clip against the view window of its drawing context
// (Dc.View), map with GLTransPt and draw through the G operations. Pens come
// from the context's attribute set (Dc.Att).
//
// GL operations return a result code (kDrawn ... kInvalid). Point runs are
// passed as spans the caller owns; the pixel buffer a run is mapped into is
// TGraph's own and keeps its capacity, so a redraw allocates only while it
// grows.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/TextVariables.h"
#include "common/Types.h"
#include "render/Canvas.h"
#include "render/CanvasTypes.h"
#include "render/DrawContext.h"
#include "render/GraGeometry.h"

namespace quenlo {

// Figures no more than this many pixels long or across are drawn as a
// one-pixel dot (a figure thin one way only, as a line).
inline constexpr double kDotPixels = 2;

// Result codes of the GL operations.
enum : int32_t {
  kDrawn = 0,      // something was drawn
  kInvisible = 1,  // the figure lies outside the view window
  kDot = 2,        // at most kDotPixels: a one-pixel dot was drawn instead
  kInvalid = 3,    // too few points, unknown style, unusable file
};

class TGraph {
 public:
  // Create: draws on Ca through the view and pens of Ctx (neither owned);
  // no dash under way.
  TGraph(Canvas& Ca, TDrawContext& Ctx);
  ~TGraph();
  TGraph(const TGraph&) = delete;
  TGraph& operator=(const TGraph&) = delete;

  Canvas& C;
  TDrawContext& Dc;

  // Current pen: the stroke and fill every drawing call uses; br0 is the
  // 1-pixel stroke of one-pixel dots (GTen) in the pen colour.
  CanvasStroke Stroke;
  uint32_t FillColor = 0xFF000000;
  CanvasStroke br0;
  // Font of the text operations (family and style set per run, size per glyph).
  CanvasFont Font;

  // ---- pen (GraUnit.cpp)
  void GCls(uint32_t col);
  // typ: 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, else solid; wid pixels.
  void GPenSet(uint32_t col, uint32_t typ, uint32_t wid);
  // Pen from the attribute set: layer state (grey, hidden), pen colour col,
  // single-colour override, width wid mm in display mode. typ is unused.
  void GLPenSet(int32_t lay, int32_t col, int32_t typ, double wid);
  // Drawing mm to pixels, no rounding.
  void GLTransPt(double x1, double y1, double& x2, double& y2) const;
  // Maps both ends of a (clipped) segment to pixels. When they lie at most
  // 2 pixels apart (|dx| + |dy|) it draws the dot at the first end instead
  // and returns false: the caller then reports kDot.
  bool GLTransSegOrDot(double x1, double y1, double x2, double y2, double& px1, double& py1,
                       double& px2, double& py2);

  // ---- pixel primitives (GraPixel.cpp)
  void GLine(double x1, double y1, double x2, double y2);
  void GTen(double x, double y);
  void GBox(double x1, double y1, double x2, double y2);
  void GRBox(double x1, double y1, double x2, double y2, double rx, double ry);
  void GEllipse(double x1, double y1, double x2, double y2);
  void GCircle(double x, double y, double r);
  // Angles in degrees, counter-clockwise as in drawing coordinates.
  void GArc(double x, double y, double r, double sa, double da);
  void GEllipseArc(double x, double y, double rx, double ry, double sa, double da);
  // Open run, closed outline (closed here when its ends differ), filled
  // polygon; runs too short for the figure draw nothing.
  void GPolyline(std::span<const CanvasPoint> pts);
  void GPolygon(std::span<const CanvasPoint> pts);
  void GSolid(std::span<const CanvasPoint> pts);

  // ---- clipped primitives in drawing mm (GraUnit.cpp, GraEllipse.cpp)
  int32_t GLLine(double x1, double y1, double x2, double y2);
  int32_t GLPolyline(std::span<const TGraph_Point> pts);
  int32_t GLBox(double x1, double y1, double x2, double y2);
  int32_t GLBoxA(double x1, double y1, double x2, double y2, double a);
  int32_t GLEllipse(double cx, double cy, double r, double h, double a);
  int32_t GLEllipseArc(double cx, double cy, double r, double h, double a, double sa, double da);
  int32_t GLEllipseBL(double cx, double cy, double r, double h, double a, const TBlockTrans& b);
  int32_t GLEllipseArcBL(double cx, double cy, double r, double h, double a, double sa, double da,
                         const TBlockTrans& b);

  // ---- dashed strokes (GraDash.cpp)
  // Forgets the dash under way: the next dashed stroke starts its pattern.
  void GLSetDT();
  int32_t GLLineDT(int32_t lay, int32_t typ, double x1, double y1, double x2, double y2);
  int32_t GLEllipseArcDT(int32_t lay, int32_t typ, double cx, double cy, double r, double h,
                         double a, double sa, double da);
  int32_t GLEllipseArcBLDT(int32_t lay, int32_t typ, double cx, double cy, double r, double h,
                           double a, double sa, double da, const TBlockTrans& b);

  // ---- fills (GraFill.cpp)
  // The polygon through pts, closed back to its first point.
  int32_t GLSolid(std::span<const TGraph_Point> pts);
  int32_t GLSolidCircle(double cx, double cy, double r);
  int32_t GLSolidArc(int32_t sty, double cx, double cy, double r, double h, double a, double sa,
                     double da, double zf);
  int32_t GLSolidArcBL(int32_t sty, double cx, double cy, double r, double h, double a, double sa,
                       double da, double zf, const TBlockTrans& b);

  // ---- point markers and images (GraMarker.cpp, GraImage.cpp)
  int32_t GLTenMarker(double x, double y, int32_t kf, int32_t pc, double a, double ba, int32_t lay,
                      int32_t col, int32_t wd);
  // The image fn names: held, when given, is its file in memory (fn then
  // only names it); else the file fn names on disk.
  int32_t GLImage(double x1, double y1, double x2, double y2, int32_t Fm, const std::u16string& fn,
                  const std::shared_ptr<const HeldImage>& held = nullptr);
  int32_t GLImage2(double x1, double y1, double x2, double y2, double drx, double dry, double drr,
                   double dan, const std::u16string& fn,
                   const std::shared_ptr<const HeldImage>& held = nullptr);

  // ---- text (GraText1.cpp, GraText2.cpp, GraText3.cpp)
  // One character s in its cell: anchor Fm (0..8, bottom-left to top-right
  // by rows) at (x, y) mm, height h (negative: mirrored), full-width width
  // w, glyph angle a. 0 drawn, 1 outside, 2 blank or a dot.
  int32_t GLAText1(double x, double y, double h, double w, double a, int32_t Fm,
                   const std::u16string& s);
  // A run from its base-line start (xx, yy) along ang; font f, "@" in front
  // for vertical writing. Draws with FillColor.
  int32_t GLAText2(double xx, double yy, double ang, double h, double w, double sp, int32_t Ftyp,
                   std::u16string_view f, std::u16string_view s);
  // A text entity from (x1, y1) toward (x2, y2): spacing markers, text
  // variables, escape sequences.
  int32_t GLAText3(double x1, double y1, double x2, double y2, double h, double w, double sp,
                   int32_t Ftyp, const std::u16string& f, const std::u16string& s);
  // The clock of the date variables (nullptr: the system's).
  TNowFn TextNow = nullptr;
 private:
  // Glyphs of the run being laid out; GLAText2 draws them in one call.
  std::vector<CanvasGlyph> Glyphs;
  // Where the last dashed stroke left its pattern: a stroke of the same
  // layer and type that starts where it ended carries on from there.
  struct TDashState {
    int32_t LastLay = -1;
    int32_t LastTyp = -1;
    double LastX = 0;
    double LastY = 0;
    int32_t LastSeg = 0;
    double LastLen = 0;
  };
  TDashState Dash;
  // Pixels of the visible run being built (GLPolyline, GLSolid, GPolygon).
  std::vector<CanvasPoint> GPt;
  // Where each image file named in this draw was found (empty: nowhere), so
  // a block inserted a million times looks its image up once, not per insert.
  std::unordered_map<std::u16string, std::u16string> ImagePaths;

  // Places a character's cell and queues its glyph; GLAText1's result.
  int32_t TextCell(double x, double y, double h, double w, double a, int32_t Fm,
                   std::u16string_view s);
  void DrawGlyphs();
  // The size limits of runs and texts: -1 when s may be drawn, else the
  // result code (blank or tiny, too large).
  int32_t TextLimits(double h, double w, double sp, std::u16string_view s) const;
  // Draws an ellipse or arc (optionally through a block map) as a polyline
  // of at most 73 points.
  int32_t EllipsePolyline(double cx, double cy, double r, double h, double a, double sa, double da,
                          bool full, const TBlockTrans* block);
  // Clips a segment in drawing mm to the view window, with ClipLine's codes;
  // a segment with a non-finite end, given or clipped, is outside (2).
  int ClipToView(double& x1, double& y1, double& x2, double& y2) const;
  // The collapse of figures at most 2 pixels across, shared by GRBox and
  // GEllipse; true when it drew the dot or line.
  bool GThinFigure(double x1, double y1, double x2, double y2);
  void PushGPt(double px, double py);
  // Counts what the canvas is asked to paint against the draw's paint bound:
  // a stroke of this length in the current pen, or a box of this area.
  void PaintStroke(double length);
  void PaintArea(double area);
  // ResolveImagePath of fn for the drawing being drawn, looked up once a draw.
  const std::u16string& ImagePath(const std::u16string& fn);
  // Whether fn (or held) can name an image at all, before any size check.
  bool ImageNamed(const std::u16string& fn, const std::shared_ptr<const HeldImage>& held);
  CanvasImage ImageOpen(const std::u16string& fn, const std::shared_ptr<const HeldImage>& held);
};

}  // namespace quenlo
