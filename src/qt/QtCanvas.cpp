/*
 * Implements the Canvas interface by drawing through a QPainter, either one the canvas begins on
 * its own QImage or an outside painter already begun on another device. Each drawing call obtains
 * the painter through Painter() or LinePainter(), which begin it lazily, set the canvas transform
 * over the painter's own and forget the cached pen, brush and font. DrawLine gathers lines of one
 * stroke in lines_; any other drawing call, a transform change or EndScene draws them first, so
 * drawing order is kept. The Use* helpers remember what the painter holds so repeated strokes,
 * fills, fonts and colours skip resetting it.
 */
#include "qt/QtCanvas.h"

#include <QImageReader>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>
#include <cmath>

#include "qt/QtConvert.h"

namespace quenlo {

namespace {

// A point with NaN or infinity makes the caller skip the whole shape.
bool Finite(CanvasPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Solid, and any value not listed below, falls through to a solid line.
Qt::PenStyle PenStyleOf(DashStyle d) {
  switch (d) {
    case DashStyle::Dash:
      return Qt::DashLine;
    case DashStyle::Dot:
      return Qt::DotLine;
    case DashStyle::DashDot:
      return Qt::DashDotLine;
    case DashStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case DashStyle::Solid:
      break;
  }
  return Qt::SolidLine;
}

// A one-pixel stroke along a row or column is moved to the centre of the
// pixel holding most of it; between two pixels it would show at half
// strength in both. Slanted strokes and curves keep their antialiasing.
bool OnePixel(const CanvasStroke& s, const CanvasMatrix& m) {
  // Only a canvas with no scale or rotation and a whole-pixel translation qualifies, since only
  // then does a canvas pixel centre land on a device pixel centre. Example: thickness 1 with
  // identity and dx 3 passes; dx 2.5 fails.
  return s.thickness <= 1 && m.m12 == 0 && m.m21 == 0 && m.m11 == 1 && m.m22 == 1 &&
         m.dx == std::floor(m.dx) && m.dy == std::floor(m.dy);
}

// Example: 3.0 and 3.7 both give 3.5; -0.2 gives -0.5.
double PixelCentre(double v) { return std::floor(v) + 0.5; }

// Only the coordinate across a horizontal or vertical line moves; a slanted line comes back
// unchanged. Example: (0,2)-(10,2) becomes (0,2.5)-(10,2.5).
QLineF AlignedLine(QLineF l) {
  if (l.y1() == l.y2()) {
    const double y = PixelCentre(l.y1());
    l.setP1({l.x1(), y});
    l.setP2({l.x2(), y});
  } else if (l.x1() == l.x2()) {
    const double x = PixelCentre(l.x1());
    l.setP1({x, l.y1()});
    l.setP2({x, l.y2()});
  }
  return l;
}

}  // namespace

// With no cache given, ownImages_ creates and keeps one and images_ points at it; this relies on
// ownImages_ being declared before images_.
QtCanvas::QtCanvas(QImage& image, QtImageCache* images)
    : image_(&image),
      size_(image.size()),
      ownImages_(images == nullptr ? std::make_unique<QtImageCache>() : nullptr),
      images_(images != nullptr ? images : ownImages_.get()) {}

// image_ stays null here, and outside_ being set selects the outside-painter branches throughout.
QtCanvas::QtCanvas(QPainter& painter, QSize size, QtImageCache* images)
    : outside_(&painter),
      size_(size),
      ownImages_(images == nullptr ? std::make_unique<QtImageCache>() : nullptr),
      images_(images != nullptr ? images : ownImages_.get()) {}

// Draws any gathered lines and gives an outside painter its saved state back.
QtCanvas::~QtCanvas() { EndScene(); }

// Gathered lines are drawn first so the shape drawn next lands on top of them.
QPainter* QtCanvas::Painter() {
  FlushLines();
  return LinePainter();
}

QPainter* QtCanvas::LinePainter() {
  QPainter* p = outside_ != nullptr ? outside_ : &painter_;
  // Already begun means, for an outside painter, that its state was saved here, and for the own
  // painter that it is active.
  if (outside_ != nullptr ? outsideBegun_ : painter_.isActive()) return p;
  if (outside_ != nullptr) {
    // An outside painter its owner has not begun cannot be drawn on; otherwise its state is saved
    // once so EndScene can restore it.
    if (!outside_->isActive()) return nullptr;
    outside_->save();
    outsideBegun_ = true;
  } else if (image_->isNull() || !painter_.begin(image_)) {
    return nullptr;
  }
  p->setRenderHint(QPainter::Antialiasing, true);
  p->setRenderHint(QPainter::TextAntialiasing, true);
  p->setRenderHint(QPainter::SmoothPixmapTransform, true);
  // base_ is the painter's transform as found, read before ours is set, so Placed() composes over
  // it.
  base_ = p->transform();
  p->setTransform(Placed());
  // The painter may hold any pen, brush or font now, so the caches are marked unknown and the next
  // Use* call sets them.
  penMode_ = PenMode::Unknown;
  brushNone_ = false;
  fontSet_ = false;
  return p;
}

// Ours is applied first, then base_: a point maps through transform_ and then through the device's
// own transform.
QTransform QtCanvas::Placed() const { return ToQ(transform_) * base_; }

bool QtCanvas::BeginScene() { return Painter() != nullptr; }

void QtCanvas::EndScene() {
  FlushLines();
  if (outsideBegun_) {
    outside_->restore();
    outsideBegun_ = false;
  }
  // Ending the own painter completes the image; the next drawing call begins it again through
  // LinePainter.
  if (painter_.isActive()) painter_.end();
}

void QtCanvas::FlushLines() {
  // The lines are drawn with the pen the painter holds, which is pen_, because a stroke change in
  // DrawLine flushes before UseStroke runs.
  if (lines_.empty()) return;
  QPainter& p = outside_ != nullptr ? *outside_ : painter_;
  p.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  lines_.clear();
}

void QtCanvas::Clear(uint32_t argb) {
  FlushLines();
  // With no scene on an image, the pixels are filled directly without a painter.
  if (outside_ == nullptr && !painter_.isActive()) {
    image_->fill(Argb(argb));
    return;
  }
  QPainter* p = Painter();
  if (p == nullptr) return;
  p->save();
  // base_ alone maps the whole device area, leaving the canvas transform out.
  p->setTransform(base_);
  // A vector device has no pixels to replace: the colour is laid over.
  if (outside_ == nullptr) p->setCompositionMode(QPainter::CompositionMode_Source);
  p->fillRect(QRect(QPoint(0, 0), size_), Argb(argb));
  p->restore();
}

void QtCanvas::UseStroke(QPainter& p, const CanvasStroke& stroke) {
  // If a fill or text call has changed penMode_, the pen is rebuilt even for the same stroke.
  if (penMode_ != PenMode::Stroke || !(pen_ == stroke)) {
    QPen pen(Argb(stroke.color), stroke.thickness, PenStyleOf(stroke.dash), Qt::RoundCap,
             Qt::MiterJoin);
    p.setPen(pen);
    pen_ = stroke;
    penMode_ = PenMode::Stroke;
  }
  // Without clearing the brush, rectangles and ellipses would come out filled.
  if (!brushNone_) {
    p.setBrush(Qt::NoBrush);
    brushNone_ = true;
  }
}

void QtCanvas::UseFill(QPainter& p, uint32_t argb) {
  if (penMode_ != PenMode::None) {
    p.setPen(Qt::NoPen);
    penMode_ = PenMode::None;
  }
  // The fill colour is not remembered, so the brush is set on every fill.
  p.setBrush(Argb(argb));
  brushNone_ = false;
}

int QtCanvas::Dpi() const {
  const QPaintDevice* d = outside_ != nullptr ? outside_->device() : image_;
  // Falls back to 96 when there is no device or it reports no positive DPI.
  return d != nullptr && d->logicalDpiY() > 0 ? d->logicalDpiY() : 96;
}

void QtCanvas::UseFont(QPainter& p, const CanvasFont& font) {
  if (!fontSet_ || !(font == font_)) {
    p.setFont(glyphCache_.FaceOf(font, Dpi()).font);
    font_ = font;
    fontSet_ = true;
  }
}

void QtCanvas::UseTextColor(QPainter& p, uint32_t argb) {
  if (penMode_ != PenMode::Text || textColor_ != argb) {
    p.setPen(Argb(argb));
    penMode_ = PenMode::Text;
    textColor_ = argb;
  }
}

// points_ is reused, so the returned pointer holds only until the next Convert; on a non-finite
// point the vector is left partly filled.
const QPointF* QtCanvas::Convert(const CanvasPoint* pts, size_t n) {
  points_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (!Finite(pts[i])) return nullptr;
    points_.emplace_back(pts[i].x, pts[i].y);
  }
  return points_.data();
}

// Lines of one pen in a row are gathered and handed to the painter in one
// call when the pen changes or anything else is drawn.
void QtCanvas::DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) {
  if (!Finite(a) || !Finite(b)) return;
  // A different stroke, or a full batch of kLineBatch lines, is drawn before this line joins; pen_
  // still holds the previous stroke here because UseStroke runs afterwards.
  if (!lines_.empty() && (!(pen_ == stroke) || lines_.size() >= kLineBatch)) FlushLines();
  // LinePainter, not Painter, so the gathered lines stay pending.
  QPainter* p = LinePainter();
  if (p == nullptr) return;
  UseStroke(*p, stroke);
  const QLineF line(a.x, a.y, b.x, b.y);
  lines_.push_back(OnePixel(stroke, transform_) ? AlignedLine(line) : line);
  if (!lineBatch_) FlushLines();
}

