// Reloads of the data module's datasets for one address, contact person,
// appointment or order. Numbers travel as parameters.

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"

namespace velmora::database {

const QString& adresseDesignSelect();

namespace {

using Params = QHash<QString, db::Value>;

// Runs `body` with the dataset's controls disabled, enabling them again in
// every case.
template <typename F>
auto withControlsDisabled(dataset::Dataset& set, F body) {
  set.DisableControls();
  struct Enable {
    dataset::Dataset& set;
    ~Enable() { set.EnableControls(); }
  } enable{set};
  return body();
}

// The select with " <condition> :ID" appended and the id bound, when
// `restrict` holds; the select alone otherwise.
std::pair<QString, Params> restrictedTo(const QString& select, const char* condition, int id, bool restrict) {
  if (!restrict) return {select, {}};
  return {select + u' ' + QLatin1String(condition) + QStringLiteral(" :ID"), {{QStringLiteral("ID"), id}}};
}

// A collation name from the settings, quoted like any identifier.
QString collateName(const QString& name) { return db::quoteIdentifier(db::normalizeIdentifier(name)); }

}  // namespace

void TDATA::reload(dataset::Dataset& set, const QString& sql, const QHash<QString, db::Value>& params) {
  set.Close();
  set.setSql(sql);
  for (auto it = params.begin(); it != params.end(); ++it) set.setParam(it.key(), it.value());
  set.Open();
}

void TDATA::execOnSession(const QString& sql, const QHash<QString, db::Value>& params) {
  db::Statement statement(*session_.IBOTransaction(), sql);
  for (auto it = params.begin(); it != params.end(); ++it) statement.setParam(it.key(), it.value());
  statement.execute();
}

bool TDATA::DoSql_Termin(int AdressId, int TerminId) {
  return withControlsDisabled(*TERMIN, [&] {
    try {
      QString sql = QStringLiteral("SELECT * FROM TERMIN");
      Params params;
      if (AdressId >= 0) {
        sql += QStringLiteral(" WHERE ADRESS_IDV = :ID");
        params[QStringLiteral("ID")] = AdressId;
      } else if (TerminId >= 0) {
        sql += QStringLiteral(" WHERE TERMIN_UD = :ID");
        params[QStringLiteral("ID")] = TerminId;
      }
      reload(*TERMIN, sql, params);
      return !TERMIN->IsEmpty();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("TDATA.DoSql_Termin"));
      return false;
    }
  });
}

void TDATA::DoSql_Bank(int AdressId) {
  try {
    const auto [sql, params] = restrictedTo(
        QStringLiteral("select KREDITKARTE_ABLAUF_JAHR, KREDITART, BANK_ID, ADRESS_ID, GELDINSTITUT, BLZ, KONTO, "
                       "KREDITKARTE_ANBIETER, KREDITKARTE_NUMMER, KREDITKARTE_STRASSE, KREDITKARTE_ABLAUF, "
                       "LASTSCHRIFT from BANK"),
        "where adress_id =", AdressId, AdressId > 0);
    reload(*BANK, sql, params);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error DoSql_Bank (DATA)"), 1);
  }
}

QString TDATA::ContactListSql() const {
  return QStringLiteral(
             "select KONTAKT_ID, OBJECTTYP, ADRESS_ID, KONTAKTDATUM, KONTAKTART, GESPROCHENMIT, "
             "ERGEBNIS, GRUND, APERREICHT, TELEFONKONTAKTER, CREATED, UPDATED, ICHISTORY from KONTAKT "
             "where adress_id = :ID") +
         contactOrder();
}

QString TDATA::contactOrder() const {
  return QStringLiteral(" order by KONTAKTDATUM DESC, KontaktArt COLLATE ") + collateName(collation());
}

void TDATA::DoSql_Kontakt(int AdressId) {
  try {
    const auto [sql, params] = restrictedTo(
        QStringLiteral("select KONTAKT_ID, OBJECTTYP, ADRESS_ID, KONTAKTDATUM, KONTAKTART, KONTAKTINHALT, "
                       "GESPROCHENMIT, ERGEBNIS, GRUND, APERREICHT, TELEFONKONTAKTER, CREATED, UPDATED, ICHISTORY "
                       "from KONTAKT"),
        "where adress_id =", AdressId, AdressId > 0);
    reload(*KONTAKT, sql + contactOrder(), params);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error DoSql_Kontakt (DATA)"), 1);
  }
}

