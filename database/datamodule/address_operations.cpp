// Operations on addresses and appointments: the marketing lock, handing
// addresses and appointments to another user, the open phone campaign and
// the birthday appointments.

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QScopeGuard>

#include <atomic>

namespace velmora::database {

namespace {

std::atomic<int> openCampaignId{-1};

void setField(dataset::Dataset& set, const char* name, const db::Value& value) {
  set.fieldByName(QLatin1String(name)).setValue(value);
}

}  // namespace

int TDATA::TelefonaktionId() { return openCampaignId; }

// The marketing lock: SPERRE_AUTHORITY and SPERRE of the address. One among
// the rows of ADRESSE is edited there; any other (once the card moved by key,
// ADRESSE holds the current address alone) is written by its key, and the
// card stays where it is. An address that does not exist is a failure.
bool TDATA::SetAdressLock(int AdressId, int Mode) {
  if (Mode != 0 && Mode != 1) return true;  // other modes change nothing
  const int authority = Mode == 1 ? 1 : 0;
  const int sperre = Mode == 1 ? 0 : 1;
  try {
    if (ADRESSE->Active() && ADRESSE->Locate(QStringLiteral("ADRESS_ID"), AdressId)) {
      ADRESSE->Edit();
      setField(*ADRESSE, "SPERRE_AUTHORITY", authority);
      setField(*ADRESSE, "SPERRE", sperre);
      ADRESSE->Post();
    } else if (!lockByKey(AdressId, authority, sperre)) {
      core::ConsoleLog(QStringLiteral("TDATA.SetAdressLock: keine Adresse %1.").arg(AdressId), 1);
      return false;
    }
    afterWrite();
    return true;
  } catch (const db::ConcurrentChange&) {
    if (ADRESSE->State() != dataset::DatasetState::dsBrowse && ADRESSE->Active()) ADRESSE->Cancel();
    answerConcurrentChange();
    return false;
  } catch (const std::exception& e) {
    if (ADRESSE->State() != dataset::DatasetState::dsBrowse && ADRESSE->Active()) ADRESSE->Cancel();
    core::ConsoleLogException(e, QStringLiteral("TDATA.SetAdressLock"));
    return false;
  }
}

bool TDATA::lockByKey(int AdressId, int Authority, int Sperre) {
  db::Statement update(*session_.IBOTransaction(),
                       QStringLiteral("update ADRESSE set SPERRE_AUTHORITY = :AUTHORITY, SPERRE = :SPERRE "
                                      "where ADRESS_ID = :ID"));
  update.setParam(QStringLiteral("AUTHORITY"), Authority);
  update.setParam(QStringLiteral("SPERRE"), Sperre);
  update.setParam(QStringLiteral("ID"), AdressId);
  try {
    return update.execute() > 0;
  } catch (const db::DatabaseError& e) {
    if (e.isConcurrencyConflict()) throw db::ConcurrentChange(e);  // another user holds the row
    throw;
  }
}

// One statement in a transaction of its own: another connection sees all
// addresses handed over or none, also when the connection breaks halfway.
bool TDATA::ChangeAdressesOwner(int OldUser, int NewUser) {
  if (CountAdressesOfUser(OldUser) == 0) return true;
  bool done = false;
  QString error;
  try {
    db::Transaction transaction(session_.IBODatabase);
    db::TransactionGuard guard(transaction);
    db::Statement update(
        transaction, QStringLiteral("update ADRESSE set SERVICENUMMER = :NEW_USER where SERVICENUMMER = :OLD_USER"));
    update.setParam(QStringLiteral("NEW_USER"), NewUser);
    update.setParam(QStringLiteral("OLD_USER"), OldUser);
    update.execute();
    guard.commit();
    done = true;
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
    core::ConsoleLogException(e, QStringLiteral("TDATA.ChangeAdressesOwner"));
  }
  try {
    ResetAdresseSQL();
    ADRESSE->First();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.ChangeAdressesOwner"));
  }
  if (done) {
    afterWrite();
    ui::messageDlg(ui::translate("Alle Adressen wurden dem neuen Benutzer übergeben."), ui::MessageKind::Information,
                   ui::Button::Ok);
  } else {
    ui::messageDlg(
        ui::translate("Die Adressen konnten nicht übergeben werden. Es wurde keine Adresse geändert.") + u'\n' + error,
        ui::MessageKind::Error, ui::Button::Ok);
  }
  return done;
}

bool TDATA::ChangeEngagingsOwner(int OldUser, int NewUser) {
  try {
    try {
      execOnSession(QStringLiteral("update termin set Inhaber = :NEW_USER where inhaber = :OLD_USER"),
                    {{QStringLiteral("NEW_USER"), NewUser}, {QStringLiteral("OLD_USER"), OldUser}});
    } catch (const db::DatabaseError&) {
      session_.IBOTransaction()->rollbackRetaining();
      return false;
    }
    afterWrite();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("error while changing engagings owners. error") + QString::fromUtf8(e.what()), 5);
    return false;
  }
}

