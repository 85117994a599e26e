/*
 * Paints the shapes from ChangeOutlineShapes with a QPainter. For each shape it paints a moved
 * change's arrow and old place, then the outline. When fonts are available it then paints the
 * number tab and, unless onlyCurrent is set, any text change's new string beside its old place.
 * Painter state is saved and restored around each painting, so the caller's pen, brush and font
 * come back unchanged.
 */
#include "viewer/ChangeOutlines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <algorithm>

#include "qt/QtConvert.h"
#include "viewer/ChangeOutlineGeometry.h"

namespace quenlo {

namespace {

QRectF ToQ(const PixelRect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

PixelRect FromQ(const QRectF& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }

// The new string of a text change beside the old one's place, in the added
// colour, with its own outline. A text's box is its base line: its letters
// are about as tall as they are wide.
void PaintAside(QPainter& p, const TViewState& view, const TChangedItem& item,
                const QColor& colour) {
  // Both strings start as the item's text; the last field named "text" replaces them with its old
  // and new values.
  QString before = QString::fromStdString(item.text), now = before;
  for (const TFieldChange& f : item.fields) {
    if (std::string(f.field) != "text") continue;
    before = QString::fromStdString(f.oldValue);
    now = QString::fromStdString(f.newValue);
  }
  const QRectF old = ToQ(ScreenRect(view, item.oldBox));
  // Letters are counted as code points, with a floor of one, so an empty text does not divide by
  // zero.
  const double letters = std::max<qsizetype>(1, before.toUcs4().size());
  // The letter height is the taller of the box's height and its width per letter, clamped to
  // kOutlineLabelPixels..kOutlineAsideMaxPixels. For example, a box 120 px wide and 4 px tall
  // holding 6 letters gives 20 px.
  const double tall = std::max(old.height(), old.width() / letters);
  QFont font = p.font();
  font.setBold(false);
  font.setPixelSize(
      static_cast<int>(std::clamp(tall, kOutlineLabelPixels, kOutlineAsideMaxPixels)));
  const QString& text = now;
  const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
  // The new string starts kOutlineAsideGapPixels to the right of the old box and shares its
  // bottom.
  const QRectF place(old.right() + kOutlineAsideGapPixels, old.bottom() - size.height(),
                     size.width(), size.height());
  p.save();
  p.setFont(font);
  p.setPen(colour);
  p.drawText(place, Qt::AlignLeft | Qt::AlignBottom, text);
  p.setPen(QPen(colour, kOutlinePenPixels));
  p.setBrush(Qt::NoBrush);
  p.drawRect(ToQ(OutlineAround(FromQ(place))));
  p.restore();
}

}  // namespace

QRectF ChangeOutlineRect(const TViewState& view, const TCompareResult& result,
                         const TChange& change) {
  return ToQ(ChangeOutlineBox(view, result, change));
}

void PaintChangeOutlines(QPainter& p, const TViewState& view, const TCompareResult& result,
                         const THighlightColours& colours, int current, bool onlyCurrent) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // Numbers need fonts, which need the GUI application; outlines do not.
  const bool numbered = FontsAvailable();
  QFont font;
  if (numbered) {
    font = p.font();
    font.setPixelSize(static_cast<int>(kOutlineLabelPixels));
    font.setBold(true);
    p.setFont(font);
  }
  for (const ChangeOutlineShape& s :
       ChangeOutlineShapes(view, result, colours, current, onlyCurrent)) {
    const QColor colour = Argb(s.colour);
    QPen pen(colour, s.pen);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setBrush(Qt::NoBrush);
    if (s.from) {
      // The arrow is drawn first, one pixel wide in the class colour, so the outlines go over it.
      p.setPen(QPen(colour, 1));
      for (const PixelLine& l : s.arrow) p.drawLine(QLineF(l.x1, l.y1, l.x2, l.y2));
      pen.setColor(Argb(s.fromColour));
      p.setPen(pen);
      p.drawRect(ToQ(*s.from));
    }
    pen.setColor(Argb(s.shownColour));
    p.setPen(pen);
    const QRectF shown = ToQ(s.shown);
    p.drawRect(shown);
    if (!numbered) continue;
    // In the onlyCurrent mark, the new strings beside texts are left out.
    if (!onlyCurrent) {
      for (const TChangedItem& item : s.change->items) {
        if (DrawnAside(item)) {
          PaintAside(p, view, item, Argb(colours[static_cast<size_t>(THighlightClass::Added)]));
        }
      }
    }
    // The number on a tab above the top left corner: filled for the current
    // change, white with the colour's text for the rest.
    const QString label = QString::number(s.change->id);
    const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, label);
    // The tab is 6 px wider and 2 px taller than the number, and its bottom edge sits on the
    // outline's top.
    const QRectF tab(shown.left(), shown.top() - text.height() - 2, text.width() + 6,
                     text.height() + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(s.current ? colour : QColor(Qt::white));
    p.drawRect(tab);
    p.setPen(s.current ? QColor(Qt::white) : colour);
    p.drawText(tab, Qt::AlignCenter, label);
  }
  p.restore();
}

void PaintChangeOutlines(QPainter& p, const TViewState& view, const OutlinedChanges& outlined) {
  // A null result means no outlines, so nothing is painted.
  if (outlined.result == nullptr) return;
  PaintChangeOutlines(p, view, *outlined.result, outlined.colours, outlined.current,
                      outlined.onlyCurrent);
}

}  // namespace quenlo