void QtCanvas::DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr || pts == nullptr || n < 2) return;
  const QPointF* q = Convert(pts, n);
  if (q == nullptr) return;
  UseStroke(*p, stroke);
  // AlignAxisPolyline edits points_ in place, which is why points_ rather than q is drawn next.
  if (OnePixel(stroke, transform_)) AlignAxisPolyline();
  p->drawPolyline(points_.data(), static_cast<int>(n));
}

void QtCanvas::DrawRect(const CanvasRect& r, float rx, float ry, const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr) return;
  UseStroke(*p, stroke);
  // Rounded corners are drawn unaligned, and only when both radii are positive.
  if (rx > 0 && ry > 0) {
    p->drawRoundedRect(ToQ(r), rx, ry);
  } else if (OnePixel(stroke, transform_)) {
    // Each edge moves to its pixel's centre; for example, left 2 and right 10 become 2.5 and 10.5.
    p->drawRect(QRectF(QPointF(PixelCentre(r.left), PixelCentre(r.top)),
                       QPointF(PixelCentre(r.right), PixelCentre(r.bottom))));
  } else {
    p->drawRect(ToQ(r));
  }
}

void QtCanvas::DrawEllipse(const CanvasRect& r, const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr) return;
  UseStroke(*p, stroke);
  p->drawEllipse(ToQ(r));
}

