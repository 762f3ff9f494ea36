#pragma once

#include "platform/dataset/dataset.h"
#include "platform/db/value.h"
#include "platform/script/stdlib/string_list.h"

#include <QHash>
#include <QPointer>

// TQuery: a dataset a script makes. Its SQL is a string list the script
// fills; its parameters are kept by name until Open or ExecSQL hands them
// to the dataset (a new SQL text drops them, as in the VCL).
namespace velmora::script::db {

class ScriptQuery : public dataset::Dataset {
  Q_OBJECT

 public:
  explicit ScriptQuery(velmora::db::Transaction* transaction, QObject* parent = nullptr);

  stdlib::StringList* sqlLines() const { return sql_; }
  void setParamValue(const QString& name, const velmora::db::Value& value);
  velmora::db::Value paramValue(const QString& name) const;

  // Open and ExecSQL with the SQL and parameters of the script.
  void openQuery();
  std::int64_t execQuery();
  std::int64_t rowsAffected() const { return rowsAffected_; }

  // The TDatabase the script gave the query (nullptr: the default transaction).
  QPointer<QObject> database;

 private:
  // Takes the SQL text when it changed and passes the parameters on.
  void prepare();
  stdlib::StringList* sql_ = nullptr;
  QString appliedSql_;
  QHash<QString, velmora::db::Value> params_;  // by upper-case name
  std::int64_t rowsAffected_ = -1;
};

// TField: one field of a dataset as a script object (made on first use,
// a child of its dataset).
class ScriptField : public QObject {
  Q_OBJECT

 public:
  ScriptField(dataset::Field& field, QObject* parent) : QObject(parent), field_(&field) {}
  dataset::Field& field() const { return *field_; }
  QString displayLabel;

 private:
  dataset::Field* field_ = nullptr;
};

// The script object of a field.
ScriptField* scriptField(dataset::Dataset& dataset, dataset::Field& field);

// TParam: one named parameter of a query.
class ScriptParam : public QObject {
  Q_OBJECT

 public:
  ScriptParam(ScriptQuery& query, QString name) : QObject(&query), name_(std::move(name)) {}
  ScriptQuery& query() const { return *static_cast<ScriptQuery*>(parent()); }
  const QString& name() const { return name_; }

 private:
  QString name_;
};

}  // namespace velmora::script::db
