#pragma once

#include "platform/db/value.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

namespace velmora::db {
class Cursor;
class Statement;
class Transaction;
}  // namespace velmora::db

namespace velmora::contacts {

// Reads one row of any table for the merge fields and the automation
// objects. The table and the columns are identifiers, checked before they go
// into SQL; the row is chosen by column values passed as parameters.
class TvmDataGetter {
 public:
  explicit TvmDataGetter(std::function<db::Transaction*()> transaction);
  ~TvmDataGetter();

  QString SelectFields = QStringLiteral("*");  // "*" or names separated by commas
  QString TableName;

  // The row's condition: each column equal to its value, joined by "and".
  void addFilter(const QString& column, const db::Value& value);
  void clearFilter();

  // True when a row came back (the cursor stays on it); false when none or
  // on an error (a name that is no identifier, a database error), which is
  // reported as a script error of "Outputfield: Selection".
  bool Open();
  // The text of that column of the current row; false without a row or
  // such a column.
  bool GetFieldValue(const QString& FieldName, QString& Value) const;

 private:
  QString selectSql() const;

  std::function<db::Transaction*()> transaction_;
  QList<QPair<QString, db::Value>> filter_;
  std::unique_ptr<db::Statement> statement_;
  std::unique_ptr<db::Cursor> cursor_;
};

}  // namespace velmora::contacts
