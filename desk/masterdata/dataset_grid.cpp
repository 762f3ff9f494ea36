#include "desk/masterdata/dataset_grid.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QTableView>

namespace velmora::desk {

namespace {

// The dataset model's headers are field names; this one shows the titles.
class FieldTitles : public QIdentityProxyModel {
 public:
  FieldTitles(std::vector<GridColumn> columns, QObject* parent)
      : QIdentityProxyModel(parent), columns_(std::move(columns)) {}

  // The title of a field, or null for a field the grid does not show.
  const QString* titleOf(const QString& field) const {
    for (const GridColumn& c : columns_)
      if (c.field.compare(field, Qt::CaseInsensitive) == 0) return &c.title;
    return nullptr;
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    const QVariant name = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return name;
    const QString* title = titleOf(name.toString());
    return title ? QVariant(*title) : name;
  }

 private:
  std::vector<GridColumn> columns_;
};

void hideOtherFields(QTableView& view, const FieldTitles& titles) {
  for (int column = 0; column < titles.columnCount(); ++column) {
    const QString field = titles.sourceModel()->headerData(column, Qt::Horizontal).toString();
    view.setColumnHidden(column, titles.titleOf(field) == nullptr);
  }
}

void selectCurrentRow(QTableView& view, const dataset::Dataset& set) {
  if (set.Active() && set.RecNo() > 0) view.selectRow(set.RecNo() - 1);
}

}  // namespace

void showDatasetGrid(QTableView& view, dataset::DatasetModel& model, std::vector<GridColumn> columns) {
  auto* titles = new FieldTitles(std::move(columns), &view);
  titles->setSourceModel(&model);
  view.setModel(titles);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.verticalHeader()->hide();
  hideOtherFields(view, *titles);

  dataset::Dataset* dataset = model.dataset();
  if (dataset == nullptr) return;
  // The dataset can go before the view (a form frees its query first); the
  // model's last reset and the view's last row change then find it gone.
  const QPointer<dataset::Dataset> set(dataset);
  QObject::connect(titles, &QAbstractItemModel::modelReset, &view, [&view, titles, set] {
    hideOtherFields(view, *titles);
    if (set) selectCurrentRow(view, *set);
  });
  QObject::connect(dataset, &dataset::Dataset::scrolled, &view, [&view, set] {
    if (set) selectCurrentRow(view, *set);
  });
  // Only in browse state: moving an inserted or edited row would post it.
  QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view,
                   [set](const QModelIndex& current) {
                     if (!set || !current.isValid() || set->State() != dataset::DatasetState::dsBrowse) return;
                     if (current.row() + 1 != set->RecNo()) set->setRecNo(current.row() + 1);
                   });
  selectCurrentRow(view, *dataset);
}

}  // namespace velmora::desk