void QtCanvas::DrawArc(CanvasPoint c, float rx, float ry, float startDeg, float sweepDeg,
                       const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr) return;
  UseStroke(*p, stroke);
  // Qt counts angles counter-clockwise on the screen; ours run the other way.
  const QRectF box(c.x - rx, c.y - ry, 2.0 * rx, 2.0 * ry);
  QPainterPath path;
  // Example: start 30 and sweep 90 become Qt's -30 and -90, the same arc. arcMoveTo first puts the
  // path at the arc's start, so no line is drawn to it from the origin.
  path.arcMoveTo(box, -startDeg);
  path.arcTo(box, -startDeg, -sweepDeg);
  p->drawPath(path);
}

void QtCanvas::FillPolygon(const CanvasPoint* pts, size_t n, uint32_t argb) {
  QPainter* p = Painter();
  if (p == nullptr || pts == nullptr || n < 3) return;
  const QPointF* q = Convert(pts, n);
  if (q == nullptr) return;
  UseFill(*p, argb);
  // With odd-even filling, the middle of a self-crossing star is left empty.
  p->drawPolygon(q, static_cast<int>(n), Qt::OddEvenFill);
}

void QtCanvas::DrawText(const CanvasRect& r, std::u16string_view text, const CanvasFont& font,
                        uint32_t argb) {
  QPainter* p = Painter();
  // Without a GUI application, text is skipped; see FontsAvailable.
  if (p == nullptr || text.empty() || !FontsAvailable()) return;
  UseFont(*p, font);
  UseTextColor(*p, argb);
  // TextDontClip lets text wider than r spill past it, still centred.
  p->drawText(ToQ(r), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, ToQString(text));
}

