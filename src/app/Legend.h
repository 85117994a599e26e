#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

#include "viewer/ViewKey.h"

namespace quenlo {

// The key in a corner of the drawing area, kept small so it hides little of
// the drawing: at most two lines of colour chips (the classes, the files). A
// side not shown is dimmed. The full key (files, colours, counts, the change
// gone to) is what an export or a copy of the view holds.
class Legend : public QWidget {
  Q_OBJECT

 public:
  using Entry = ViewKeyEntry;
  struct Chip {
    QColor color;  // invalid: no swatch
    QString text;
    bool shown = true;
  };
  using Line = QVector<Chip>;

  // Shown over the bottom-right corner of area, a sibling in parent.
  Legend(QWidget* area, QWidget* parent);

  // The full key and the lines the window shows of it.
  void SetEntries(QVector<Entry> entries, QVector<Line> lines);
  const QVector<Entry>& Entries() const { return entries_; }
  const QVector<Line>& Lines() const { return lines_; }
  // View > Legend: hidden by the user, it stays so whatever it holds.
  void SetWanted(bool wanted);
  bool Wanted() const { return wanted_; }
  // Keeps the legend in the bottom-right corner of the area.
  void Place();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize Needed() const;

  QWidget* area_;
  QVector<Entry> entries_;
  QVector<Line> lines_;
  bool wanted_ = true;
};

}  // namespace quenlo
