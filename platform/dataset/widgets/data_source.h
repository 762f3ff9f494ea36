#pragma once

#include "platform/dataset/dataset.h"

#include <QObject>
#include <QPointer>

// The link between a dataset and the controls bound to its fields. It tells
// the controls when they must show the row again (another row, a reopened
// dataset, a changed field, a changed state) and, with autoEdit, puts the
// dataset into edit mode when the user starts typing into a control. While
// the dataset's controls are disabled nothing is passed on; enabling them
// refreshes every control once.
namespace velmora::dataset {

class DataSource : public QObject {
  Q_OBJECT

 public:
  explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);

  void setDataset(Dataset* dataset);
  Dataset* dataset() const { return dataset_; }
  bool autoEdit() const { return autoEdit_; }
  void setAutoEdit(bool on) { autoEdit_ = on; }

  // Called by a control before it writes: true when the dataset edits or
  // inserts (after Edit() when autoEdit allows it).
  bool edit();
  // True when a control may accept input now.
  bool editable() const;

 Q_SIGNALS:
  // The controls show their field's value again.
  void refreshControls();

 private:
  void notify();

  QPointer<Dataset> dataset_;
  std::vector<QMetaObject::Connection> connections_;
  bool autoEdit_ = true;
};

}  // namespace velmora::dataset
