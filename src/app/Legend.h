#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

#include "viewer/ViewKey.h"

namespace quenlo {

// The key in a corner of the drawing area: each file with its colour, and
// in highlight mode the classes with theirs. A side not shown is dimmed.
class Legend : public QWidget {
  Q_OBJECT

 public:
  using Entry = ViewKeyEntry;

  // Shown over the bottom-right corner of area, a sibling in parent.
  Legend(QWidget* area, QWidget* parent);

  void SetEntries(QVector<Entry> entries);
  const QVector<Entry>& Entries() const { return entries_; }
  // Keeps the legend in the bottom-right corner of the area.
  void Place();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* area_;
  QVector<Entry> entries_;
};

}  // namespace quenlo
