#include "desk/masterdata/dataset_grid.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

#include <algorithm>

namespace velmora::desk {

namespace {

// The dataset model's headers are field names; this one shows the titles.
class FieldTitles : public QIdentityProxyModel {
 public:
  FieldTitles(std::vector<GridColumn> columns, QObject* parent)
      : QIdentityProxyModel(parent), columns_(std::move(columns)) {}

  // The place of a field among the shown ones, or -1.
  int placeOf(const QString& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
  }

  QString fieldOf(int column) const { return sourceModel()->headerData(column, Qt::Horizontal).toString(); }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    const QVariant name = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return name;
    const int place = placeOf(name.toString());
    return place >= 0 ? QVariant(columns_[std::size_t(place)].title) : name;
  }

 private:
  std::vector<GridColumn> columns_;
};

// Shows the listed fields in their order and hides the others.
void arrange(QTableView& view, const FieldTitles& titles) {
  QHeaderView& header = *view.horizontalHeader();
  std::vector<int> shown;
  for (int column = 0; column < titles.columnCount(); ++column) {
    const int place = titles.placeOf(titles.fieldOf(column));
    view.setColumnHidden(column, place < 0);
    if (place >= 0) shown.push_back(column);
  }
  std::sort(shown.begin(), shown.end(),
            [&](int a, int b) { return titles.placeOf(titles.fieldOf(a)) < titles.placeOf(titles.fieldOf(b)); });
  for (std::size_t i = 0; i < shown.size(); ++i) header.moveSection(header.visualIndex(shown[i]), int(i));
}

int sourceRow(const QTableView& view, const QModelIndex& index) {
  if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view.model()))
    return proxy->mapToSource(index).row();
  return index.row();
}

QModelIndex viewIndex(const QTableView& view, int row) {
  if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(view.model()))
    return proxy->mapFromSource(proxy->sourceModel()->index(row, 0));
  return view.model()->index(row, 0);
}

void selectCurrentRow(QTableView& view, const dataset::Dataset& set) {
  if (!set.Active() || set.RecNo() <= 0) return;
  const QModelIndex index = viewIndex(view, set.RecNo() - 1);
  if (index.isValid() && view.currentIndex().row() != index.row()) view.setCurrentIndex(index);
}

}  // namespace

void followCurrentRow(QTableView& view, dataset::Dataset& set) {
  // The dataset can go before the view (a form frees its query first); the
  // model's last reset and the view's last row change then find it gone.
  const QPointer<dataset::Dataset> data(&set);
  QObject::connect(view.model(), &QAbstractItemModel::modelReset, &view, [&view, data] {
    if (data) selectCurrentRow(view, *data);
  });
  QObject::connect(&set, &dataset::Dataset::scrolled, &view, [&view, data] {
    if (data) selectCurrentRow(view, *data);
  });
  // Only in browse state: moving an inserted or edited row would post it.
  QObject::connect(
      view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view, [&view, data](const QModelIndex& current) {
        if (!data || !current.isValid() || !data->Active() || data->State() != dataset::DatasetState::dsBrowse) return;
        const int row = sourceRow(view, current);
        if (row >= 0 && row + 1 != data->RecNo()) data->setRecNo(row + 1);
      });
  selectCurrentRow(view, set);
}

void showDatasetGrid(QTableView& view, dataset::DatasetModel& model, std::vector<GridColumn> columns) {
  auto* titles = new FieldTitles(std::move(columns), &view);
  titles->setSourceModel(&model);
  view.setModel(titles);
  view.setSelectionBehavior(QAbstractItemView::SelectRows);
  view.setSelectionMode(QAbstractItemView::SingleSelection);
  view.setEditTriggers(QAbstractItemView::NoEditTriggers);
  view.verticalHeader()->hide();
  arrange(view, *titles);
  // The columns come with each reopen.
  QObject::connect(titles, &QAbstractItemModel::modelReset, &view, [&view, titles] { arrange(view, *titles); });
  if (dataset::Dataset* set = model.dataset()) followCurrentRow(view, *set);
}

QTableView* makeDatasetGrid(dataset::Dataset& set, const QString& name, const QStringList& fields,
                            const QStringList& titles) {
  auto* view = new QTableView;
  view->setObjectName(name);
  auto* model = new dataset::DatasetModel(&set, view);
  std::vector<GridColumn> columns;
  for (int i = 0; i < fields.size(); ++i) columns.push_back({fields[i], titles.value(i, fields[i])});
  showDatasetGrid(*view, *model, std::move(columns));
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

}  // namespace velmora::desk
