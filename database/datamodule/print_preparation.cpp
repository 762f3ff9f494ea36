// The datasets of the printed address reports.

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"

namespace velmora::database {

const QString& prnKontaktDesignLines();

void TDATA::PreparePrintAdresse(int AdressId) {
  const QHash<QString, db::Value> id{{QStringLiteral("ID"), AdressId}};
  reload(*PRN_SQL_ADRESSE, QStringLiteral("Select * from ADRESSE Where Adress_ID = :ID"), id);
  reload(*PRN_SQL_AP, QStringLiteral("Select * from AP Where Adress_ID = :ID"), id);
  reload(*PRN_SQL_INFO,
         QStringLiteral("select A.EIGENSCHAFT_ID, A.VERBINDUNG_ID, a.WERT, B.EIGENSCHAFT_ID, B.EIGENSCHAFT_NAME "
                        "from VADREIG A,  EIGENSCHAFT B where a.adress_id = :ID and a.eigenschaft_id = "
                        "b.eigenschaft_id"),
         id);
}

void TDATA::PreparePrintEngaging(int TerminId) {
  reload(*PRN_SQL_ENGAGING, QStringLiteral("Select * from Termin Where Termin_Ud = :ID"),
         {{QStringLiteral("ID"), TerminId}});
  if (PRN_SQL_ENGAGING->CountAll() != 1) return;
  reload(*PRN_SQL_AP, QStringLiteral("Select * from AP Where AP_ID = :ID"),
         {{QStringLiteral("ID"), PRN_SQL_ENGAGING->fieldByName(QStringLiteral("AP")).value()}});
}

// The condition is the appointment list's own text (built by the program
// from its filter settings, with its values as literals of its making).
void TDATA::PreparePrintEngagingList() {
  QString where;
  try {
    if (hooks.appointmentListWhere) where = hooks.appointmentListWhere();
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("Die Daten konnten nicht korrekt gelesen werden. Betrifft Termine."), 1);
  }
  reload(*PRN_SQL_ENGAGING, QStringLiteral("select * from termin t, adresse A\n") + where +
                                QStringLiteral("\nORDER BY T.DATUM, T.USETIME, T.UHRZEIT, T.ART"));
}

void TDATA::PreparePrintKontakte(int AdressId, int KontaktId) {
  reload(*PRN_SQL_ADRESSE, QStringLiteral("Select * from ADRESSE Where Adress_ID = :ID"),
         {{QStringLiteral("ID"), AdressId}});
  QString sql =
      prnKontaktDesignLines() + QStringLiteral(
                                    "     , M.NAME FROM KONTAKT K, AP A, WORKER M WHERE K.GESPROCHENMIT=A.AP_ID AND "
                                    "K.TELEFONKONTAKTER=M.MITARBEITER_ID AND ");
  QHash<QString, db::Value> params;
  if (KontaktId < 0) {
    sql += QStringLiteral("K.Adress_ID = :ID");
    params[QStringLiteral("ID")] = AdressId;
  } else {
    sql += QStringLiteral("K.KONTAKT_ID = :ID");
    params[QStringLiteral("ID")] = KontaktId;
  }
  reload(*PRN_SQL_KONTAKT, sql + QStringLiteral("\nOrder By K.ICHISTORY DESC "), params);
}

void TDATA::PreparePrintAdressList(const QStringList& Lines) {
  MemoryTableTemp.clear();
  db::Statement select(*session_.IBOTransaction(), QStringLiteral("SELECT BRANCHE_ID, BRANCHE FROM BRANCHE"));
  db::Cursor cursor = select.openCursor();
  while (cursor.fetch()) MemoryTableTemp.push_back({cursor.value(0).toInt(), cursor.value(1).toString()});
  cursor.close();
  MemoryTableTempActive = true;
  reload(*PRN_SQL_ADRESSE, Lines.join(u'\n'));
}

void TDATA::ClosePrintData() {
  PRN_SQL_INFO->Close();
  PRN_SQL_AP->Close();
  PRN_SQL_ADRESSE->Close();
  PRN_SQL_KONTAKT->Close();
  MemoryTableTemp.clear();
  MemoryTableTempActive = false;
}

}  // namespace velmora::database
