#include "platform/dataset/dataset_model.h"

#include "platform/dataset/dataset.h"

namespace velmora::dataset {

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset) {
  columns_ = dataset->Active() ? dataset->fieldCount() : 0;
  connect(dataset, &Dataset::aboutToReset, this, [this] { beginResetModel(); });
  connect(dataset, &Dataset::reset, this, [this] {
    columns_ = dataset_->Active() ? dataset_->fieldCount() : 0;
    endResetModel();
  });
  connect(dataset, &Dataset::rowsAboutToBeInserted, this,
          [this](int first, int last) { beginInsertRows({}, first, last); });
  connect(dataset, &Dataset::rowsInserted, this, [this] { endInsertRows(); });
  connect(dataset, &Dataset::rowsAboutToBeRemoved, this,
          [this](int first, int last) { beginRemoveRows({}, first, last); });
  connect(dataset, &Dataset::rowsRemoved, this, [this] { endRemoveRows(); });
  connect(dataset, &Dataset::rowChanged, this, [this](int row) {
    if (row >= 0 && row < rowCount() && columns_ > 0) Q_EMIT dataChanged(index(row, 0), index(row, columns_ - 1));
  });
  connect(dataset, &QObject::destroyed, this, [this] {
    beginResetModel();
    columns_ = 0;
    endResetModel();
  });
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !dataset_ || !dataset_->Active()) return 0;
  return dataset_->RecordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !dataset_ || index.row() >= rowCount() || index.column() >= columns_) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const db::Value& v = dataset_->rowAt(index.row()).at(std::size_t(index.column()));
  return v.toVariant();
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !dataset_ || section >= columns_)
    return QAbstractTableModel::headerData(section, orientation, role);
  return dataset_->field(section).fieldName();
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && dataset_ && dataset_->Active() && !dataset_->AllFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) dataset_->FetchMore(100);
}

}  // namespace velmora::dataset
