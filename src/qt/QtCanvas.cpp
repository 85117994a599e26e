#include "qt/QtCanvas.h"

#include <QImageReader>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <QTransform>
#include <cmath>

#include "qt/FontMap.h"

namespace quenlo {

namespace {

QColor Argb(uint32_t c) { return QColor::fromRgba(c); }

bool Finite(CanvasPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

QRectF ToQ(const CanvasRect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

QTransform ToQ(const CanvasMatrix& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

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

QString ToQString(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QString ToQString(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// A one-pixel stroke along a row or column is moved to the centre of the
// pixel holding most of it; between two pixels it would show at half
// strength in both. Slanted strokes and curves keep their antialiasing.
bool OnePixel(const CanvasStroke& s, const CanvasMatrix& m) {
  return s.thickness <= 1 && m.m12 == 0 && m.m21 == 0 && m.m11 == 1 && m.m22 == 1 &&
         m.dx == std::floor(m.dx) && m.dy == std::floor(m.dy);
}

double PixelCentre(double v) { return std::floor(v) + 0.5; }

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

QtCanvas::QtCanvas(QImage& image) : image_(image) {}

QtCanvas::~QtCanvas() {
  if (painter_.isActive()) painter_.end();
}

QPainter* QtCanvas::Painter() {
  if (painter_.isActive()) return &painter_;
  if (image_.isNull() || !painter_.begin(&image_)) return nullptr;
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setTransform(ToQ(transform_));
  penMode_ = PenMode::Unknown;
  brushNone_ = false;
  fontSet_ = false;
  return &painter_;
}

bool QtCanvas::BeginScene() { return Painter() != nullptr; }

void QtCanvas::EndScene() {
  if (painter_.isActive()) painter_.end();
}

void QtCanvas::Clear(uint32_t argb) {
  if (!painter_.isActive()) {
    image_.fill(Argb(argb));
    return;
  }
  painter_.save();
  painter_.resetTransform();
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.fillRect(image_.rect(), Argb(argb));
  painter_.restore();
}

void QtCanvas::UseStroke(QPainter& p, const CanvasStroke& stroke) {
  if (penMode_ != PenMode::Stroke || !(pen_ == stroke)) {
    QPen pen(Argb(stroke.color), stroke.thickness, PenStyleOf(stroke.dash), Qt::RoundCap,
             Qt::MiterJoin);
    p.setPen(pen);
    pen_ = stroke;
    penMode_ = PenMode::Stroke;
  }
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
  p.setBrush(Argb(argb));
  brushNone_ = false;
}

void QtCanvas::UseFont(QPainter& p, const CanvasFont& font) {
  if (!fontSet_ || font.family != font_.family || font.pixelSize != font_.pixelSize ||
      font.style != font_.style) {
    QFont f;
    f.setFamilies(MapFontFamily(font.family));
    // Point size from the image's resolution keeps fractional pixel sizes.
    const int dpi = image_.logicalDpiY() > 0 ? image_.logicalDpiY() : 96;
    f.setPointSizeF(font.pixelSize > 0 ? font.pixelSize * 72.0 / dpi : 1);
    f.setBold((font.style & kFontBold) != 0);
    f.setItalic((font.style & kFontItalic) != 0);
    f.setUnderline((font.style & kFontUnderline) != 0);
    f.setStrikeOut((font.style & kFontStrikeOut) != 0);
    qfont_ = f;
    font_ = font;
    fontSet_ = true;
    p.setFont(qfont_);
  }
}

const QPointF* QtCanvas::Convert(const CanvasPoint* pts, size_t n) {
  points_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (!Finite(pts[i])) return nullptr;
    points_.emplace_back(pts[i].x, pts[i].y);
  }
  return points_.data();
}

void QtCanvas::DrawLine(CanvasPoint a, CanvasPoint b, const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr || !Finite(a) || !Finite(b)) return;
  UseStroke(*p, stroke);
  const QLineF line(a.x, a.y, b.x, b.y);
  p->drawLine(OnePixel(stroke, transform_) ? AlignedLine(line) : line);
}

void QtCanvas::DrawPolyline(const CanvasPoint* pts, size_t n, const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr || pts == nullptr || n < 2) return;
  const QPointF* q = Convert(pts, n);
  if (q == nullptr) return;
  UseStroke(*p, stroke);
  if (OnePixel(stroke, transform_)) AlignAxisPolyline();
  p->drawPolyline(points_.data(), static_cast<int>(n));
}

void QtCanvas::DrawRect(const CanvasRect& r, float rx, float ry, const CanvasStroke& stroke) {
  QPainter* p = Painter();
  if (p == nullptr) return;
  UseStroke(*p, stroke);
  if (rx > 0 && ry > 0) {
    p->drawRoundedRect(ToQ(r), rx, ry);
  } else if (OnePixel(stroke, transform_)) {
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
  p->drawPolygon(q, static_cast<int>(n), Qt::OddEvenFill);
}

void QtCanvas::DrawText(const CanvasRect& r, std::u16string_view text, const CanvasFont& font,
                        uint32_t argb) {
  QPainter* p = Painter();
  if (p == nullptr || text.empty()) return;
  UseFont(*p, font);
  if (penMode_ != PenMode::Text || textColor_ != argb) {
    p->setPen(Argb(argb));
    penMode_ = PenMode::Text;
    textColor_ = argb;
  }
  p->drawText(ToQ(r), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, ToQString(text));
}

void QtCanvas::SetTransform(const CanvasMatrix& m) {
  transform_ = m;
  if (painter_.isActive()) painter_.setTransform(ToQ(transform_));
}

void QtCanvas::MultiplyTransform(const CanvasMatrix& m) {
  SetTransform(CanvasMatrix::Compose(m, transform_));
}

void QtCanvas::AlignAxisPolyline() {
  // Only a path of rows and columns (a frame, a stair); moving one corner of
  // a slanted path would bend it.
  for (size_t i = 1; i < points_.size(); ++i) {
    if (points_[i].x() != points_[i - 1].x() && points_[i].y() != points_[i - 1].y()) return;
  }
  for (QPointF& q : points_) q = {PixelCentre(q.x()), PixelCentre(q.y())};
}

bool QtCanvas::BitmapSize(const std::u16string& path, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  QImageReader reader(ToQString(path));
  QSize size = reader.size();
  if (!size.isValid()) {
    // Some formats tell their size only by decoding.
    const QImage img = reader.read();
    size = img.size();
  }
  if (!size.isValid() || size.isEmpty()) return false;
  width = size.width();
  height = size.height();
  return true;
}

bool QtCanvas::DrawBitmap(const std::u16string& path, const CanvasRect& src, const CanvasRect& dst,
                          float opacity) {
  QPainter* p = Painter();
  if (p == nullptr) return false;
  QImageReader reader(ToQString(path));
  QImage img;
  if (!reader.read(&img) || img.isNull()) return false;
  const qreal before = p->opacity();
  p->setOpacity(opacity);
  p->drawImage(ToQ(dst), img, ToQ(src));
  p->setOpacity(before);
  return true;
}

}  // namespace quenlo
