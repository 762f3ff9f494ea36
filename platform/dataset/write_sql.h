#pragma once

#include <QString>

#include <vector>

// Texts of the statements a dataset posts with. Pure: names in, SQL out.
// Every name is quoted; values travel as parameters named ":V<n>" (the new
// value of column n) and ":O<n>" (its old value).
namespace velmora::dataset {

struct WriteColumn {
  QString name;  // the column's name in the table
  int number;    // n of its parameters
};

// How the row to change is found again: a key column by equality, every
// other column by IS NOT DISTINCT FROM, so that NULL matches NULL.
struct WhereColumn {
  WriteColumn column;
  bool key;
};

QString insertSql(const QString& table, const std::vector<WriteColumn>& written,
                  const std::vector<WriteColumn>& returning);
QString updateSql(const QString& table, const std::vector<WriteColumn>& set, const std::vector<WhereColumn>& where);
QString deleteSql(const QString& table, const std::vector<WhereColumn>& where);

QString newValueParam(int number);
QString oldValueParam(int number);

}  // namespace velmora::dataset
