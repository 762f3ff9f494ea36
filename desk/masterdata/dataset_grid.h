#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QTableView;

namespace velmora::dataset {
class Dataset;
class DatasetModel;
}  // namespace velmora::dataset

// A read-only grid over a dataset (master-data forms, the main window's side
// pages): the named fields under their titles in the order given (every
// other field hidden), whole rows selected one at a time, and the grid's
// current row and the dataset's current row in step in browse state, so
// that the commands work on the row the user sees selected.
namespace velmora::desk {

struct GridColumn {
  QString field;
  QString title;
};

void showDatasetGrid(QTableView& view, dataset::DatasetModel& model, std::vector<GridColumn> columns);

// A new grid of that object name over `set` (its model owned by the grid),
// the last column taking the width that is left.
QTableView* makeDatasetGrid(dataset::Dataset& set, const QString& name, const QStringList& fields,
                            const QStringList& titles);

// Only the rows in step, for a grid with a model of its own (which may be a
// proxy over the dataset's model).
void followCurrentRow(QTableView& view, dataset::Dataset& set);

}  // namespace velmora::desk
