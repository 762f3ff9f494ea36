#include "platform/grid/views/incremental_search.h"

#include "platform/grid/views/grid_model.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace velmora::grid {

namespace {

// The model column shown leftmost, -1 when every column is hidden.
int leftmostVisibleColumn(const QTableView& view) {
  const QHeaderView* header = view.horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical)) return logical;
  }
  return -1;
}

}  // namespace

bool jumpToRowStartingWith(QTableView& view, const QString& text) {
  QAbstractItemModel* model = view.model();
  if (model == nullptr || text.isEmpty()) return false;
  const int column = leftmostVisibleColumn(view);
  if (column < 0) return false;
  // A grid's own model is searched through its table, without an item
  // index and a variant per row.
  const auto* grid = qobject_cast<const GridModel*>(model);
  for (int row = 0; row < model->rowCount(); ++row) {
    if (grid != nullptr) {
      row = grid->firstRowStartingWith(column, text, row);
      if (row < 0) break;
    }
    const QModelIndex index = model->index(row, column);
    if (!model->data(index, Qt::DisplayRole).toString().startsWith(text, Qt::CaseInsensitive)) continue;
    view.setCurrentIndex(index);
    if (QItemSelectionModel* selection = view.selectionModel())
      selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.scrollTo(index);
    return true;
  }
  return false;
}

}  // namespace velmora::grid
