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

bool HoldsDrawing(const TJwwData& doc) { return doc.Enthd.n1 > 0 || doc.Enthd.n2 > 0; }

}  // namespace

QImage RenderLayer(const TSlot& slot, const TViewState& view, const std::optional<uint32_t>& color,
                   LayerDrawReport* report, const std::atomic<bool>* cancel) {
  QImage image(PixelsOf(view.ScrW), PixelsOf(view.ScrH), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  // The draw's own copy: the override set here never reaches the slot.
  TDrawContext dc;
  dc.View = view;
  dc.Att = slot.Att;
  dc.TextVars = &slot.TextVars;
  dc.Cancel = cancel;
  if (color) {
    dc.Att.SetAll1Color(true, *color);
  } else {
    dc.Att.SetAll1Color(false);
  }
  {
    QtCanvas canvas(image);
    TGraph graph(canvas, dc);
    // Clearing and drawing share one scene: a painter begun once.
    if (canvas.BeginScene()) {
      graph.GCls(dc.Att.GetBackColor());
      if (HoldsDrawing(slot.Doc) && slot.JwType == kJwwDrawingType) slot.Doc.GLDrawALL(graph);
      canvas.EndScene();
    }
  }
  if (report != nullptr) *report = {dc.WorkDone, dc.WorkCut, dc.Cancelled};
  return image;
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

void PaintLayer(QPainter& p, const QRect& area, const QImage& layer, double opacity) {
  const double before = p.opacity();
  p.setOpacity(opacity);
  // The layer is one opaque surface: white and image must not both be
  // blended where the image lies, or that part would show twice as faint.
  const QRect covered = layer.isNull() ? QRect() : QRect(area.topLeft(), layer.size()) & area;
  for (const QRect& r : QRegion(area).subtracted(QRegion(covered))) p.fillRect(r, Qt::white);
  if (!covered.isEmpty()) p.drawImage(area.topLeft(), layer);
  p.setOpacity(before);
}

QImage ComposeLayers(const QImage& layer1, double opacity1, const QImage& layer2, double opacity2) {
  const QSize size = layer1.size().expandedTo(layer2.size());
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  out.fill(Qt::white);
  QPainter p(&out);
  PaintLayer(p, out.rect(), layer1, opacity1);
  PaintLayer(p, out.rect(), layer2, opacity2);
  p.end();
  return out;
}

}  // namespace quenlo
