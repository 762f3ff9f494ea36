#pragma once

#include <QString>
#include <QVariant>

namespace velmora::core {

// What a data-aware control needs of its data source: the fields of the
// current record by name and the dataset's edit mode. The dataset layer
// provides it for a data source; it tells the control about a changed field
// or record and about a record that collects its values through the
// control's own slots (TDBDateTimePicker::DataChange, ::UpdateData).
class FieldDataSource {
 public:
  virtual ~FieldDataSource() = default;

  virtual bool hasField(const QString& field) const = 0;
  // A null value for an empty field.
  virtual QVariant fieldValue(const QString& field) const = 0;
  // Raises (std::exception) when the field refuses the value.
  virtual void setFieldValue(const QString& field, const QVariant& value) = 0;
  // Puts the dataset into edit mode; false when it cannot be edited.
  virtual bool edit() = 0;
};

}  // namespace velmora::core