bool TDATA::RenameAdrArt(const QString& OldName, const QString& NewName) {
  Tdb_STOREDPROC* procedures = db_STOREDPROC();
  if (!procedures) throw db::DatabaseError(QStringLiteral("Tdb_STOREDPROC ist nicht erzeugt."));
  // Raises on failure, so that the caller's unit of work takes the type's
  // own row back with the addresses.
  procedures->UpdateAdrArt(NewName, OldName);
  return true;
}

void TDATA::DeleteObjLinks(int AdressId) {
  db::TransactionOptions options;
  options.autoCommit = true;
  db::Transaction own(session_.IBODatabase, options);
  for (const char* sql : {"delete from objlinkz where ((objzid = 2) or (objzid = 4)) and link1_id = :ID",
                          "delete from objlinkz where ((objzid = 3) or (objzid = 5)) and link2_id = :ID"}) {
    db::Statement statement(own, QLatin1String(sql));
    statement.setParam(QStringLiteral("ID"), AdressId);
    statement.execute();
  }
  if (own.inTransaction()) own.commit();
}

void TDATA::DeleteOrdersOfKontakt(int KontaktId) {
  TMP_SQL_ORDER->Close();
  execOnSession(QStringLiteral("DELETE FROM Orders WHERE KONTAKT_ID = :ID"), {{QStringLiteral("ID"), KontaktId}});
}

void TDATA::OpenTelefonaktion(int AktionId, bool OnlyMine) {
  QString sql = QStringLiteral(
      "select ADRESS_ID, EMAIL, FIRMA, FIRMA2, ORT, SERVICENUMMER, TELEFAX, TELEFON, TELEFONAKTION from ADRESSE "
      "where telefonaktion = :AKTION");
  QHash<QString, db::Value> params{{QStringLiteral("AKTION"), AktionId}};
  if (OnlyMine) {
    sql += QStringLiteral(" AND Servicenummer = :USER_ID");
    params[QStringLiteral("USER_ID")] = currentUser();
  }
  reload(*SQL_AKTION_ADRESSE, sql, params);
  openCampaignId = AktionId;
}

void TDATA::ReleaseFromTelefonaktion(int AdressId, int LocateId) {
  const QString sql = SQL_AKTION_ADRESSE->sql();
  const db::Value aktion = SQL_AKTION_ADRESSE->param(QStringLiteral("AKTION"));
  const db::Value user = SQL_AKTION_ADRESSE->param(QStringLiteral("USER_ID"));
  SQL_AKTION_ADRESSE->Close();
  execOnSession(QStringLiteral("UPDATE ADRESSE SET TELEFONAKTION = -1 WHERE ADRESS_ID = :ID"),
                {{QStringLiteral("ID"), AdressId}});
  afterWrite();
  SQL_AKTION_ADRESSE->setSql(sql);
  if (!aktion.isNull()) SQL_AKTION_ADRESSE->setParam(QStringLiteral("AKTION"), aktion);
  if (!user.isNull()) SQL_AKTION_ADRESSE->setParam(QStringLiteral("USER_ID"), user);
  SQL_AKTION_ADRESSE->Open();
  SQL_AKTION_ADRESSE->Locate(QStringLiteral("ADRESS_ID"), LocateId);
}

void TDATA::CloseTelefonaktion() {
  openCampaignId = -1;
  SQL_AKTION_ADRESSE->Close();
  if (hooks.resetCampaignBox) hooks.resetCampaignBox();
}

void TDATA::NewEngaging(int AdressId, const QString& Subject, const QDate& Datum, const QTime& Uhrzeit, int Owner,
                        int ApId, int Art, bool WithoutTime) {
  {
    TERMIN->DisableControls();
    const auto enableControls = qScopeGuard([&] { TERMIN->EnableControls(); });
    auto dropInsert = qScopeGuard([&] {
      if (TERMIN->State() == dataset::DatasetState::dsInsert) TERMIN->Cancel();
    });
    if (!TERMIN->Active()) TERMIN->Open();
    TERMIN->Append();
    setField(*TERMIN, "ADRESS_IDV", AdressId);
    setField(*TERMIN, "AP", ApId);
    setField(*TERMIN, "DATUM", Datum);
    setField(*TERMIN, "UHRZEIT", Uhrzeit);
    setField(*TERMIN, "BETREFF", Subject);
    setField(*TERMIN, "INHABER", Owner);
    setField(*TERMIN, "ART", Art);
    setField(*TERMIN, "CREATOR", currentUser());
    setField(*TERMIN, "CREATED", QDate::currentDate());
    setField(*TERMIN, "CREATEDTIME", QTime::currentTime());
    setField(*TERMIN, "VISITED", 1);
    setField(*TERMIN, "USETIME", WithoutTime ? 0 : 1);
    TERMIN->Post();
    dropInsert.dismiss();
  }
  afterWrite();
}

void TDATA::DeleteBirthdayEngagings(int AdressId, int ApId) {
  QString sql = QStringLiteral("delete from termin where ADRESS_IDV = :ID and ART = 6");
  QHash<QString, db::Value> params{{QStringLiteral("ID"), AdressId}};
  if (ApId >= 0) {
    sql += QStringLiteral(" and AP = :AP");
    params[QStringLiteral("AP")] = ApId;
  }
  TMP_SQL_TERMIN->Close();
  execOnSession(sql, params);
  afterWrite();
}

}  // namespace velmora::database
