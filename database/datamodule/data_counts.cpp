// Counts and lookups of the data module. Every count is a COUNT query, so
// no dataset fetches rows to count them.

#include "core/log/velmconsole.h"
#include "database/datamodule/anniversary.h"
#include "database/datamodule/count_select.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "platform/dataset/count_rows.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

#include <QScopeGuard>

namespace velmora::database {

namespace {

using Params = QHash<QString, db::Value>;

QString priorText(QChar prior) { return QString(prior); }

// A plain count over one user's rows; the rows themselves are never read.
int countOfUser(db::Transaction& transaction, const QString& countSql, int userId) {
  db::Statement statement(transaction, countSql);
  statement.setParam(QStringLiteral("ID"), userId);
  db::Cursor cursor = statement.openCursor();
  return cursor.fetch() ? cursor.value(0).toInt() : 0;
}

}  // namespace

int TDATA::countWhere(const QString& selectSql, const QString& where, const QHash<QString, db::Value>& params) {
  const QString counting = countingSelect(selectSql);
  if (counting.isEmpty()) return 0;
  db::Statement statement(*session_.IBOTransaction(), counting + u'\n' + where);
  for (auto it = params.begin(); it != params.end(); ++it) statement.setParam(it.key(), it.value());
  db::Cursor cursor = statement.openCursor();
  const int count = cursor.fetch() ? cursor.value(QLatin1String(countColumnName)).toInt() : 0;
  cursor.close();
  return count;
}

int TDATA::CountRecords(const QString& SelectSQL, const QString& Where) {
  try {
    return countWhere(SelectSQL, Where, {});
  } catch (const std::exception&) {
    return 0;
  }
}

int TDATA::CountEngagingsOfUser(int UserId) {
  return countOfUser(*session_.IBOTransaction(), QStringLiteral("select count(*) from TERMIN where INHABER = :ID"),
                     UserId);
}

int TDATA::CountAdressesOfUser(int UserId) {
  return countOfUser(*session_.IBOTransaction(),
                     QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = :ID"), UserId);
}

int TDATA::CountApByPrior(int AdressId, QChar Prior) {
  return countWhere(QStringLiteral("SELECT * from AP"), QStringLiteral("Where ADRESS_ID = :ID AND PRIOR = :PRIOR"),
                    {{QStringLiteral("ID"), AdressId}, {QStringLiteral("PRIOR"), priorText(Prior)}});
}

int TDATA::AP_GetByPrior(int AdressId, const QString& Prior) {
  try {
    reload(*TMP_SQL_AP, QStringLiteral("SELECT * from AP WHERE ADRESS_ID = :ID AND PRIOR = :PRIOR"),
           {{QStringLiteral("ID"), AdressId}, {QStringLiteral("PRIOR"), Prior}});
    return int(TMP_SQL_AP->CountAll());
  } catch (const std::exception& e) {
    core::ConsoleLogException(
        e, QStringLiteral("SQL Selektion für Ansprechpartner konnte nicht durchgeführt werden! TDATA.AP_GetByPrior"));
    return 0;
  }
}

int TDATA::GetApIdByPrior(int AdressId, QChar Prior) {
  const QString select = QStringLiteral("SELECT * from AP");
  QString where = QStringLiteral("Where ADRESS_ID = :ID AND PRIOR = :PRIOR");
  Params params{{QStringLiteral("ID"), AdressId}, {QStringLiteral("PRIOR"), priorText(Prior)}};
  try {
    if (countWhere(select, where, params) == 0) {
      where = QStringLiteral("Where Adress_ID = :ID");
      params.remove(QStringLiteral("PRIOR"));
      if (countWhere(select, where, params) <= 0) return -1;
    }
  } catch (const std::exception&) {
    return -1;
  }
  const auto close = qScopeGuard([&] { TMP_SQL_AP->Close(); });
  reload(*TMP_SQL_AP, select + u' ' + where, params);
  return TMP_SQL_AP->IsEmpty() ? -1 : TMP_SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt();
}

int TDATA::GetFirstApId(int AdressId) {
  try {
    db::Statement select(*session_.IBOTransaction(),
                         QStringLiteral("SELECT AP_ID, ADRESS_ID FROM AP WHERE ADRESS_ID = :ID"));
    select.setParam(QStringLiteral("ID"), AdressId);
    db::Cursor cursor = select.openCursor();
    return cursor.fetch() ? cursor.value(0).toInt() : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

int TDATA::CountNewAdresses(const QString& SelectSQL, const QString& Where) {
  if (SelectSQL.isEmpty()) return 0;
  const QString where = Where.trimmed().isEmpty() ? QStringLiteral("WHERE SPERRE_AUTHORITY = 2")
                                                  : Where + QStringLiteral(" AND SPERRE_AUTHORITY = 2");
  return int(dataset::countRows(*session_.IBOTransaction(), SelectSQL + u'\n' + where));
}

bool TDATA::EngagingExists(int Art, int AdressId, const QDate& Date, int ApId) {
  QString where = QStringLiteral("WHERE T.Datum = :DATUM AND T.Art = :ART AND T.ADRESS_IDV = :ID");
  Params params{{QStringLiteral("DATUM"), Date}, {QStringLiteral("ART"), Art}, {QStringLiteral("ID"), AdressId}};
  if (ApId >= 0) {
    where += QStringLiteral(" AND T.AP = :AP");
    params[QStringLiteral("AP")] = ApId;
  }
  return dataset::countRows(*session_.IBOTransaction(), QStringLiteral("select * from termin t ") + where, params) > 0;
}

bool TDATA::GetEValues(int EigenschaftId, QStringList& List) {
  try {
    reload(*EVALUE, QStringLiteral("SELECT * FROM EVALUE WHERE Eigenschaft_ID = :ID"),
           {{QStringLiteral("ID"), EigenschaftId}});
    const bool rows = !EVALUE->IsEmpty();
    for (EVALUE->First(); !EVALUE->Eof(); EVALUE->Next())
      List.append(EVALUE->fieldByName(QStringLiteral("WERT")).asString());
    EVALUE->Close();
    return rows;
  } catch (const std::exception&) {
    EVALUE->Close();
    consoleError(QStringLiteral("Fehler beim selektieren der Vorgabewerte."));
    return false;
  }
}

QStringList TDATA::AdresseSQL(int AdressId) {
  return {QStringLiteral("Select * from ADRESSE"), QStringLiteral("Where Adress_ID = ") + QString::number(AdressId)};
}

QDate TDATA::NextAnniversary(bool NextYear, const QDate& Date) {
  return nextAnniversary(NextYear, Date, QDate::currentDate());
}

}  // namespace velmora::database
