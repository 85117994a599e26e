/*
 * Measures and paints the key box in the bottom-right corner of the drawing area. ViewKeySize
 * sizes the box from the widest entry and one line per entry. PaintViewKey draws the box and its
 * entries in that same layout, and PaintViewKeyInCorner connects the two using a 12-pixel regular
 * font derived from the painter's. Sizing and painting must use the same font, or the text no
 * longer fits its box.
 */
#include "viewer/ViewKey.h"

#include <QFontMetrics>
#include <algorithm>

#include "qt/QtConvert.h"

namespace quenlo {

namespace {
constexpr int kPad = 6;
constexpr int kSwatch = 12;
constexpr int kKeyFontPixels = 12;

// A line is at least a swatch high, plus 2: a font height of 15 gives 17, a height of 10 gives 14.
int LineHeight(const QFontMetrics& fm) { return std::max(fm.height(), kSwatch) + 2; }
}  // namespace

QFont ViewKeyFont(QFont base) {
  base.setPixelSize(kKeyFontPixels);
  base.setBold(false);
  return base;
}

QSize ViewKeySize(const ViewKey& key, const QFont& font) {
  const QFontMetrics fm(font);
  int w = 0;
  for (const ViewKeyEntry& e : key) {
    w = std::max(w, fm.horizontalAdvance(e.text) + (e.swatch ? kSwatch + kPad : 0));
  }
  // Three entries with 17-pixel lines give a height of 51 + 12 = 63.
  return {w + 2 * kPad, static_cast<int>(key.size()) * LineHeight(fm) + 2 * kPad};
}

void PaintViewKey(QPainter& p, const QRect& box, const ViewKey& key, const QFont& font) {
  p.save();
  p.setFont(font);
  p.setPen(QColor(160, 160, 160));
  p.setBrush(QColor(255, 255, 255, 230));
  // Shrunk by one pixel so the outline stays inside box, whose right() and bottom() are inclusive.
  p.drawRect(box.adjusted(0, 0, -1, -1));
  const QFontMetrics fm(font);
  const int line = LineHeight(fm);
  int y = box.top() + kPad;
  for (const ViewKeyEntry& e : key) {
    int x = box.left() + kPad;
    if (e.swatch) {
      // The swatch is centred in its line: a 17-pixel line puts it 2 pixels down.
      const QRect swatch(x, y + (line - kSwatch) / 2, kSwatch, kSwatch);
      if (e.color.isValid()) {
        p.fillRect(swatch, e.color);
      } else {
        // The drawing's own colours: a split swatch.
        p.fillRect(swatch.adjusted(0, 0, -kSwatch / 2, 0), Qt::black);
        p.fillRect(swatch.adjusted(kSwatch / 2, 0, 0, 0), QColor(0, 160, 0));
      }
      x += kSwatch + kPad;
    }
    p.setPen(e.shown ? Qt::black : QColor(170, 170, 170));
    p.drawText(QRect(x, y, box.right() - x, line), Qt::AlignVCenter, e.text);
    y += line;
  }
  p.restore();
}

QRect ViewKeyCorner(const QRect& area, QSize s) {
  // QRect's right() is left + width - 1, hence the +1. In an 800-wide area (right 799) a 100-wide
  // key starts at 694 and ends at 793, leaving 6 pixels clear.
  return QRect(QPoint(area.right() - s.width() - kPad + 1, area.bottom() - s.height() - kPad + 1),
               s);
}

void PaintViewKeyInCorner(QPainter& p, const QRect& area, const ViewKey& key) {
  // Texts need fonts, which need the GUI application.
  if (key.isEmpty() || !FontsAvailable()) return;
  const QFont font = ViewKeyFont(p.font());
  PaintViewKey(p, ViewKeyCorner(area, ViewKeySize(key, font)), key, font);
}

}  // namespace quenlo
