/*
 * Sizes and paints a small translucent box holding lines of colour chips, over the bottom-right
 * corner of another widget. SetEntries keeps the full key but only the non-empty lines, and the
 * box is visible only while it is wanted and a line remains. Needed measures the widest line and
 * the number of lines; Place clamps that to the area less its margins.
 */
#include "app/Legend.h"

#include <QPainter>
#include <algorithm>

namespace quenlo {

namespace {

constexpr int kPad = 4;     // inside the box
constexpr int kGap = 10;    // between chips
constexpr int kMargin = 6;  // from the area's corner

// The swatch square is a little shorter than the text's ascent.
int SwatchSide(const QFontMetrics& m) { return m.ascent() - 2; }

int ChipWidth(const QFontMetrics& m, const Legend::Chip& c) {
  // A valid colour adds the swatch and a 4-pixel gap before the text.
  const int swatch = c.color.isValid() ? SwatchSide(m) + 4 : 0;
  return swatch + m.horizontalAdvance(c.text);
}

int LineWidth(const QFontMetrics& m, const Legend::Line& line) {
  int w = 0;
  // Gaps come only between chips: chips 30 and 40 wide give 30 + 10 + 40 = 80.
  for (const Legend::Chip& c : line) w += (w > 0 ? kGap : 0) + ChipWidth(m, c);
  return w;
}

}  // namespace

Legend::Legend(QWidget* area, QWidget* parent) : QWidget(parent), area_(area) {
  setObjectName(QStringLiteral("Legend"));
  // Clicks pass through to the drawing below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  setFont(small);
  hide();
}

void Legend::SetEntries(QVector<Entry> entries, QVector<Line> lines) {
  entries_ = std::move(entries);
  lines_ = std::move(lines);
  // Dropping empty lines keeps blank rows out of Needed's height.
  lines_.removeIf([](const Line& l) { return l.isEmpty(); });
  setVisible(wanted_ && !lines_.isEmpty());
  Place();
  update();
}

void Legend::SetWanted(bool wanted) {
  wanted_ = wanted;
  setVisible(wanted_ && !lines_.isEmpty());
}

QSize Legend::Needed() const {
  const QFontMetrics m(font());
  int w = 0;
  for (const Line& line : lines_) w = std::max(w, LineWidth(m, line));
  return {w + 2 * kPad, static_cast<int>(lines_.size()) * m.height() + 2 * kPad};
}

void Legend::Place() {
  const QRect a = area_->geometry();
  const QSize s = Needed().boundedTo(a.size() - QSize(2 * kMargin, 2 * kMargin));
  // right() is x + width - 1, hence the + 1: the box ends exactly kMargin pixels inside the area's
  // right and bottom edges.
  setGeometry(QRect(a.right() - kMargin - s.width() + 1, a.bottom() - kMargin - s.height() + 1,
                    s.width(), s.height()));
  // Keeps the box above its sibling area in the stacking order.
  raise();
}

void Legend::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(0, 0, 0, 60));
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFontMetrics m(font());
  const int side = SwatchSide(m);
  int y = kPad;
  for (const Line& line : lines_) {
    int x = kPad;
    for (const Chip& c : line) {
      const QColor ink = c.shown ? QColor(0x20, 0x20, 0x20) : QColor(0xA0, 0xA0, 0xA0);
      if (c.color.isValid()) {
        QColor fill = c.color;
        if (!c.shown) fill.setAlpha(80);
        // The swatch is centred vertically in the line.
        p.fillRect(x, y + (m.height() - side) / 2, side, side, fill);
        x += side + 4;
      }
      p.setPen(ink);
      p.drawText(x, y + m.ascent(), c.text);
      x += m.horizontalAdvance(c.text) + kGap;
    }
    y += m.height();
  }
}

}  // namespace quenlo
