#include "platform/dataset/widgets/data_source.h"

#include "platform/dataset/dataset.h"

namespace velmora::dataset {

DataSource::DataSource(Dataset* dataset, QObject* parent) : QObject(parent) { setDataset(dataset); }

void DataSource::setDataset(Dataset* dataset) {
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  dataset_ = dataset;
  if (dataset) {
    connections_.push_back(connect(dataset, &Dataset::scrolled, this, &DataSource::notify));
    connections_.push_back(connect(dataset, &Dataset::reset, this, &DataSource::notify));
    connections_.push_back(connect(dataset, &Dataset::stateChanged, this, &DataSource::notify));
    connections_.push_back(connect(dataset, &Dataset::fieldChanged, this, &DataSource::notify));
    connections_.push_back(connect(dataset, &Dataset::controlsEnabled, this, &DataSource::notify));
    connections_.push_back(connect(dataset, &QObject::destroyed, this, &DataSource::refreshControls));
  }
  Q_EMIT refreshControls();
}

void DataSource::notify() {
  if (dataset_ && !dataset_->ControlsDisabled()) Q_EMIT refreshControls();
}

bool DataSource::editable() const {
  if (!dataset_ || !dataset_->Active() || dataset_->readOnly()) return false;
  const DatasetState s = dataset_->State();
  return s == DatasetState::dsEdit || s == DatasetState::dsInsert || autoEdit_;
}

bool DataSource::edit() {
  if (!editable()) return false;
  if (dataset_->State() == DatasetState::dsBrowse) dataset_->Edit();
  return true;
}

}  // namespace velmora::dataset
