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

QPointF ToScreen(const TViewState& v, double x, double y) {
  return {(x - v.WinXmin) * v.WinScale, v.ScrH - (y - v.WinYmin) * v.WinScale};
}

}  // namespace

QRectF ChangeOutlineRect(const TViewState& view, const TCompareResult& result,
                         const TChange& change) {
  const TDrawBox& b = change.box;
  QRectF r(ToScreen(view, b.DrawXmin, b.DrawYmax), ToScreen(view, b.DrawXmax, b.DrawYmin));
  if (result.offset) {
    r |= QRectF(ToScreen(view, b.DrawXmin + result.dx, b.DrawYmax + result.dy),
                ToScreen(view, b.DrawXmax + result.dx, b.DrawYmin + result.dy));
  }
  r = r.normalized().adjusted(-kMarginPixels, -kMarginPixels, kMarginPixels, kMarginPixels);
  const QPointF c = r.center();
  const double w = std::max(r.width(), kMinSidePixels), h = std::max(r.height(), kMinSidePixels);
  return QRectF(QPointF(std::round(c.x() - w / 2), std::round(c.y() - h / 2)),
                QPointF(std::round(c.x() + w / 2), std::round(c.y() + h / 2)));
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
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    // The number on a tab above the top left corner: filled for the current
    // change, white with the colour's text for the rest.
    if (!numbered) return;
    const QString label = QString::number(change.id);
    const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, label);
    const QRectF tab(r.left(), r.top() - text.height() - 2, text.width() + 6, text.height() + 2);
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
