/*
 * Sets up a one-column tree as drag source or drop target and lets the enter, move and drop
 * handlers share one test, acceptsDrag; a drop that passes it goes to the `dropped` callback, and
 * the handlers here add no items themselves.
 */
#include "desk/userrights/rights_list_view.h"

#include "platform/ui/translate.h"

#include <QDropEvent>

#include <algorithm>

namespace velmora::desk {

RightsListView::RightsListView(Role role, QWidget* parent) : QTreeWidget(parent) {
  setColumnCount(1);
  setHeaderLabels({ui::translate("Bezeichnung")});
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (role == Role::DragSource) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
  } else {
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
  }
}

// selectedItems() promises no row order, hence the sort. An empty selection gives an empty list.
QList<int> RightsListView::selectedRows() const {
  QList<int> rows;
  for (QTreeWidgetItem* item : selectedItems()) rows.append(indexOfTopLevelItem(item));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// A drag from another program has no source widget, so the cast gives null and it is refused.
bool RightsListView::acceptsDrag(const QDropEvent* event) const {
  const QTreeWidget* source = qobject_cast<QTreeWidget*>(event->source());
  return acceptDrops() && source != nullptr && source != this;
}

void RightsListView::dragEnterEvent(QDragEnterEvent* event) {
  if (acceptsDrag(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void RightsListView::dragMoveEvent(QDragMoveEvent* event) {
  if (acceptsDrag(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void RightsListView::dropEvent(QDropEvent* event) {
  if (!acceptsDrag(event)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // With no callback set, the drop is accepted without effect.
  if (dropped) dropped(qobject_cast<QTreeWidget*>(event->source()));
}

}  // namespace velmora::desk
