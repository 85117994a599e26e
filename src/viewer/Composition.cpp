#include "viewer/Composition.h"

#include <QPainter>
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

QImage ComposeLayers(const QImage& layer1, double opacity1, const QImage& layer2, double opacity2) {
  const QSize size = layer1.size().expandedTo(layer2.size());
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  if (out.isNull()) return out;
  out.fill(Qt::white);
  QPainter p(&out);
  p.setOpacity(opacity1);
  p.drawImage(0, 0, layer1);
  p.setOpacity(opacity2);
  p.drawImage(0, 0, layer2);
  p.end();
  return out;
}

}  // namespace quenlo
