#include "viewer/ChangeOutlines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "qt/QtConvert.h"

namespace quenlo {

namespace {

constexpr double kMarginPixels = 6;
constexpr double kMinSidePixels = 16;
// Even widths on whole-pixel edges: the sides cover whole pixels.
constexpr double kPenPixels = 2, kCurrentPenPixels = 4;
constexpr double kLabelPixels = 11;
constexpr double kMaxAsidePixels = 400;
// Outlines beyond this reach of the area are not on screen at all.
constexpr double kFarPixels = 1e6;

uint32_t OutlineColour(const THighlightColours& colours, TChangeClass c) {
  switch (c) {
    case TChangeClass::Removed:
      return colours[static_cast<size_t>(THighlightClass::Removed)];
    case TChangeClass::Added:
      return colours[static_cast<size_t>(THighlightClass::Added)];
    default:
      return colours[static_cast<size_t>(THighlightClass::Changed)];
  }
}

uint32_t ClassColour(const THighlightColours& colours, THighlightClass c) {
  return colours[static_cast<size_t>(c)];
}

QPointF ToScreen(const TViewState& v, double x, double y) {
  return {(x - v.WinXmin) * v.WinScale, v.ScrH - (y - v.WinYmin) * v.WinScale};
}

QRectF ScreenBox(const TViewState& v, const TDrawBox& b, double dx = 0, double dy = 0) {
  return QRectF(ToScreen(v, b.DrawXmin + dx, b.DrawYmax + dy),
                ToScreen(v, b.DrawXmax + dx, b.DrawYmin + dy))
      .normalized();
}

// A margin around r, at least a minimum size so a tiny change shows, on
// whole pixels.
QRectF Outline(QRectF r) {
  r = r.adjusted(-kMarginPixels, -kMarginPixels, kMarginPixels, kMarginPixels);
  const QPointF c = r.center();
  const double w = std::max(r.width(), kMinSidePixels), h = std::max(r.height(), kMinSidePixels);
  return QRectF(QPointF(std::round(c.x() - w / 2), std::round(c.y() - h / 2)),
                QPointF(std::round(c.x() + w / 2), std::round(c.y() + h / 2)));
}

bool Moved(TChangeClass c) { return c == TChangeClass::Moved || c == TChangeClass::MovedChanged; }

// The places of one side of a moved change, together.
QRectF SideRect(const TViewState& view, const TChange& change, bool old) {
  QRectF r;
  for (const TChangedItem& item : change.items) {
    if (old ? item.hasOld : item.hasNew) r |= ScreenBox(view, old ? item.oldBox : item.newBox);
  }
  return Outline(r);
}

// How far along the line from r's centre (0) to `to` (1) it leaves r.
double LeaveAt(const QRectF& r, QPointF to) {
  const QPointF d = to - r.center();
  double t = 1;
  if (d.x() != 0) t = std::min(t, r.width() / 2 / std::fabs(d.x()));
  if (d.y() != 0) t = std::min(t, r.height() / 2 / std::fabs(d.y()));
  return t;
}

// A thin arrow from one outline to the other, between their edges so it
// crosses neither place's items; none when the two overlap.
void PaintArrow(QPainter& p, const QRectF& fromRect, const QRectF& toRect) {
  if (fromRect.intersects(toRect)) return;
  const QPointF a = fromRect.center(), b = toRect.center();
  const double start = LeaveAt(fromRect, b), end = 1 - LeaveAt(toRect, a);
  const QLineF line(a + (b - a) * start, a + (b - a) * end);
  if (line.length() < 1) return;
  const QPointF to = line.p2();
  p.drawLine(line);
  constexpr double kHead = 8;
  for (const double turn : {150.0, -150.0}) {
    QLineF head = QLineF::fromPolar(kHead, line.angle() + turn);
    head.translate(to);
    p.drawLine(head);
  }
}

// The new string of a text change beside the old one's place, in the added
// colour, with its own outline. A text's box is its base line: its letters
// are about as tall as they are wide.
void PaintAside(QPainter& p, const TViewState& view, const TChangedItem& item, const QColor& colour) {
  QString before = QString::fromStdString(item.text), now = before;
  for (const TFieldChange& f : item.fields) {
    if (std::string(f.field) != "text") continue;
    before = QString::fromStdString(f.oldValue);
    now = QString::fromStdString(f.newValue);
  }
  const QRectF old = ScreenBox(view, item.oldBox);
  const double letters = std::max<qsizetype>(1, before.toUcs4().size());
  const double tall = std::max(old.height(), old.width() / letters);
  QFont font = p.font();
  font.setBold(false);
  font.setPixelSize(static_cast<int>(std::clamp(tall, kLabelPixels, kMaxAsidePixels)));
  const QString& text = now;
  const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
  const QRectF place(old.right() + 2 * kMarginPixels, old.bottom() - size.height(), size.width(),
                     size.height());
  p.save();
  p.setFont(font);
  p.setPen(colour);
  p.drawText(place, Qt::AlignLeft | Qt::AlignBottom, text);
  p.setPen(QPen(colour, kPenPixels));
  p.setBrush(Qt::NoBrush);
  p.drawRect(Outline(place));
  p.restore();
}

}  // namespace

QRectF ChangeOutlineRect(const TViewState& view, const TCompareResult& result,
                         const TChange& change) {
  QRectF r = ScreenBox(view, change.box);
  if (result.offset) r |= ScreenBox(view, change.box, result.dx, result.dy);
  return Outline(r);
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
    font.setPixelSize(static_cast<int>(kLabelPixels));
    font.setBold(true);
    p.setFont(font);
  }
  const QRectF far(-kFarPixels, -kFarPixels, 2 * kFarPixels + view.ScrW,
                   2 * kFarPixels + view.ScrH);
  const auto paint = [&](const TChange& change) {
    const QRectF r = ChangeOutlineRect(view, result, change);
    if (!std::isfinite(r.left() + r.top() + r.width() + r.height()) || !far.contains(r)) return;
    const bool now = change.id == current;
    const QColor colour = Argb(OutlineColour(colours, change.cls));
    QPen pen(colour, now ? kCurrentPenPixels : kPenPixels);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setBrush(Qt::NoBrush);
    if (Moved(change.cls)) {
      // Both places, each in its side's colour, the old one pointing to the new.
      const QRectF from = SideRect(view, change, true), to = SideRect(view, change, false);
      p.setPen(QPen(colour, 1));
      PaintArrow(p, from, to);
      pen.setColor(Argb(ClassColour(colours, THighlightClass::Removed)));
      p.setPen(pen);
      p.drawRect(from);
      pen.setColor(Argb(ClassColour(colours, THighlightClass::Added)));
    }
    const QRectF shown = Moved(change.cls) ? SideRect(view, change, false) : r;
    p.setPen(pen);
    p.drawRect(shown);
    if (numbered && !onlyCurrent) {
      for (const TChangedItem& item : change.items) {
        if (DrawnAside(item)) {
          PaintAside(p, view, item, Argb(ClassColour(colours, THighlightClass::Added)));
        }
      }
    }
    // The number on a tab above the top left corner: filled for the current
    // change, white with the colour's text for the rest.
    if (!numbered) return;
    const QString label = QString::number(change.id);
    const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, label);
    const QRectF tab(shown.left(), shown.top() - text.height() - 2, text.width() + 6,
                     text.height() + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(now ? colour : QColor(Qt::white));
    p.drawRect(tab);
    p.setPen(now ? QColor(Qt::white) : colour);
    p.drawText(tab, Qt::AlignCenter, label);
  };
  // The current change last, so no other outline or number hides it.
  const TChange* currentChange = nullptr;
  for (const TChange& change : result.changes) {
    if (change.id == current) {
      currentChange = &change;
    } else if (!onlyCurrent) {
      paint(change);
    }
  }
  if (currentChange != nullptr) paint(*currentChange);
  p.restore();
}

void PaintChangeOutlines(QPainter& p, const TViewState& view, const OutlinedChanges& outlined) {
  if (outlined.result == nullptr) return;
  PaintChangeOutlines(p, view, *outlined.result, outlined.colours, outlined.current,
                      outlined.onlyCurrent);
}

}  // namespace quenlo
