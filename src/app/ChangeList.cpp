#include "app/ChangeList.h"

#include <QHeaderView>
#include <QSignalBlocker>

#include "app/WindowTexts.h"

namespace quenlo {

ChangeList::ChangeList(QWidget* parent) : QDockWidget(parent) {
  setObjectName(QStringLiteral("ChangeList"));
  setFeatures(DockWidgetClosable | DockWidgetMovable);
  rows = new QTreeWidget(this);
  rows->setObjectName(QStringLiteral("ChangeRows"));
  rows->setColumnCount(3);
  rows->setRootIsDecorated(false);
  rows->setMinimumSize(30, 30);  // the list never makes the window wider
  rows->setUniformRowHeights(true);
  rows->setSelectionMode(QAbstractItemView::SingleSelection);
  rows->header()->setStretchLastSection(true);
  setWidget(rows);
  Retranslate();
  connect(rows, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { emit chosen(rows->indexOfTopLevelItem(item)); });
  connect(rows, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { emit chosen(rows->indexOfTopLevelItem(item)); });
  // Up, Down, Page keys and Home/End in the list go to the row they land on.
  connect(rows, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) emit chosen(rows->indexOfTopLevelItem(item));
  });
}

void ChangeList::SetResult(std::shared_ptr<const TCompareResult> result) {
  const QSignalBlocker quiet(rows);  // a new list goes to no change
  rows->clear();
  result_.reset();
  if (!result) return FitColumns();
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(result->changes.size()));
  for (const TChange& c : result->changes) {
    items << new QTreeWidgetItem(QStringList{QString::number(c.id), WindowTexts::ClassName(c.cls),
                                             WindowTexts::Description(c)});
  }
  rows->addTopLevelItems(items);
  result_ = std::move(result);
  FitColumns();
}

// The number and the class as wide as they need, the description the rest;
// an empty list as wide as its headers.
void ChangeList::FitColumns() {
  rows->resizeColumnToContents(0);
  rows->resizeColumnToContents(1);
}

void ChangeList::Select(int index) {
  // Selecting from the window is not a choice of the user's.
  const QSignalBlocker quiet(rows);
  QTreeWidgetItem* item = rows->topLevelItem(index);
  rows->setCurrentItem(item);
  if (item != nullptr) rows->scrollToItem(item);
}

void ChangeList::Retranslate() {
  setWindowTitle(tr("Changes"));
  rows->setHeaderLabels({QStringLiteral("#"), tr("Class"), tr("Description")});
  rows->setToolTip(tr("Click a change to zoom to it; N and Shift+N walk the list"));
  for (int i = 0; result_ && i < rows->topLevelItemCount(); ++i) {
    const TChange& c = result_->changes[static_cast<size_t>(i)];
    rows->topLevelItem(i)->setText(1, WindowTexts::ClassName(c.cls));
    rows->topLevelItem(i)->setText(2, WindowTexts::Description(c));
  }
  FitColumns();
}

int ChangeList::Count() const { return rows->topLevelItemCount(); }

}  // namespace quenlo
