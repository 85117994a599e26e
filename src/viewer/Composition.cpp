#include "viewer/Composition.h"

#include <QPainter>
#include <QRegion>
#include <cmath>
#include <thread>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"
#include "viewer/Session.h"

namespace quenlo {

namespace {

int PixelsOf(double v) {
  const double r = std::nearbyint(v);
  return r < 1 ? 1 : static_cast<int>(r);
}

constexpr double kMaxPlaced = 1 << 24;
constexpr uint32_t kWhite = 0xFFFFFFFF;

int Whole(double v) { return static_cast<int>(std::lround(v)); }

// An opaque white image as large as the larger layer, painted by paint.
template <typename Paint>
QImage Composed(const QImage& layer1, const QImage& layer2, const Paint& paint) {
  QImage out(layer1.size().expandedTo(layer2.size()), QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  out.fill(Qt::white);
  QPainter p(&out);
  paint(p, out.rect());
  p.end();
  return out;
}

bool HoldsDrawing(const TJwwData& doc) { return doc.Enthd.n1 > 0 || doc.Enthd.n2 > 0; }

// One draw of slot on canvas as request asks: the draw's own context (the
// override set here never reaches the slot), its background unless
// `background` is false, then the drawing.
LayerDrawReport DrawSlot(QtCanvas& canvas, const TSlot& slot, const LayerRequest& request,
                         const std::atomic<bool>* cancel, bool background) {
  TDrawContext dc = DrawContextOf(slot, request.view);
  dc.Cancel = cancel;
  dc.Hairline = request.hairline;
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
  // Clearing and drawing share one scene: a painter begun once.
  if (canvas.BeginScene()) {
    if (background) graph.GCls(highlight ? kWhite : dc.Att.GetBackColor());
    if (HoldsDrawing(slot.Doc) && slot.JwType == kJwwDrawingType) slot.Doc.GLDrawALL(graph);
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
  QtCanvas canvas(image, &slot.Images);
  const LayerDrawReport r = DrawSlot(canvas, slot, request, cancel, true);
  if (report != nullptr) *report = r;
  return image;
}

LayerDrawReport PaintSlot(QPainter& p, const TSlot& slot, const LayerRequest& request,
                          bool background) {
  QtCanvas canvas(p, QSize(PixelsOf(request.view.ScrW), PixelsOf(request.view.ScrH)), &slot.Images);
  return DrawSlot(canvas, slot, request, nullptr, background);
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
  const double before = p.opacity();
  p.setOpacity(opacity);
  // The layer is one opaque surface: white and image must not both be
  // blended where the image lies, or that part would show twice as faint.
  // The image goes to whole pixels, so the two meet without a seam.
  QRect target;
  const QRectF r = place.mapRect(QRectF(QPointF(0, 0), QSizeF(layer.size())));
  // A preview scaled beyond any screen shows as white until its redraw.
  const bool placeable = !layer.isNull() && std::fabs(r.left()) < kMaxPlaced &&
                         std::fabs(r.top()) < kMaxPlaced && r.width() < kMaxPlaced &&
                         r.height() < kMaxPlaced;
  if (placeable) {
    const QPoint topLeft(Whole(r.left()), Whole(r.top()));
    target = QRect(topLeft, QPoint(Whole(r.right()) - 1, Whole(r.bottom()) - 1));
    target.translate(area.topLeft());
  }
  const QRect covered = target & area;
  for (const QRect& r : QRegion(area).subtracted(QRegion(covered))) p.fillRect(r, Qt::white);
  if (!covered.isEmpty()) {
    if (target.size() == layer.size()) {
      p.drawImage(target.topLeft(), layer);
    } else {
      p.drawImage(target, layer);
    }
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
