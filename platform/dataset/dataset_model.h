#pragma once

#include <QAbstractTableModel>
#include <QPointer>

// A read-only table model over a dataset for Qt's item views: one row per
// fetched row, one column per field (header: the field name). The view asks
// for more rows through canFetchMore()/fetchMore() as it scrolls, which
// fetches the next batch of the dataset. The row being edited shows the
// edit buffer. The model follows the dataset always, also while its
// controls are disabled.
namespace velmora::dataset {

class Dataset;

class DatasetModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DatasetModel(Dataset* dataset, QObject* parent = nullptr);

  Dataset* dataset() const { return dataset_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  QPointer<Dataset> dataset_;
  int columns_ = 0;
};

}  // namespace velmora::dataset
