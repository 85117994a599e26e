#include "app/ChangeList.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace quenlo {

ChangeList::ChangeList(QWidget* parent) : QDockWidget(QStringLiteral("Changes"), parent) {
  setObjectName(QStringLiteral("ChangeList"));
  setFeatures(DockWidgetClosable | DockWidgetMovable);
  rows = new QTreeWidget(this);
  rows->setObjectName(QStringLiteral("ChangeRows"));
  rows->setColumnCount(3);
  rows->setHeaderLabels(
      {QStringLiteral("#"), QStringLiteral("Class"), QStringLiteral("Description")});
  rows->setRootIsDecorated(false);
  rows->setMinimumSize(30, 30);  // the list never makes the window wider
  rows->setUniformRowHeights(true);
  rows->setSelectionMode(QAbstractItemView::SingleSelection);
  rows->header()->setStretchLastSection(true);
  rows->setToolTip(QStringLiteral("Click a change to zoom to it; N and Shift+N walk the list"));
  setWidget(rows);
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
  if (!result) return;
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(result->changes.size()));
  for (const TChange& c : result->changes) {
    items << new QTreeWidgetItem(QStringList{QString::number(c.id),
                                             QString::fromLatin1(ChangeClassName(c.cls)),
                                             QString::fromStdString(c.description)});
  }
  rows->addTopLevelItems(items);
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

int ChangeList::Count() const { return rows->topLevelItemCount(); }

}  // namespace quenlo
