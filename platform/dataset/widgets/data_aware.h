#pragma once

#include "platform/dataset/widgets/field_link.h"

#include <QString>

// What every data-aware control has: a field link and the two properties
// DataSource and DataField.
namespace velmora::dataset {

template <class Control>
class DataAware : public Control {
 public:
  explicit DataAware(QWidget* parent) : Control(parent) {}

  void setDataSource(DataSource* source) { link_->setDataSource(source); }
  DataSource* dataSource() const { return link_->dataSource(); }
  void setDataField(const QString& name) { link_->setDataField(name); }
  const QString& dataField() const { return link_->dataField(); }
  FieldLink& link() const { return *link_; }

 protected:
  // Called by the control's constructor with its way of showing a value.
  void bind(FieldLink::Show show) { link_ = new FieldLink(this, std::move(show)); }

 private:
  FieldLink* link_ = nullptr;
};

}  // namespace velmora::dataset
