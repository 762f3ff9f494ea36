#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datafields/sql_statements.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

using detail::execute;
using detail::forEachRow;

const QString kCurrentReference =
    QStringLiteral("EIGENSCHAFT_ID = :ID AND REF_ID = :REF AND FTYPE = :TYP AND FSERIE = :SERIE");

}  // namespace

bool TSQLDatenfelder::LoadValueCache() {
  cache_.clear();
  ++cacheReads_;
  db::Transaction& work = transaction();
  if (!cacheRead_ || cacheReadTransaction_ != &work || !cacheRead_->isOpen()) {
    // "+ 0": the rows are sorted after the index on REF_ID found them;
    // walking the key's index in order would visit every row.
    cacheRead_ = std::make_unique<db::Statement>(
        work, QStringLiteral("SELECT EIGENSCHAFT_ID, FVALUE FROM FIELDVALS "
                             "WHERE REF_ID = :REF AND FTYPE = :TYP AND FSERIE = :SERIE ORDER BY FIELD_ID + 0"));
    cacheReadTransaction_ = &work;
  }
  cacheRead_->setParam(QStringLiteral("REF"), RefID);
  cacheRead_->setParam(QStringLiteral("TYP"), RefTyp);
  cacheRead_->setParam(QStringLiteral("SERIE"), RefSerie);
  db::Cursor row = cacheRead_->openCursor();
  while (row.fetch()) {
    if (row.isNull(1)) continue;
    const QString value = row.value(1).toString();
    const int id = row.value(0).toInt();
    if (!value.isEmpty() && !cache_.contains(id)) cache_.insert(id, value);
  }
  cacheLoaded_ = true;
  return true;
}

bool TSQLDatenfelder::GetCachedValue(int EigenschaftId, QString& Value) const {
  const auto found = cache_.constFind(EigenschaftId);
  if (found == cache_.constEnd()) {
    Value.clear();
    return false;
  }
  Value = *found;
  return true;
}

void TSQLDatenfelder::ClearValueCache() {
  cache_.clear();
  cacheLoaded_ = false;
}

QString TSQLDatenfelder::GetFieldValue(int EigenschaftId, int RefId) {
  QStringList values;
  forEachRow(transaction(), QStringLiteral("SELECT FVALUE FROM FIELDVALS WHERE REF_ID = :REF AND EIGENSCHAFT_ID = :ID"),
             {{"REF", RefId}, {"ID", EigenschaftId}},
             [&](const db::Cursor& row) { values.append(row.isNull(0) ? QString() : row.value(0).toString()); });
  return values.size() == 1 ? values.front() : QString();
}

int TSQLDatenfelder::countValueRows(int EigenschaftId) {
  int rows = 0;
  forEachRow(transaction(), QStringLiteral("SELECT COUNT(*) FROM FIELDVALS WHERE ") + kCurrentReference,
             {{"ID", EigenschaftId}, {"REF", RefID}, {"TYP", RefTyp}, {"SERIE", RefSerie}},
             [&](const db::Cursor& row) { rows = row.value(0).toInt(); });
  return rows;
}

bool TSQLDatenfelder::insertValueRow(int EigenschaftId, const QString& Value) {
  try {
    execute(transaction(),
            QStringLiteral("INSERT INTO FIELDVALS (EIGENSCHAFT_ID, REF_ID, FVALUE, FTYPE, FSERIE) "
                           "VALUES (:ID, :REF, :VAL, :TYP, :SERIE)"),
            {{"ID", EigenschaftId}, {"REF", RefID}, {"VAL", Value}, {"TYP", RefTyp}, {"SERIE", RefSerie}});
    return true;
  } catch (const db::DatabaseError& e) {
    // The unique key keeps one row per definition and reference: the row
    // another user wrote first is there now.
    if (e.isUniqueViolation()) return false;
    throw;
  }
}

void TSQLDatenfelder::updateValueRow(int EigenschaftId, const QString& Value) {
  execute(transaction(), QStringLiteral("UPDATE FIELDVALS SET FVALUE = :VAL WHERE ") + kCurrentReference,
          {{"VAL", Value}, {"ID", EigenschaftId}, {"REF", RefID}, {"TYP", RefTyp}, {"SERIE", RefSerie}});
}

