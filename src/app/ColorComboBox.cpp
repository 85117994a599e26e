#include "app/ColorComboBox.h"

#include <QPainter>
#include <QPixmap>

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
  p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
  return QIcon(pm);
}

namespace {

QIcon Swatch(int index) {
  return ColourSwatch(index == kNullColorIndex
                          ? std::nullopt
                          : std::optional<QColor>(QColor::fromRgba(ColorKeywordAt(index).argb)));
}

}  // namespace

ColorComboBox::ColorComboBox(QWidget* parent) : QComboBox(parent) {
  for (int i = 0; i < kColorKeywordCount; ++i) {
    const std::u16string_view name = ColorKeywordAt(i).name;
    addItem(Swatch(i), QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
  }
  setMaxVisibleItems(20);
}

std::optional<uint32_t> ColorComboBox::SelectedColor() const {
  if (currentIndex() < 0) return std::nullopt;
  return ColorKeywordColor(currentText().toStdU16String());
}

}  // namespace quenlo
