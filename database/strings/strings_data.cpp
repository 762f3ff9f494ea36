#include "database/strings/strings_data.h"

#include "database/strings/sorted_texts.h"
#include "database/strings/str_holder.h"
#include "database/strings/strings_list_dialog.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace velmora::database {

namespace {

// The text columns a caller may name; anything else never reaches the SQL.
QString checkedTextColumn(const QString& fieldName) {
  const QString upper = fieldName.trimmed().toUpper();
  if (upper == QLatin1String("STR1") || upper == QLatin1String("STR2")) return upper;
  throw std::invalid_argument("STRINGS has no text column " + fieldName.toStdString());
}

QString objectCondition(int id) {
  return id == -1 ? QStringLiteral("OBJECT = :OBJECT") : QStringLiteral("OBJECT = :OBJECT AND ID = :ID");
}

void bindObject(db::Statement& statement, int object, int id) {
  statement.setParam(QStringLiteral("OBJECT"), object);
  if (id != -1) statement.setParam(QStringLiteral("ID"), id);
}

}  // namespace

TIBData::TIBData(QObject* owner) : QObject(owner) {}

void TIBData::setTransaction(db::Transaction* transaction) {
  if (!transaction) return;
  selection_.close();
  transaction_ = transaction;
  source_ = nullptr;
}

void TIBData::setTransactionSource(std::function<db::Transaction*()> source) {
  selection_.close();
  transaction_ = nullptr;
  source_ = std::move(source);
}

db::Transaction& TIBData::boundTransaction() const {
  db::Transaction* transaction = Transaction();
  if (!transaction) throw db::DatabaseError(QStringLiteral("TvmStringsData: keine Transaktion zugewiesen."));
  return *transaction;
}

void TIBData::SelectStrings(int Object, int Id) {
  selection_.close();
  db::Transaction* transaction = Transaction();
  if (!transaction) return;
  db::Statement statement(*transaction, QStringLiteral("SELECT STR_ID, OBJECT, ID, STR1, STR2 FROM STRINGS WHERE ") +
                                            objectCondition(Id) + QStringLiteral(" ORDER BY STR_ID"));
  bindObject(statement, Object, Id);
  selection_.load(statement);
}

std::optional<QStringList> TIBData::GetColumnList(const QString& FieldName) const {
  if (!selection_.isOpen() || selection_.isEmpty() || selection_.columnIndex(FieldName) < 0) return std::nullopt;
  return ColumnToList(selection_, FieldName);
}

QStringList TIBData::ColumnToList(const QueryRows& Query, const QString& FieldName) {
  QStringList values;
  for (int row = 0; row < Query.rowCount(); ++row) values << Query.value(row, FieldName).toString();
  return sortedTexts(std::move(values));
}

void TIBData::FillHolder(TvmStrHolder& Holder) const {
  if (selection_.isEmpty()) return;
  std::vector<int> order(static_cast<std::size_t>(selection_.rowCount()));
  std::iota(order.begin(), order.end(), 0);
  const auto str1 = [this](int row) { return selection_.value(row, QStringLiteral("STR1")).toString(); };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return textLessNoCase(str1(a), str1(b)); });
  Holder.Strings1.clear();
  Holder.Strings2.clear();
  for (int row : order) {
    Holder.Strings1 << str1(row);
    Holder.Strings2 << selection_.value(row, QStringLiteral("STR2")).toString();
  }
}

int TIBData::FindString(int Object, int Id, const QString& FieldName, const QString& Value) {
  const QString column = checkedTextColumn(FieldName);
  selection_.close();
  db::Statement statement(boundTransaction(),
                          QStringLiteral("SELECT FIRST 1 STR_ID FROM STRINGS WHERE ") + objectCondition(Id) +
                              QStringLiteral(" AND UPPER(") + column +
                              QStringLiteral(") = UPPER(CAST(:VAL AS VARCHAR(255))) ORDER BY STR_ID"));
  bindObject(statement, Object, Id);
  statement.setParam(QStringLiteral("VAL"), Value);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0).toInt() : -1;
}

void TIBData::execute(const QString& sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
  selection_.close();
  db::Statement statement(boundTransaction(), sql);
  for (const auto& [name, value] : params) statement.setParam(QString::fromLatin1(name), value);
  statement.execute();
}

void TIBData::InsertString(const QString& Str1, const QString& Str2, int Object, int Id) {
  execute(QStringLiteral("INSERT INTO STRINGS (OBJECT, ID, STR1, STR2) VALUES (:OBJECT, :ID, :STR1, :STR2)"),
          {{"OBJECT", Object}, {"ID", Id}, {"STR1", Str1}, {"STR2", Str2}});
}

void TIBData::UpdateString(int StrId, const QString& Str1, const QString& Str2, int Object, int Id) {
  execute(QStringLiteral("UPDATE STRINGS SET OBJECT = :OBJECT, ID = :ID, STR1 = :STR1, STR2 = :STR2 "
                         "WHERE STR_ID = :STR_ID"),
          {{"OBJECT", Object}, {"ID", Id}, {"STR1", Str1}, {"STR2", Str2}, {"STR_ID", StrId}});
}

void TIBData::DeleteString(int StrId) {
  execute(QStringLiteral("DELETE FROM STRINGS WHERE STR_ID = :STR_ID"), {{"STR_ID", StrId}});
}

void TIBData::DeleteStrings(int Object, int Id) {
  selection_.close();
  db::Statement statement(boundTransaction(), QStringLiteral("DELETE FROM STRINGS WHERE ") + objectCondition(Id));
  bindObject(statement, Object, Id);
  statement.execute();
}

void TIBData::DeleteByValue(int Object, int Id, const QString& FieldName, const QString& Value) {
  const int strId = FindString(Object, Id, FieldName, Value);
  if (strId != -1) DeleteString(strId);
}

void TIBData::AddMissing(int Object, int Id, const QStringList& Str1List, const QStringList* Str2List) {
  if (Str2List && Str2List->size() < Str1List.size())
    throw std::invalid_argument("AddMissing: the second list is shorter than the first");
  for (int i = 0; i < Str1List.size(); ++i) {
    if (FindString(Object, Id, QStringLiteral("STR1"), Str1List[i]) != -1) continue;
    InsertString(Str1List[i], Str2List ? (*Str2List)[i] : QString(), Object, Id);
  }
}

void TIBData::AddFromHolder(int Object, int Id, const TvmStrHolder& Holder) {
  AddMissing(Object, Id, Holder.Strings1, &Holder.Strings2);
}

void TIBData::EditList(const QString& Caption, const QString& Prompt, int ListId) {
  Tstrdirectdlg dialog(this, ListId, Caption, Prompt);
  dialog.exec();
}

}  // namespace velmora::database
