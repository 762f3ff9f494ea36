#pragma once

#include <QString>

#include <vector>

class QTableView;

namespace velmora::dataset {
class DatasetModel;
}

// A read-only grid of a master-data form over a dataset: the named fields
// under their titles (every other field hidden), whole rows selected one at a
// time, and the grid's current row and the dataset's current row in step in
// browse state, so that the form's commands work on the row the user sees
// selected.
namespace velmora::desk {

struct GridColumn {
  QString field;
  QString title;
};

void showDatasetGrid(QTableView& view, dataset::DatasetModel& model, std::vector<GridColumn> columns);

}  // namespace velmora::desk
