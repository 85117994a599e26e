#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "app/ColorComboBox.h"

namespace quenlo {

// One slot's row: colour and opacity (in percent) on the left, the browse
// button, then the history of paths. A .jww file dropped on the row is reported as chosen.
class SlotRow : public QFrame {
  Q_OBJECT

 public:
  // The controls' object names end in the slot's number: "slotRow1", "colourBox1"….
  SlotRow(int slot, QWidget* parent = nullptr);

  QFrame* colorPanel;
  ColorComboBox* colorCombo;
  QSlider* opacityBox;   // 0 .. kOpacitySteps, in percent
  QLabel* opacityLabel;  // the slider's value, "50 %"
  QPushButton* browseButton;
  QComboBox* history;

  static constexpr int kOpacitySteps = 100;
  double Opacity() const;
  void SetOpacity(double v);

  // Selects the entry equal to path in upper case, or appends path and
  // selects it; an empty path selects nothing. Entries are never sorted or
  // normalised.
  void SelectOrAppend(const QString& path);
  // Takes out the entry equal to path in upper case, if there is one.
  void Remove(const QString& path);
  // The texts in the language installed now.
  void Retranslate();

 signals:
  void fileDropped(const QString& path);

 protected:
  int IndexOf(const QString& path) const;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace quenlo