void TDATA::DoSQL_AP(int AdressId, const QString& OrderBy) {
  try {
    QString sql = QStringLiteral("SELECT * FROM AP WHERE ADRESS_ID = :ID");
    if (!OrderBy.isEmpty()) {
      // A column name from the caller: checked, never pasted raw.
      sql += QStringLiteral(" ORDER BY ") + db::quoteIdentifier(db::normalizeIdentifier(OrderBy));
      if (OrderBy.compare(QLatin1String("PRIOR"), Qt::CaseInsensitive) != 0)
        sql += QStringLiteral(" COLLATE ") + collateName(collation());
    }
    reload(*SQL_AP, sql, {{QStringLiteral("ID"), AdressId}});
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error DoSQL_AP (Data)."), 1);
  }
}

bool TDATA::DoSQL_AP(int AdressId, int ApId) {
  return withControlsDisabled(*AP, [&] {
    try {
      if (AdressId < 0)
        reload(*AP, QStringLiteral("SELECT * FROM AP WHERE AP_ID = :ID"), {{QStringLiteral("ID"), ApId}});
      else
        reload(*AP, QStringLiteral("SELECT * FROM AP WHERE ADRESS_ID = :ID"), {{QStringLiteral("ID"), AdressId}});
      return !AP->IsEmpty();
    } catch (const std::exception&) {
      core::ConsoleLog(QStringLiteral("error DoSQL_AP (Data)."), 1);
      return false;
    }
  });
}

bool TDATA::AP_SetId(int ApId) {
  try {
    reload(*AP, QStringLiteral("Select * from AP Where AP_ID = :ID"), {{QStringLiteral("ID"), ApId}});
    return !AP->IsEmpty();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.AP_SetId "));
    return false;
  }
}

void TDATA::DoSql_VEigenschaft(int AdressId) {
  try {
    const auto [sql, params] = restrictedTo(
        QStringLiteral("select V.VERBINDUNG_ID, V.ADRESS_ID, V.EIGENSCHAFT_ID, V.WERT, E.EIGENSCHAFT_NAME, "
                       "E.GRUPPE from VADREIG V,  EIGENSCHAFT E WHERE E.EIGENSCHAFT_ID = V.EIGENSCHAFT_ID"),
        "AND V.adress_id =", AdressId, AdressId >= 1);
    reload(*VEIGENSCHAFT, sql, params);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error while opening VEigenschaft"), 1);
  }
}

void TDATA::RefreshVEigenschaft() {
  VEIGENSCHAFT->Close();
  VEIGENSCHAFT->Open();
  VEIGENSCHAFT->Last();
}

void TDATA::DoSql_Compliant(int KontaktId) {
  try {
    const auto [sql, params] =
        restrictedTo(QStringLiteral("select KONTAKT_ID, ADRESS_ID, ERGEBNIS, VERMERK, SYEAR, SMONTH, SWEEK, DATUM, "
                                    "MITARBEITER, COMPLIANT_ID, PRODUKT from COMPLIANT"),
                     "WHERE KONTAKT_ID =", KontaktId, KontaktId > 0);
    reload(*COMPLIANT, sql, params);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error while opening COMPLIANT"), 1);
  }
}

bool TDATA::DoSql_Orders(int OrderId) {
  try {
    reload(*ORDERS, QStringLiteral("select * from ORDERS WHERE ORDER_ID = :ID"), {{QStringLiteral("ID"), OrderId}});
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TData.DoSql_Orders"));
    return false;
  }
}

void TDATA::RefreshAdresse() {
  const int current = CurrentAdressId();
  if (current <= 0) return;
  withControlsDisabled(*ADRESSE, [&] {
    ADRESSE->Close();
    ADRESSE->Open();
    ADRESSE->LocateByKey({current});
    return 0;
  });
}

void TDATA::ResetAdresseSQL() {
  withControlsDisabled(*ADRESSE, [&] {
    reload(*ADRESSE, adresseDesignSelect());
    return 0;
  });
}

void TDATA::OpenTmpSqlAdresse2(const QStringList& Lines) {
  reload(*TMP_SQL_ADRESSE2, Lines.join(u'\n'));
  TMP_SQL_ADRESSE2->FetchAll();
  TMP_SQL_ADRESSE2->First();
}

void TDATA::OpenDataFieldsOfKind2() {
  reload(*TMP_SQL_ORDER, QStringLiteral("select * from eigenschaft where Eart = 2"));
}

void TDATA::OpenEngagingList(int AdressId) {
  if (hooks.openAppointmentsOfAddress) hooks.openAppointmentsOfAddress(AdressId);
}

void TDATA::RefreshEngagingList(int AdressId) {
  if (hooks.refreshAppointmentsOfAddress) hooks.refreshAppointmentsOfAddress(AdressId);
}

}  // namespace velmora::database
