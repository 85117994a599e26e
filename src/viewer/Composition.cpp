#include "viewer/Composition.h"

#include <QPainter>
#include <QRegion>
#include <cmath>

#include "attributes/UnitGraAtt.h"
#include "common/UnitVal.h"
#include "jww/JwwUnit.h"
#include "qt/QtCanvas.h"
#include "render/GraUnit.h"

namespace quenlo {

namespace {

constexpr int kJwwType = 3;

int PixelsOf(double v) {
  const double r = std::nearbyint(v);
  return r < 1 ? 1 : static_cast<int>(r);
}

bool HoldsDrawing(const TJwwData& doc) { return doc.Enthd.n1 > 0 || doc.Enthd.n2 > 0; }

}  // namespace

QImage RenderLayer(const TJwwData& doc, const std::optional<uint32_t>& color, int JwType) {
  QImage image(PixelsOf(ScrW), PixelsOf(ScrH), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull() || GAtt == nullptr) return image;
  {
    QtCanvas canvas(image);
    TGraph graph(canvas);
    GGra = &graph;
    // Clearing and drawing share one scene: a painter begun once.
    if (canvas.BeginScene()) {
      graph.GCls(GAtt->GetBackColor());
      if (HoldsDrawing(doc)) {
        if (color) {
          GAtt->SetAll1Color(true, *color);
        } else {
          GAtt->SetAll1Color(false);
        }
        if (JwType == kJwwType) doc.GLDrawALL();
      }
      canvas.EndScene();
    }
    GGra = nullptr;
  }
  return image;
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
