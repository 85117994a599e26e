/*
 * Builds a combo box with one entry per colour keyword. Each entry's index is the keyword index,
 * its icon a swatch and its data the English name. Retranslate sets the shown text in the current
 * language, and SelectedColor maps the selection back to a colour through the English data.
 */
#include "app/ColorComboBox.h"

#include <QPainter>
#include <QPixmap>

#include "app/Language.h"
#include "viewer/ColorKeywords.h"

namespace quenlo {

QIcon ColourSwatch(std::optional<QColor> colour) {
  QPixmap pm(14, 10);
  QPainter p(&pm);
  if (!colour) {
    // The drawing's own colours: a white box crossed through.
    p.fillRect(pm.rect(), Qt::white);
    p.setPen(Qt::gray);
    p.drawLine(0, pm.height() - 1, pm.width() - 1, 0);
  } else {
    p.fillRect(pm.rect(), *colour);
  }
  p.setPen(Qt::darkGray);
  // The 14 by 10 pixmap's border is drawn as a one-pixel frame on its edge pixels, above either
  // the fill or the cross.
  p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
  return QIcon(pm);
}

namespace {

QIcon Swatch(int index) {
  return ColourSwatch(index == kNullColorIndex
                          ? std::nullopt
                          : std::optional<QColor>(QColor::fromRgba(ColorKeywordAt(index).argb)));
}

QString Text(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < kColorKeywordCount; ++i) {
    // The shown text starts empty until Retranslate fills it; the data keeps the English name in
    // every language.
    addItem(Swatch(i), QString(), Text(ColorKeywordAt(i).name));
  }
  Retranslate();
  setMaxVisibleItems(20);
}

void ColorComboBox::Retranslate() {
  const bool japanese = JapaneseShown();
  for (int i = 0; i < count(); ++i) {
    const ColorKeyword& k = ColorKeywordAt(i);
    setItemText(i, Text(japanese ? k.nameJa : k.name));
  }
}

std::optional<uint32_t> ColorComboBox::SelectedColor() const {
  if (currentIndex() < 0) return std::nullopt;
  // Looks the colour up by the English name in the item data, so the translated text shown plays
  // no part.
  return ColorKeywordColor(currentData().toString().toStdU16String());
}

}  // namespace quenlo
