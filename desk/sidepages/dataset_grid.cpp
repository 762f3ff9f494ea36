/*
 * Builds read-only, single-row grids over a dataset and keeps the selected row and the dataset's
 * current row equal. A model with replaced headers supplies the captions, and arrange shows the
 * listed fields in their given order, again after each model reset. followCurrentRow also serves
 * grids built elsewhere; both of its directions compare rows before they move anything, which ends
 * the echo between them.
 */
#include "desk/sidepages/dataset_grid.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStringList>
#include <QTableView>

namespace velmora::desk {

namespace {

// The dataset counts rows in its own order, so with a sorting or filtering proxy in between the
// view's row has to be mapped back.
int sourceRow(const QTableView& view, const QModelIndex& index) {
  if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view.model()))
    return proxy->mapToSource(index).row();
  return index.row();
}

// The reverse way; the index is invalid when a proxy filters the row out.
QModelIndex viewIndex(const QTableView& view, int row) {
  if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view.model()))
    return proxy->mapFromSource(proxy->sourceModel()->index(row, 0));
  return view.model()->index(row, 0);
}

// A model whose headers are the captions of the listed fields.
class CaptionedModel : public dataset::DatasetModel {
 public:
  CaptionedModel(dataset::Dataset& set, QStringList fields, QStringList captions, QObject* parent)
      : dataset::DatasetModel(&set, parent), fields_(std::move(fields)), captions_(std::move(captions)) {}

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    const QVariant name = dataset::DatasetModel::headerData(section, orientation, Qt::DisplayRole);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
      return dataset::DatasetModel::headerData(section, orientation, role);
    int at = -1;
    for (int i = 0; i < fields_.size() && at < 0; ++i)
      if (fields_[i].compare(name.toString(), Qt::CaseInsensitive) == 0) at = i;
    // A field without a caption at its position, or a column not listed, shows its field name.
    return at >= 0 && at < captions_.size() ? QVariant(captions_[at]) : name;
  }

  // The field name of a column, whatever its caption.
  QString fieldOf(int column) const {
    return dataset::DatasetModel::headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }

  const QStringList& fields() const { return fields_; }

 private:
  const QStringList fields_;
  const QStringList captions_;
};

void arrange(QTableView& view, const CaptionedModel& model) {
  const QStringList& fields = model.fields();
  QHeaderView& header = *view.horizontalHeader();
  for (int column = 0; column < model.columnCount(); ++column)
    view.setColumnHidden(column, !fields.contains(model.fieldOf(column), Qt::CaseInsensitive));
  // For columns ID, ORT, TELEFON and fields TELEFON, ORT: TELEFON moves from 2 to 0, giving
  // TELEFON, ID, ORT; then ORT moves from 2 to 1. visualIndex is asked at each move because
  // earlier moves shift the sections.
  for (int i = 0; i < fields.size(); ++i)
    for (int column = 0; column < model.columnCount(); ++column)
      if (model.fieldOf(column).compare(fields[i], Qt::CaseInsensitive) == 0)
        header.moveSection(header.visualIndex(column), i);
}

}  // namespace

QTableView* makeDatasetGrid(dataset::Dataset& set, const QString& name, const QStringList& fields,
                            const QStringList& captions) {
  auto* view = new QTableView;
  view->setObjectName(name);
  auto* model = new CaptionedModel(set, fields, captions, view);
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setStretchLastSection(true);
  // Arranges the columns of a dataset that is already open, as no reset need follow for it.
  arrange(*view, *model);
  // The columns come with each reopen.
  QObject::connect(model, &QAbstractItemModel::modelReset, view, [view, model] { arrange(*view, *model); });
  followCurrentRow(*view, set);
  return view;
}

// Call it after setModel: the view gets a new selection model with its model, and the connection
// is made to the one present now.
void followCurrentRow(QTableView& view, dataset::Dataset& set) {
  // Guards against a dataset destroyed before the view.
  QPointer<dataset::Dataset> data(&set);
  auto connectSelection = [&view, data] {
    QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view,
                     [&view, data](const QModelIndex& current) {
                       if (!data || !current.isValid() || !data->Active()) return;
                       const int row = sourceRow(view, current);
                       // Rows count from 0 and record numbers from 1, so row 0 becomes record 1.
                       if (row >= 0 && row != data->currentRow()) data->setRecNo(row + 1);
                     });
  };
  connectSelection();
  QObject::connect(&set, &dataset::Dataset::scrolled, &view, [&view, data] {
    if (!data || data->IsEmpty()) return;
    const QModelIndex index = viewIndex(view, data->currentRow());
    if (index.isValid() && view.currentIndex().row() != index.row()) view.setCurrentIndex(index);
  });
}

}  // namespace velmora::desk
