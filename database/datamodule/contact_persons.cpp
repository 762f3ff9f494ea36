// Contact persons: the TPartner record to and from AP, the contact person
// that stands for a private address ("REF") and its birthday reminder.

#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/phone_index.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

QString text(const dataset::Dataset& set, const char* name) { return set.fieldByName(QLatin1String(name)).asString(); }

void setField(dataset::Dataset& set, const char* name, const db::Value& value) {
  set.fieldByName(QLatin1String(name)).setValue(value);
}

std::unique_ptr<TPartner> partnerFromApRow(const dataset::Dataset& set) {
  auto partner = std::make_unique<TPartner>();
  partner->adressid = set.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
  partner->apid = text(set, "AP_ID");
  partner->vorname = text(set, "VORNAME");
  partner->nachname = text(set, "NACHNAME");
  partner->telefon = text(set, "DURCHWAHL");
  partner->telefax = text(set, "APTELEFAX");
  partner->handy = text(set, "APHANDY");
  partner->email = text(set, "APEMAIL");
  partner->position = text(set, "POSI");
  partner->titel = text(set, "TITEL");
  partner->prior = text(set, "PRIOR");
  partner->adressart = text(set, "APADRART");
  partner->strasse = text(set, "APSTR");
  partner->plz = text(set, "APPLZ");
  partner->ort = text(set, "APORT");
  partner->birthday = set.fieldByName(QStringLiteral("GEBURTSTAG")).asDate();
  const db::Value use = set.fieldByName(QStringLiteral("USEGEBURTSTAG")).value();
  partner->usebirthday = !use.isNull() && use.toInt() == 0;
  const db::Value gender = set.fieldByName(QStringLiteral("GESCHLECHT")).value();
  partner->geschlechtIx = gender.toInt();
  partner->geschlecht = !gender.isNull() && gender.toInt() == 0;
  return partner;
}

}  // namespace

std::unique_ptr<TPartner> TDATA::GetPartner(int ApId) {
  if (!DoSQL_AP(-1, ApId)) return nullptr;
  return partnerFromApRow(*AP);
}

std::unique_ptr<TPartner> TDATA::AP_GetByID(int ApId) {
  try {
    reload(*TMP_SQL_AP, QStringLiteral("SELECT * from AP WHERE AP_ID = :ID"), {{QStringLiteral("ID"), ApId}});
    if (TMP_SQL_AP->CountAll() != 1) return nullptr;
    return partnerFromApRow(*TMP_SQL_AP);
  } catch (const std::exception& e) {
    core::ConsoleLogException(
        e, QStringLiteral(
               "TDATA.AP_GetByID : Temporäre SQL Selektion für Ansprechpartner konnte nicht durchgeführt werden!"));
    return nullptr;
  }
}

std::unique_ptr<TPartner> TDATA::PartnerFromAdresse(const QString& Position, const QString& Title, bool UseBirthday,
                                                    const QDate& Birthday, bool Gender) const {
  auto partner = std::make_unique<TPartner>();
  partner->adressid = CurrentAdressId();
  partner->vorname = text(*ADRESSE, "FIRMA");
  partner->nachname = text(*ADRESSE, "FIRMA2");
  partner->telefon = text(*ADRESSE, "TELEFON");
  partner->telefax = text(*ADRESSE, "TELEFAX");
  partner->handy = text(*ADRESSE, "HANDY");
  partner->email = text(*ADRESSE, "EMAIL");
  partner->adressart = text(*ADRESSE, "ADRART");
  partner->strasse = text(*ADRESSE, "STRASSE");
  partner->plz = text(*ADRESSE, "PLZ");
  partner->ort = text(*ADRESSE, "ORT");
  partner->prior = QStringLiteral("1");
  partner->position = Position;
  partner->titel = Title;
  partner->usebirthday = UseBirthday;
  partner->birthday = Birthday;
  partner->geschlecht = Gender;
  partner->geschlechtIx = Gender ? 0 : 1;
  return partner;
}

void TDATA::Del_AP(int AdressId) {
  try {
    deleteAps(AdressId);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.Del_AP"));
  }
}

void TDATA::deleteAps(int AdressId) {
  SQL_AP->Close();
  execOnSession(QStringLiteral("DELETE FROM AP WHERE ADRESS_ID = :ID"), {{QStringLiteral("ID"), AdressId}});
}

// The address's contact persons are replaced as one unit: when the insert
// fails, the deleted rows come back.
void TDATA::InsertAp(const TPartner& Partner) {
  try {
    db::UnitOfWork unit(*session_.IBOTransaction());
    deleteAps(Partner.adressid);
    DoSQL_AP(Partner.adressid, 0);
    AP->Insert();
    PartnerToAp(Partner);
    AP->Post();
    unit.commit();
  } catch (...) {
    if (AP->State() == dataset::DatasetState::dsInsert) AP->Cancel();
    throw;
  }
}

// The row stands for the partner's address: it is updated when it is that
// address's only contact person. A missing row, a row of another address or
// rows a company left behind are replaced by the partner's row.
void TDATA::UpdateAp(int ApId, const TPartner& Partner) {
  reload(*AP, QStringLiteral("SELECT * FROM AP WHERE ADRESS_ID = :ID"), {{QStringLiteral("ID"), Partner.adressid}});
  AP->FetchAll();
  if (AP->RecordCount() != 1 || AP->fieldByName(QStringLiteral("AP_ID")).value().toInt() != ApId) {
    InsertAp(Partner);
    core::ConsoleLog(QStringLiteral("correted, while updating AP inserting AP.(adressprofil);"), 1);
    return;
  }
  try {
    AP->Edit();
    PartnerToAp(Partner);
    AP->Post();
  } catch (...) {
    if (AP->State() != dataset::DatasetState::dsBrowse && AP->Active()) AP->Cancel();
    throw;
  }
}

