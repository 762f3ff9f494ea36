#pragma once

#include <Qt>

#include <memory>

class QMenu;
class QTableView;

// The grid's own menu on the column headers of a table view, in the grid
// texts (German once the start-up has loaded them, grid_texts.h):
// sort ascending or descending (while the view sorts), align a column left,
// right or centred, hide a column and show it again, fit one or all columns
// to their content; group by a column, show the group box, the footer and
// the group footers when the view's model offers them (grid_grouping.h),
// else those entries are shown disabled. Main thread only.
namespace velmora::grid {

// Opens the menu on a right click on the view's column headers and lets
// the view show columns aligned as chosen there.
void installGridHeaderMenu(QTableView& view);

// The menu for one column (what the right click opens); the caller owns it.
std::unique_ptr<QMenu> gridHeaderMenu(QTableView& view, int logicalColumn);

// The alignment chosen for a column (left without a choice).
Qt::Alignment gridColumnAlignment(const QTableView& view, int logicalColumn);

}  // namespace velmora::grid
