#include "app/Legend.h"

namespace quenlo {

Legend::Legend(QWidget* area, QWidget* parent) : QWidget(parent), area_(area) {
  setObjectName(QStringLiteral("Legend"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFont(ViewKeyFont(font()));  // as an exported picture has it
  hide();
}

void Legend::SetEntries(QVector<Entry> entries) {
  entries_ = std::move(entries);
  setVisible(!entries_.isEmpty());
  Place();
  update();
}

void Legend::Place() {
  setGeometry(ViewKeyCorner(area_->geometry(), ViewKeySize(entries_, font())));
  raise();
}

void Legend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintViewKey(p, rect(), entries_, font());
}

}  // namespace quenlo
