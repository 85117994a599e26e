#pragma once

#include <QDockWidget>
#include <QTreeWidget>
#include <memory>

#include "compare/Compare.h"

namespace quenlo {

// The dock beside the drawing that lists the changes of the comparison
// shown: number, class and description, one row each.
class ChangeList : public QDockWidget {
  Q_OBJECT

 public:
  explicit ChangeList(QWidget* parent = nullptr);

  // Shows result's changes; none (null) empties the list.
  void SetResult(std::shared_ptr<const TCompareResult> result);
  // Selects and reveals the row of the change at index (-1: none).
  void Select(int index);
  // The headers and the class names in the language installed now.
  void Retranslate();
  int Count() const;

  QTreeWidget* rows;

 signals:
  // A row was clicked, activated or moved to with the keys.
  void chosen(int index);

 private:
  void FitColumns();

  std::shared_ptr<const TCompareResult> result_;  // of the rows shown
};

}  // namespace quenlo