void TDATA::In_Ap(const TPartner& Partner) {
  try {
    InsertAp(Partner);
    afterWrite();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TData.In_Ap"));
  }
}

void TDATA::Upd_Ap(int ApId, const TPartner& Partner) {
  try {
    UpdateAp(ApId, Partner);
    afterWrite();
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("error, while updating AP (adressprofil);"), 1);
  }
}

void TDATA::PartnerToAp(const TPartner& Partner) {
  dataset::Dataset& ap = *AP;
  setField(ap, "ADRESS_ID", Partner.adressid);
  setField(ap, "VORNAME", Partner.vorname);
  setField(ap, "NACHNAME", Partner.nachname);
  setField(ap, "DURCHWAHL", Partner.telefon);
  setField(ap, "APTELEFAX", Partner.telefax);
  setField(ap, "APHANDY", Partner.handy);
  setField(ap, "POSI", Partner.position);
  setField(ap, "GEBURTSTAG", Partner.birthday.isValid() ? db::Value(Partner.birthday) : db::Value());
  setField(ap, "APADRART", Partner.adressart);
  setField(ap, "APSTR", Partner.strasse);
  setField(ap, "APPLZ", Partner.plz);
  setField(ap, "APORT", Partner.ort);
  setField(ap, "TITEL", Partner.titel);
  setField(ap, "PRIOR", Partner.prior);
  setField(ap, "APEMAIL", Partner.email);
  setField(ap, "USEGEBURTSTAG", Partner.usebirthday ? 0 : 1);
  setField(ap, "GESCHLECHT", Partner.geschlecht ? 0 : 1);
  setField(ap, "APFIRMA", QString::fromLatin1(selfReferenceMark));
  if (!options().AddBirthday) return;

  auto refreshList = [this] {
    if (hooks.refreshAppointmentList) hooks.refreshAppointmentList();
  };
  if (!Partner.usebirthday || !Partner.birthday.isValid()) {
    DeleteBirthdayEngagings(Partner.adressid, -1);
    refreshList();
    return;
  }
  const QDate next = NextAnniversary(false, Partner.birthday);
  if (EngagingExists(6, Partner.adressid, next, -1)) return;
  DeleteBirthdayEngagings(Partner.adressid, -1);
  const int age = next.year() - Partner.birthday.year();
  NewEngaging(Partner.adressid, QStringLiteral("Feiert heute ihren/seinen %1.Geburtstag!").arg(age), next, QTime(0, 0),
              currentUser(), 0, 6, false);
  if (hooks.assistantSays)
    hooks.assistantSays(
        QStringLiteral("Blink"),
        QStringLiteral("Erinnere am %1 an den Geburtstag.").arg(next.toString(QStringLiteral("dd.MM.yyyy"))));
  refreshList();
}

void TDATA::SetApReference() {
  execOnSession(QStringLiteral("Update AP SET APFIRMA = 'REF', PRIOR = 'N' WHERE ADRESS_ID = :ID"),
                {{QStringLiteral("ID"), CurrentAdressId()}});
  afterWrite();
}

// Walks the current address's contact persons, whichever address SQL_AP
// showed last.
void TDATA::ClearApReference() {
  reload(*SQL_AP, QStringLiteral("SELECT * FROM AP WHERE ADRESS_ID = :ID"),
         {{QStringLiteral("ID"), CurrentAdressId()}});
  SQL_AP->First();
  while (!SQL_AP->Eof()) {
    if (text(*SQL_AP, "APFIRMA") == QLatin1String(selfReferenceMark) && text(*SQL_AP, "PRIOR") == QLatin1String("1")) {
      SQL_AP->Delete();
      continue;
    }
    SQL_AP->Edit();
    setField(*SQL_AP, "APFIRMA", QString());
    setField(*SQL_AP, "PRIOR", QStringLiteral("N"));
    SQL_AP->Post();
    SQL_AP->Next();
  }
  afterWrite();
}

bool TDATA::ResetApPrior(int AdressId, int KeepApId, QChar OldPrior, QChar NewPrior) {
  try {
    reload(*TMP_SQL_AP,
           QStringLiteral("SELECT ADRESS_ID, PRIOR, AP_ID from ap Where ADRESS_ID = :ID AND PRIOR = :PRIOR AND "
                          "AP_ID <> :KEEP"),
           {{QStringLiteral("ID"), AdressId},
            {QStringLiteral("PRIOR"), QString(OldPrior)},
            {QStringLiteral("KEEP"), KeepApId}});
    TMP_SQL_AP->FetchAll();
    std::vector<int> ids;
    for (TMP_SQL_AP->First(); !TMP_SQL_AP->Eof(); TMP_SQL_AP->Next())
      ids.push_back(TMP_SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt());
    for (int id : ids) {
      if (!DoSQL_AP(-1, id)) continue;
      AP->Edit();
      setField(*AP, "PRIOR", QString(NewPrior));
      AP->Post();
    }
    afterWrite();
    return true;
  } catch (const std::exception&) {
    if (AP->Active() && AP->State() != dataset::DatasetState::dsBrowse) AP->Cancel();
    return false;
  }
}

}  // namespace velmora::database
