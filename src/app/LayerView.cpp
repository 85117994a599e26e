#include "app/LayerView.h"

#include <QPainter>

namespace quenlo {

LayerView::LayerView(bool backdrop, QWidget* parent) : QWidget(parent), backdrop_(backdrop) {
  setAttribute(Qt::WA_OpaquePaintEvent, backdrop);
}

void LayerView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (backdrop_) p.fillRect(rect(), Qt::white);
  p.setOpacity(opacity);
  p.fillRect(rect(), Qt::white);
  if (!image.isNull()) p.drawImage(0, 0, image);
}

}  // namespace quenlo
