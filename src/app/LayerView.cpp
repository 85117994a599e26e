/*
 * Paints one layer: white paper when it is the backdrop, then either the highlight of both layers
 * or its own image at its opacity, then the over callback.
 */
#include "app/LayerView.h"

#include <QPainter>

#include "viewer/Composition.h"

namespace quenlo {

LayerView::LayerView(bool backdrop, QWidget* parent) : QWidget(parent), backdrop_(backdrop) {
  // Only the backdrop fills every pixel, so only it tells Qt that its paint is opaque.
  setAttribute(Qt::WA_OpaquePaintEvent, backdrop);
}

void LayerView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (backdrop_) p.fillRect(rect(), Qt::white);
  if (other != nullptr) {
    // A side that is not shown passes an empty image, so only the other's pixels are drawn.
    PaintHighlight(p, rect(), shown ? image : QImage(), other->shown ? other->image : QImage(),
                   place, other->place);
  } else if (shown && !quiet) {
    PaintLayer(p, rect(), image, opacity, place);
  }
  if (over) over(p);
}

}  // namespace quenlo