// The address lists' copy of the value; a value whose VADREIG row is missing
// gets one under the group it is written for.
void TSQLDatenfelder::writeVadreig(int EigenschaftId, const QString& Value, const QString& GroupName) {
  const auto updated = execute(transaction(),
                               QStringLiteral("UPDATE VADREIG SET WERT = :VAL "
                                              "WHERE EIGENSCHAFT_ID = :ID AND ADRESS_ID = :REF"),
                               {{"VAL", Value}, {"ID", EigenschaftId}, {"REF", RefID}});
  if (updated > 0 || Value.isEmpty()) return;
  execute(
      transaction(),
      QStringLiteral("INSERT INTO VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT, GRUPPE) VALUES (:REF, :ID, :VAL, :GRP)"),
      {{"REF", RefID},
       {"ID", EigenschaftId},
       {"VAL", Value},
       {"GRP", GroupName.isEmpty() ? db::Value() : db::Value(GroupName)}});
}

void TSQLDatenfelder::WriteValue(int EigenschaftId, const QString& Value, const QString& GroupName) {
  const bool firstValue = countValueRows(EigenschaftId) == 0;
  if (firstValue && (Value.isEmpty() || Value == QLatin1String("0"))) return;
  db::UnitOfWork unit(transaction());
  if (firstValue && insertValueRow(EigenschaftId, Value)) {
    writeVadreig(EigenschaftId, Value, GroupName);
    unit.commit();
    afterWrite();
    return;
  }
  updateValueRow(EigenschaftId, Value);
  writeVadreig(EigenschaftId, Value, GroupName);
  unit.commit();
}

bool TSQLDatenfelder::UpdateFieldValue(int EigenschaftId, const QString& Value) {
  if (Value.isEmpty() || EigenschaftId < 0) return true;
  try {
    db::UnitOfWork unit(transaction());
    const auto updated =
        execute(transaction(), QStringLiteral("UPDATE FIELDVALS SET FVALUE = :VAL WHERE ") + kCurrentReference,
                {{"VAL", Value}, {"ID", EigenschaftId}, {"REF", RefID}, {"TYP", RefTyp}, {"SERIE", RefSerie}});
    if (updated == 0 && !insertValueRow(EigenschaftId, Value)) updateValueRow(EigenschaftId, Value);
    unit.commit();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSQLDatenfelder.UpdateFieldValue"));
    return false;
  }
}

void TSQLDatenfelder::DelDFValue(int EigenschaftId, const QString& Value, const QString& GroupName) {
  if (EigenschaftId < 0 && !GroupName.isEmpty()) return;
  try {
    db::UnitOfWork unit(transaction());
    execute(transaction(),
            QStringLiteral("DELETE FROM FIELDVALS WHERE ") + kCurrentReference + QStringLiteral(" AND FVALUE = :VAL"),
            {{"ID", EigenschaftId}, {"REF", RefID}, {"TYP", RefTyp}, {"SERIE", RefSerie}, {"VAL", Value}});
    const QString group = GroupName.isEmpty() ? QStringLiteral("GRUPPE IS NULL") : QStringLiteral("GRUPPE = :GRP");
    const QString sql = QStringLiteral(
                            "DELETE FROM VADREIG WHERE EIGENSCHAFT_ID = :ID AND ADRESS_ID = :REF AND "
                            "WERT = :VAL AND ") +
                        group;
    if (GroupName.isEmpty())
      execute(transaction(), sql, {{"ID", EigenschaftId}, {"REF", RefID}, {"VAL", Value}});
    else
      execute(transaction(), sql, {{"ID", EigenschaftId}, {"REF", RefID}, {"VAL", Value}, {"GRP", GroupName}});
    unit.commit();
    afterWrite();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TSQLDatenfelder.DelDFValue"));
  }
}

void TSQLDatenfelder::DelGroupValues(const QString& GroupName) {
  db::UnitOfWork unit(transaction());
  execute(transaction(), QStringLiteral("DELETE FROM VADREIG WHERE ADRESS_ID = :REF AND GRUPPE = :GRP"),
          {{"REF", RefID}, {"GRP", GroupName}});
  execute(transaction(),
          QStringLiteral("DELETE FROM FIELDVALS WHERE REF_ID = :REF AND FTYPE = :TYP AND FSERIE = :SERIE AND "
                         "EIGENSCHAFT_ID IN (SELECT EIGENSCHAFT_ID FROM EIGENSCHAFT WHERE GRUPPE = :GRP)"),
          {{"REF", RefID}, {"TYP", RefTyp}, {"SERIE", RefSerie}, {"GRP", GroupName}});
  unit.commit();
}

// ---- the cache of one fill --------------------------------------------------------

ValueCacheScope::ValueCacheScope(TSQLDatenfelder& fields) : fields_(fields), owns_(!fields.valueCacheLoaded()) {
  if (owns_) fields_.LoadValueCache();
}

ValueCacheScope::~ValueCacheScope() {
  if (owns_) fields_.ClearValueCache();
}

}  // namespace velmora::database