void QtCanvas::SetTransform(const CanvasMatrix& m) {
  FlushLines();
  transform_ = m;
  // A painter that has not begun is left alone; LinePainter sets Placed() when it begins.
  if (outsideBegun_) outside_->setTransform(Placed());
  if (painter_.isActive()) painter_.setTransform(Placed());
}

void QtCanvas::MultiplyTransform(const CanvasMatrix& m) {
  SetTransform(CanvasMatrix::Compose(m, transform_));
}

void QtCanvas::AlignAxisPolyline() {
  // Only a path of rows and columns (a frame, a stair); moving one corner of
  // a slanted path would bend it.
  for (size_t i = 1; i < points_.size(); ++i) {
    // A segment that changes both x and y is slanted, and one such segment leaves every point
    // unmoved.
    if (points_[i].x() != points_[i - 1].x() && points_[i].y() != points_[i - 1].y()) return;
  }
  // Example: (0,0),(10,0),(10,5) become (0.5,0.5),(10.5,0.5),(10.5,5.5).
  for (QPointF& q : points_) q = {PixelCentre(q.x()), PixelCentre(q.y())};
}

void QtCanvas::SaveTransform() { saved_.push_back(transform_); }

void QtCanvas::RestoreTransform() {
  if (saved_.empty()) return;
  // SetTransform draws gathered lines before the saved transform replaces the current one.
  SetTransform(saved_.back());
  saved_.pop_back();
}

CanvasImage QtCanvas::OpenImage(const std::u16string& path) { return Opened(images_->Get(path)); }

CanvasImage QtCanvas::OpenHeldImage(const std::shared_ptr<const HeldImage>& image) {
  return Opened(image != nullptr ? DecodedImage(*image) : nullptr);
}

CanvasImage QtCanvas::Opened(std::shared_ptr<const QImage> img) {
  if (!img || img->isNull()) return {};
  // Each successful open appends, even for an image opened before; the id is the new entry's
  // index, so the first is 0.
  opened_.push_back(img);
  return {static_cast<int32_t>(opened_.size() - 1), img->width(), img->height()};
}

bool QtCanvas::DrawImage(const CanvasImage& img, const CanvasRect& src, const CanvasRect& dst,
                         float opacity) {
  QPainter* p = Painter();
  // An id that is negative or past opened_ is rejected without drawing.
  if (p == nullptr || img.id < 0 || static_cast<size_t>(img.id) >= opened_.size()) return false;
  const qreal before = p->opacity();
  p->setOpacity(opacity);
  p->drawImage(ToQ(dst), *opened_[static_cast<size_t>(img.id)], ToQ(src));
  // Opacity is put back so later images and shapes are not faded.
  p->setOpacity(before);
  return true;
}

}  // namespace quenlo
