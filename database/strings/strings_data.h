#pragma once

#include "database/strings/query_rows.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::db {
class Transaction;
}

// The component that reads and writes the Strings table (STRINGS): rows
// addressed by OBJECT (the kind of entry) and ID (the list or owner; -1
// stands for "any ID" where stated), with the texts STR1 and STR2.
//
// It keeps one selection at a time: each select, find or write closes the
// previous one, and the readers (GetColumnList, FillHolder) work on the rows
// of the last select. All values go to the statements as parameters; a
// column name a caller gives is checked against the table's text columns.
// Writes are committed by the bound transaction (the session's auto-commit
// work transaction); their errors propagate.
namespace velmora::database {

class TvmStrHolder;

class TIBData : public QObject {
  Q_OBJECT

 public:
  explicit TIBData(QObject* owner = nullptr);

  // Binds the component; nullptr is ignored.
  void setTransaction(db::Transaction* transaction);
  // Binds the component to the transaction `source` gives at each use: the
  // session's work transaction, which a reconnect (a user change, a tenant
  // switch) replaces. A null answer counts as unbound.
  void setTransactionSource(std::function<db::Transaction*()> source);
  db::Transaction* Transaction() const { return source_ ? source_() : transaction_; }

  // Opens the selection on the rows of Object (and Id unless -1), ordered by
  // STR_ID. Does nothing while unbound.
  void SelectStrings(int Object, int Id);
  const QueryRows& selection() const { return selection_; }

  // The column's values over the selection, sorted; nothing when the
  // selection is closed or empty or the column unknown.
  std::optional<QStringList> GetColumnList(const QString& FieldName) const;
  // The same over any open query; empty when it has no rows.
  static QStringList ColumnToList(const QueryRows& Query, const QString& FieldName);
  // Strings1 := STR1, Strings2 := STR2 of the selection, ordered by STR1;
  // nothing happens when the selection is empty.
  void FillHolder(TvmStrHolder& Holder) const;

  // STR_ID of the first row of Object (and Id unless -1) whose column
  // FieldName (STR1 or STR2) equals Value ignoring case; -1 when none.
  int FindString(int Object, int Id, const QString& FieldName, const QString& Value);

  void InsertString(const QString& Str1, const QString& Str2, int Object, int Id);
  void UpdateString(int StrId, const QString& Str1, const QString& Str2, int Object, int Id);
  void DeleteString(int StrId);
  void DeleteStrings(int Object, int Id);
  void DeleteByValue(int Object, int Id, const QString& FieldName, const QString& Value);
  // Inserts every entry of Str1List not yet stored as STR1 under Object and
  // Id, with the entry of Str2List at the same index as STR2 (empty without
  // one). A Str2List shorter than Str1List raises std::invalid_argument
  // before anything is written.
  void AddMissing(int Object, int Id, const QStringList& Str1List, const QStringList* Str2List = nullptr);
  void AddFromHolder(int Object, int Id, const TvmStrHolder& Holder);

  // Shows the list editor on OBJECT 58, ID ListId, modally.
  void EditList(const QString& Caption, const QString& Prompt, int ListId);

 private:
  db::Transaction& boundTransaction() const;
  void execute(const QString& sql, std::initializer_list<std::pair<const char*, db::Value>> params);

  db::Transaction* transaction_ = nullptr;
  std::function<db::Transaction*()> source_;
  QueryRows selection_;
};

// The published name of the component's instances.
using TvmStringsData = TIBData;

}  // namespace velmora::database
