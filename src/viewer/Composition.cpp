#include "viewer/Composition.h"

#include <QPainter>
#include <cmath>
#include <thread>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"
#include "paint/PaintDrawing.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"
#include "viewer/Paper.h"
#include "viewer/Session.h"

namespace quenlo {

namespace {

int PixelsOf(double v) {
  const double r = std::nearbyint(v);
  return r < 1 ? 1 : static_cast<int>(r);
}

constexpr double kMaxPlaced = 1 << 24;

int Whole(double v) { return static_cast<int>(std::lround(v)); }

// An opaque white image as large as the larger layer, painted by paint.
template <typename Paint>
QImage Composed(const QImage& layer1, const QImage& layer2, const Paint& paint) {
  QImage out(layer1.size().expandedTo(layer2.size()), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  out.fill(QColor::fromRgba(kPaperArgb));
  QPainter p(&out);
  paint(p, out.rect());
  p.end();
  return out;
}

bool HoldsDrawing(const TJwwData& doc) { return doc.Enthd.n1 > 0 || doc.Enthd.n2 > 0; }

// One draw of slot on canvas as request asks, strokes only: the draw's own
// context (the override set here never reaches the slot).
LayerDrawReport DrawSlot(QtCanvas& canvas, const TSlot& slot, const LayerRequest& request,
                         const std::atomic<bool>* cancel) {
  TDrawContext dc = DrawContextOf(slot, request.view);
  dc.Cancel = cancel;
  dc.Hairline = request.hairline;
  OntoWhitePaper(dc.Att);
  if (request.color) {
    dc.Att.SetAll1Color(true, *request.color);
  } else {
    dc.Att.SetAll1Color(false);
  }
  std::optional<THighlightDraw> highlight;
  if (request.highlight) {
    highlight.emplace(*request.highlight, request.highlightColours);
    dc.Colours = &*highlight;
  }
  TGraph graph(canvas, dc);
  if (canvas.BeginScene()) {
    if (HoldsDrawing(slot.Doc) && slot.JwType == kJwwDrawingType) PaintDrawing(slot, graph);
    canvas.EndScene();
  }
  return {dc.WorkDone, dc.PaintDone, dc.WorkCut, dc.Cancelled};
}

}  // namespace

QImage RenderLayer(const TSlot& slot, const LayerRequest& request, LayerDrawReport* report,
                   const std::atomic<bool>* cancel) {
  const TViewState& view = request.view;
  QImage image(PixelsOf(view.ScrW), PixelsOf(view.ScrH), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  // Strokes alone: the paper is laid once under both layers, so neither
  // layer veils the other.
  image.fill(Qt::transparent);
  QtCanvas canvas(image, &slot.Images);
  const LayerDrawReport r = DrawSlot(canvas, slot, request, cancel);
  if (report != nullptr) *report = r;
  return image;
}

LayerDrawReport PaintSlot(QPainter& p, const TSlot& slot, const LayerRequest& request) {
  QtCanvas canvas(p, QSize(PixelsOf(request.view.ScrW), PixelsOf(request.view.ScrH)), &slot.Images);
  return DrawSlot(canvas, slot, request, nullptr);
}

RenderedLayers RenderLayers(const TSession& session, const std::optional<uint32_t>& color1,
                            const std::optional<uint32_t>& color2) {
  RenderedLayers out;
  // Each slot reads only its own document and attribute set, and each draw
  // its own copy of the view, so the two run side by side.
  std::thread second(
      [&] { out.image[1] = RenderLayer(session.Slot(2), session.View, color2, &out.report[1]); });
  out.image[0] = RenderLayer(session.Slot(1), session.View, color1, &out.report[0]);
  second.join();
  return out;
}

QTransform LayerPlacement(const TViewState& drawnFor, const TViewState& now) {
  // Both map drawing mm to pixels as GLTransPt does; chaining the inverse of
  // one with the other leaves a scale and a move.
  const double k = now.WinScale / drawnFor.WinScale;
  const double dx = (drawnFor.WinXmin - now.WinXmin) * now.WinScale;
  const double dy = now.ScrH - drawnFor.ScrH * k - (drawnFor.WinYmin - now.WinYmin) * now.WinScale;
  if (!std::isfinite(k) || !std::isfinite(dx) || !std::isfinite(dy)) return QTransform();
  return QTransform(k, 0, 0, k, dx, dy);
}

void PaintLayer(QPainter& p, const QRect& area, const QImage& layer, double opacity,
                const QTransform& place) {
  const QRectF r = place.mapRect(QRectF(QPointF(0, 0), QSizeF(layer.size())));
  // A preview scaled beyond any screen leaves the paper bare until its redraw.
  const bool placeable = !layer.isNull() && std::fabs(r.left()) < kMaxPlaced &&
                         std::fabs(r.top()) < kMaxPlaced && r.width() < kMaxPlaced &&
                         r.height() < kMaxPlaced;
  if (!placeable) return;
  // Whole pixels: an unmoved image lands on the pixels it was drawn for.
  const QPoint topLeft(Whole(r.left()), Whole(r.top()));
  QRect target(topLeft, QPoint(Whole(r.right()) - 1, Whole(r.bottom()) - 1));
  target.translate(area.topLeft());
  if ((target & area).isEmpty()) return;
  const double before = p.opacity();
  p.setOpacity(opacity);
  if (target.size() == layer.size()) {
    p.drawImage(target.topLeft(), layer);
  } else {
    p.drawImage(target, layer);
  }
  p.setOpacity(before);
}

QImage ComposeLayers(const QImage& layer1, double opacity1, const QImage& layer2, double opacity2) {
  return Composed(layer1, layer2, [&](QPainter& p, const QRect& area) {
    PaintLayer(p, area, layer1, opacity1);
    PaintLayer(p, area, layer2, opacity2);
  });
}

void PaintHighlight(QPainter& p, const QRect& area, const QImage& layer1, const QImage& layer2,
                    const QTransform& place1, const QTransform& place2) {
  const QPainter::CompositionMode before = p.compositionMode();
  PaintLayer(p, area, layer1, 1, place1);
  // Where layer 2 is white (or does not reach) layer 1 shows as it is.
  p.setCompositionMode(QPainter::CompositionMode_Darken);
  PaintLayer(p, area, layer2, 1, place2);
  p.setCompositionMode(before);
}

QImage ComposeHighlight(const QImage& layer1, const QImage& layer2) {
  return Composed(layer1, layer2,
                  [&](QPainter& p, const QRect& area) { PaintHighlight(p, area, layer1, layer2); });
}

}  // namespace quenlo
