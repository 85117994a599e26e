#pragma once

// The key to a view: each file with its colour, in highlight mode the
// classes with theirs, and lines of notes (the counts, the change gone to).
// The window's legend and an exported or copied picture both paint it.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace quenlo {

struct ViewKeyEntry {
  QColor color;  // invalid: the drawing's own colours
  QString text;
  bool shown = true;   // a side not shown is dimmed
  bool swatch = true;  // false: a line of text alone
};
using ViewKey = QVector<ViewKeyEntry>;

// The key's font: base at the key's size.
QFont ViewKeyFont(QFont base);

// The size the key needs in font.
QSize ViewKeySize(const ViewKey& key, const QFont& font);

// The key on a white box filling box.
void PaintViewKey(QPainter& p, const QRect& box, const ViewKey& key, const QFont& font);

// Where a key of size s lies in area: its bottom-right corner, a few pixels in.
QRect ViewKeyCorner(const QRect& area, QSize s);

// The key in the bottom-right corner of area.
void PaintViewKeyInCorner(QPainter& p, const QRect& area, const ViewKey& key);

}  // namespace quenlo
