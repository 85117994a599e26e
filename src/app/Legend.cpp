#include "app/Legend.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quenlo {

namespace {
constexpr int kPad = 6;
constexpr int kSwatch = 12;
}  // namespace

Legend::Legend(QWidget* area, QWidget* parent) : QWidget(parent), area_(area) {
  setObjectName(QStringLiteral("Legend"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void Legend::SetEntries(QVector<Entry> entries) {
  entries_ = std::move(entries);
  setVisible(!entries_.isEmpty());
  Place();
  update();
}

QSize Legend::Needed() const {
  const QFontMetrics fm(font());
  int w = 0;
  for (const Entry& e : entries_) w = std::max(w, fm.horizontalAdvance(e.text));
  const int line = std::max(fm.height(), kSwatch) + 2;
  return {w + kSwatch + 3 * kPad, static_cast<int>(entries_.size()) * line + 2 * kPad};
}

void Legend::Place() {
  const QSize s = Needed();
  const QRect area = area_->geometry();
  setGeometry(area.right() - s.width() - kPad + 1, area.bottom() - s.height() - kPad + 1, s.width(),
              s.height());
  raise();
}

void Legend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(160, 160, 160));
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFontMetrics fm(font());
  const int line = std::max(fm.height(), kSwatch) + 2;
  int y = kPad;
  for (const Entry& e : entries_) {
    const QRect swatch(kPad, y + (line - kSwatch) / 2, kSwatch, kSwatch);
    if (e.color.isValid()) {
      p.fillRect(swatch, e.color);
    } else {
      // The drawing's own colours: a split swatch.
      p.fillRect(swatch.adjusted(0, 0, -kSwatch / 2, 0), Qt::black);
      p.fillRect(swatch.adjusted(kSwatch / 2, 0, 0, 0), QColor(0, 160, 0));
    }
    p.setPen(e.shown ? Qt::black : QColor(170, 170, 170));
    p.drawText(QRect(2 * kPad + kSwatch, y, width(), line), Qt::AlignVCenter, e.text);
    y += line;
  }
}

}  // namespace quenlo
