#pragma once

#include "platform/dataset/field.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/db/value.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Binds one control to one field of a data source. The control gives two
// functions: `show` puts a value into the control (nullopt: no row or no
// field, the control is cleared), and it calls write() when the user
// changed it. Writing puts the dataset into edit mode (through the data
// source) and sets the field; the control is not refreshed by its own write,
// so the text cursor stays where the user types.
namespace velmora::dataset {

class FieldLink : public QObject {
  Q_OBJECT

 public:
  using Show = std::function<void(const db::Value& value, bool editable)>;

  FieldLink(QObject* control, Show show);

  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  void setDataField(const QString& name);
  const QString& dataField() const { return fieldName_; }
  Field* field() const;

  // The user changed the control to `value`. False when it could not be
  // written (no row, read-only, a value the field does not take); the
  // reason is in lastError().
  bool write(const db::Value& value);
  const QString& lastError() const { return lastError_; }

  void refresh();

 private:
  QPointer<DataSource> source_;
  QMetaObject::Connection connection_;
  QString fieldName_;
  Show show_;
  bool writing_ = false;
  QString lastError_;
};

}  // namespace velmora::dataset
