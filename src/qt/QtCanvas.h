#pragma once

// The Canvas on a QPainter over a QImage: antialiased strokes with round caps
// and mitre joins, text through the font map, image files through
// QImageReader. The painter starts with BeginScene (or the first drawing
// call) and ends with EndScene or destruction; Clear works either way.
// ARGB32_Premultiplied images draw fastest.

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QSize>
#include <QTransform>
#include <memory>
#include <vector>

#include "qt/QtGlyphCache.h"
#include "qt/QtImageCache.h"
#include "render/Canvas.h"

namespace quenlo {

class QtCanvas final : public Canvas {
 public:
  // image is not owned and must outlive the canvas; so must images, the
  // document's decoded image files (nullptr: a cache of this canvas alone).
  explicit QtCanvas(QImage& image, QtImageCache* images = nullptr);
  // Over a painter already begun on any device (a PDF or SVG writer) whose
  // drawing area is size in device units; the painter is not ended here
  // and gets its state back at EndScene.
  QtCanvas(QPainter& painter, QSize size, QtImageCache* images = nullptr);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  // Lines of one pen in a row go to the painter in one call (the default);
  // off, each goes alone, as the plain form a test compares against.
  void SetLineBatch(bool on) { lineBatch_ = on; }

  int32_t Width() const override { return size_.width(); }
  int32_t Height() const override { return size_.height(); }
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
  CanvasTextMetrics MeasureText(std::u16string_view text, const CanvasFont& font) override;
  void DrawGlyphRun(const CanvasGlyph* glyphs, size_t n, const CanvasFont& font,
                    uint32_t argb) override;
  CanvasMatrix Transform() const override { return transform_; }
  void SetTransform(const CanvasMatrix& m) override;
  void MultiplyTransform(const CanvasMatrix& m) override;
  void SaveTransform() override;
  void RestoreTransform() override;
  CanvasImage OpenImage(const std::u16string& path) override;
  CanvasImage OpenHeldImage(const std::shared_ptr<const HeldImage>& image) override;
  bool DrawImage(const CanvasImage& img, const CanvasRect& src, const CanvasRect& dst,
                 float opacity) override;

 private:
  CanvasImage Opened(std::shared_ptr<const QImage> img);
  // The active painter, begun on first use, with the gathered lines drawn;
  // nullptr when the image cannot be painted on (null image).
  QPainter* Painter();
  // The same, leaving gathered lines for more of the same pen.
  QPainter* LinePainter();
  void FlushLines();
  void UseStroke(QPainter& p, const CanvasStroke& stroke);
  void UseFill(QPainter& p, uint32_t argb);
  void UseFont(QPainter& p, const CanvasFont& font);
  void UseTextColor(QPainter& p, uint32_t argb);
  int Dpi() const;
  // Draws the glyphs gathered in runGlyphs_ / runPositions_ (all of one raw
  // font) under linear part m, then empties them.
  void FlushGlyphs(QPainter& p, const QRawFont& raw, const CanvasMatrix& m);
  // One character through QPainter's own text path (its font fallback).
  void DrawGlyphText(QPainter& p, const CanvasGlyph& g, const CanvasFont& font);
  // Our transform over the painter's own: what the painter is set to.
  QTransform Placed() const;
  // The points as Qt's; nullptr when one is not finite (nothing is drawn).
  const QPointF* Convert(const CanvasPoint* pts, size_t n);
  // Puts a converted one-pixel path of rows and columns on pixel centres.
  void AlignAxisPolyline();

  QImage* image_ = nullptr;      // null over an outside painter
  QPainter* outside_ = nullptr;  // that painter
  bool outsideBegun_ = false;
  QTransform base_;  // the outside painter's own transform, under ours
  QSize size_;
  QPainter painter_;
  CanvasMatrix transform_;
  // What the painter holds now, so repeated strokes skip setPen / setBrush.
  enum class PenMode { Unknown, Stroke, None, Text } penMode_ = PenMode::Unknown;
  CanvasStroke pen_;
  uint32_t textColor_ = 0;
  bool brushNone_ = false;
  bool fontSet_ = false;
  CanvasFont font_;
  std::vector<QPointF> points_;
  static constexpr size_t kLineBatch = 1024;
  std::vector<QLineF> lines_;  // gathered lines of pen_, not yet drawn
  bool lineBatch_ = true;
  std::vector<CanvasMatrix> saved_;
  QtGlyphCache glyphCache_;
  QVector<quint32> runGlyphs_;
  QVector<QPointF> runPositions_;
  std::unique_ptr<QtImageCache> ownImages_;
  QtImageCache* images_;
  std::vector<std::shared_ptr<const QImage>> opened_;  // image ids index this
};

}  // namespace quenlo
