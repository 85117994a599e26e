#pragma once

#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <cstdint>
#include <optional>

namespace quenlo {

// A small box of the colour; none: crossed through (the drawing's own colours).
QIcon ColourSwatch(std::optional<QColor> colour);

// The named colours of a slot (147 keywords and "Null"), each with a swatch,
// shown by their names in the window's language; the entry's index is the
// keyword's, and its data the English keyword.
class ColorComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit ColorComboBox(QWidget* parent = nullptr);

  // The override the selection stands for: none without a selection or with "Null".
  std::optional<uint32_t> SelectedColor() const;
  // The names in the language installed now.
  void Retranslate();
};

}  // namespace quenlo
