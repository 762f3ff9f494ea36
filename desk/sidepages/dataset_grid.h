#pragma once

#include <QStringList>

class QTableView;

namespace velmora::dataset {
class Dataset;
}

// The grids of the side pages: a read-only table over a dataset whose
// selected row is the dataset's current row and the other way round.
namespace velmora::desk {

// Makes a grid over `set` showing `fields` under `captions` (the other
// columns hidden); the view's selection and the dataset's current row
// follow each other.
QTableView* makeDatasetGrid(dataset::Dataset& set, const QString& name, const QStringList& fields,
                            const QStringList& captions);

// The selection and the current row of a grid the card built.
void followCurrentRow(QTableView& view, dataset::Dataset& set);

}  // namespace velmora::desk
