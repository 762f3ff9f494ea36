#pragma once

#include "platform/db/column_info.h"
#include "platform/db/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

// One field of a dataset: a column of its SELECT (a data field), or a field
// the program adds that the database does not hold (calculated, lookup).
//
// Reading a field gives the value of the dataset's active row: the row being
// calculated inside OnCalcFields, the edit buffer while the dataset edits or
// inserts, the current row otherwise. Writing is allowed while the dataset
// edits or inserts, and for calculated and lookup fields inside OnCalcFields.
//
// A Field object lives as long as its dataset. When a reopened SELECT no
// longer has a column of that name the field is marked absent: findField()
// no longer finds it and using it raises.
namespace velmora::dataset {

class Dataset;

enum class FieldKind { Data, Calculated, Lookup };

// Where a lookup field takes its value from: the row of `dataset` whose
// `lookupKeyField` equals this dataset's `keyField`, its `resultField`; or,
// when `compute` is set, compute(key value).
struct LookupDefinition {
  QString keyField;
  Dataset* dataset = nullptr;
  QString lookupKeyField;
  QString resultField;
  std::function<db::Value(const db::Value& key)> compute;
};

class Field {
 public:
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const QString& fieldName() const { return name_; }
  FieldKind kind() const { return kind_; }
  Dataset& dataset() const { return *dataset_; }
  bool present() const { return present_; }

  // What the database says about the column (name, table, type, length,
  // scale, nullability); for calculated and lookup fields the type and size
  // they were declared with.
  const db::ColumnInfo& info() const { return info_; }
  db::ColumnType dataType() const { return info_.type; }
  bool isBlob() const { return info_.type == db::ColumnType::Blob; }
  // True for a column of the dataset's update table (written on post).
  bool updatable() const { return updatable_; }
  // True for a key field of the update table.
  bool isKey() const { return key_; }

  // A required field must have a value when the row is posted. Data fields
  // of NOT NULL columns start required, except key fields (the database fills
  // them) and columns of other tables.
  bool required() const { return required_; }
  void setRequired(bool on) {
    required_ = on;
    requiredSetByUser_ = true;
  }
  // A read-only field cannot be set and is never written.
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }
  // Set into every new row before OnNewRecord.
  const db::Value& defaultValue() const { return default_; }
  void setDefaultValue(const db::Value& value) { default_ = value; }

  db::Value value() const;
  // The value as read from the database (the current one outside editing).
  db::Value oldValue() const;
  bool isNull() const { return value().isNull(); }
  // Dates and times as German users read them ("31.01.2024", "13:45:00").
  QString asString() const;
  qint64 asInteger() const { return value().toInt64(); }
  double asDouble() const { return value().toDouble(); }
  bool asBoolean() const { return value().toBool(); }
  QDate asDate() const { return value().toDate(); }
  QDateTime asDateTime() const { return value().toDateTime(); }

  // Stores the value in the field's own kind (text into a number field is
  // parsed; an empty text into a non-text field is NULL). Raises
  // DatabaseError when the value does not fit or the field cannot be set now.
  void setValue(const db::Value& value);
  void clear() { setValue(db::Value()); }

  // Converts a value to the kind this field holds.
  db::Value convert(const db::Value& value) const;

  const LookupDefinition& lookup() const { return lookup_; }

 private:
  friend class Dataset;
  Field(Dataset* dataset, QString name, FieldKind kind) : dataset_(dataset), name_(std::move(name)), kind_(kind) {}

  Dataset* dataset_ = nullptr;
  QString name_;
  FieldKind kind_;
  db::ColumnInfo info_;
  int slot_ = -1;  // index into a row of the dataset
  bool present_ = true;
  bool updatable_ = false;
  bool key_ = false;
  bool required_ = false;
  bool requiredSetByUser_ = false;
  bool readOnly_ = false;
  db::Value default_;
  LookupDefinition lookup_;
};

}  // namespace velmora::dataset
