#include "database/datafields/incremental_field.h"

#include "core/dates/convert_error.h"
#include "database/datafields/sql_statements.h"
#include "database/strings/strings_data.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"

#include <QThread>

namespace velmora::database {

namespace {

constexpr int kCounterObject = 41;
constexpr int kValueRow = 1;
constexpr int kDigitsRow = 2;
const QString kName = QStringLiteral("STR1");

// How long a draw waits for another user's draw of the same counter: the
// other one commits with its one statement, so a few tries are plenty.
constexpr int kDrawAttempts = 100;
constexpr int kDrawPauseMs = 10;

core::EConvertError invalidCounter() {
  return core::EConvertError(QStringLiteral("Zähler hat einen ungültigen Wert."));
}

}  // namespace

EReadError::EReadError(const QString& message) : std::runtime_error(message.toStdString()) {}

TincrementalField::TincrementalField(TIBData* strings) : vmStrings(strings) {}

void TincrementalField::SetCounter(const QString& Name, int Value, int Digits) {
  if (vmStrings == nullptr) return;
  const struct {
    int id;
    int value;
  } rows[] = {{kValueRow, Value}, {kDigitsRow, Digits}};
  for (const auto& row : rows) {
    const int strId = vmStrings->FindString(kCounterObject, row.id, kName, Name);
    if (strId == -1)
      vmStrings->InsertString(Name, QString::number(row.value), kCounterObject, row.id);
    else
      vmStrings->UpdateString(strId, Name, QString::number(row.value), kCounterObject, row.id);
  }
}

int TincrementalField::NextValue(const QString& Name) {
  if (vmStrings == nullptr) throw EReadError(QStringLiteral("no Strings!"));
  const int strId = vmStrings->FindString(kCounterObject, kValueRow, kName, Name);
  if (strId == -1) throw EReadError(QStringLiteral("Generator nicht gefunden."));
  try {
    return AutoInc ? drawNext(strId) : readNext(strId);
  } catch (const db::DatabaseError& e) {
    if (e.hasCode(db::isc::convertError)) throw invalidCounter();
    throw;
  }
}

// The old value comes back from the update that advanced it: nobody else can
// have read it in between.
int TincrementalField::drawNext(int strId) {
  for (int attempt = 1;; ++attempt) {
    try {
      db::Statement statement(
          *vmStrings->Transaction(),
          QStringLiteral("UPDATE STRINGS SET STR2 = CAST(CAST(STR2 AS INTEGER) + 1 AS VARCHAR(255)) "
                         "WHERE STR_ID = :ID RETURNING CAST(OLD.STR2 AS INTEGER)"));
      statement.setParam(QStringLiteral("ID"), strId);
      if (statement.execute() == 0) throw EReadError(QStringLiteral("Generator nicht gefunden."));
      const db::Value drawn = statement.output(0);
      if (drawn.isNull()) throw invalidCounter();
      return drawn.toInt();
    } catch (const db::DatabaseError& e) {
      if (!e.isConcurrencyConflict() || attempt == kDrawAttempts) throw;
    }
    QThread::msleep(kDrawPauseMs);
  }
}

int TincrementalField::readNext(int strId) {
  db::Value value;
  detail::forEachRow(*vmStrings->Transaction(),
                     QStringLiteral("SELECT CAST(STR2 AS INTEGER) FROM STRINGS WHERE STR_ID = :ID"), {{"ID", strId}},
                     [&](const db::Cursor& row) { value = row.value(0); });
  if (value.isNull()) throw invalidCounter();
  return value.toInt();
}

int TincrementalField::GetDigits(const QString& Name) {
  if (vmStrings == nullptr) return 0;
  const int strId = vmStrings->FindString(kCounterObject, kDigitsRow, kName, Name);
  if (strId == -1) return 0;
  QString digits;
  detail::forEachRow(*vmStrings->Transaction(), QStringLiteral("SELECT STR2 FROM STRINGS WHERE STR_ID = :ID"),
                     {{"ID", strId}}, [&](const db::Cursor& row) {
                       if (!row.isNull(0)) digits = row.value(0).toString();
                     });
  return digits.trimmed().toInt();
}

std::optional<QStringList> TincrementalField::GetCounterNames() {
  if (vmStrings == nullptr) return std::nullopt;
  vmStrings->SelectStrings(kCounterObject, kValueRow);
  return vmStrings->GetColumnList(kName);
}

bool TincrementalField::DeleteCounter(const QString& Name) {
  if (vmStrings == nullptr) throw EReadError(QStringLiteral("no Strings!"));
  for (int row : {kValueRow, kDigitsRow}) vmStrings->DeleteByValue(kCounterObject, row, kName, Name);
  return true;
}

}  // namespace velmora::database
