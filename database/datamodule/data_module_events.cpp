// The dataset rules of the central data module: defaults and numbers of new
// rows, calculated display fields, the phone-number index after each post
// and the script events.

#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/phone_index.h"
#include "database/datamodule/script_events.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"

#include <QScopeGuard>

#include <cmath>

namespace velmora::database {

namespace {

using db::ColumnType;

QString text(const dataset::Dataset& set, const char* name) { return set.fieldByName(QLatin1String(name)).asString(); }

void setField(dataset::Dataset& set, const char* name, const db::Value& value) {
  set.fieldByName(QLatin1String(name)).setValue(value);
}

QString joined(const dataset::Dataset& set, const char* first, const char* second) {
  return QString(text(set, first) + u' ' + text(set, second));
}

// A number of a range as text: whole numbers without decimals.
QString numberText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

void TDATA::bindEvents() {
  using namespace std::placeholders;
  auto on = [this](void (TDATA::*handler)(dataset::Dataset&)) {
    return [this, handler](dataset::Dataset& set) { (this->*handler)(set); };
  };
  auto calc = [](dataset::Dataset* set, const char* name, int size = 255) {
    set->addCalculatedField(QLatin1String(name), ColumnType::VarChar, size);
  };

  calc(ADRESSE, "TxtSperre", 200);
  calc(ADRESSE, "InfoAdrBezeichnung");
  ADRESSE->events.OnNewRecord = on(&TDATA::ADRESSENewRecord);
  ADRESSE->events.AfterInsert = on(&TDATA::ADRESSEAfterInsert);
  ADRESSE->events.AfterScroll = on(&TDATA::ADRESSEAfterScroll);
  ADRESSE->events.AfterPost = on(&TDATA::ADRESSEAfterPost);
  ADRESSE->events.OnCalcFields = on(&TDATA::ADRESSECalcFields);

  calc(AP, "APINFONAME1");
  AP->events.AfterPost = on(&TDATA::S56_APAfterPost);
  AP->events.OnCalcFields = on(&TDATA::APCalcFields);

  calc(SQL_AP, "TxtAnrede", 20);
  calc(SQL_AP, "APAPInfoName");
  SQL_AP->events.OnCalcFields = on(&TDATA::SQL_APCalcFields);

  calc(KONTAKT, "APFirma");

  auto lookup = [](dataset::Dataset* set, const char* name, const char* key, dataset::Dataset* from,
                   const char* fromKey, const char* result) {
    set->addLookupField(QLatin1String(name), ColumnType::VarChar,
                        {QLatin1String(key), from, QLatin1String(fromKey), QLatin1String(result), {}}, 255);
  };
  lookup(SQL_TERMIN, "APVorname", "AP", SQL_AP, "AP_ID", "VORNAME");
  lookup(SQL_TERMIN, "ApNachname", "AP", SQL_AP, "AP_ID", "NACHNAME");
  lookup(SQL_TERMIN, "InhaberVorname", "INHABER", session_.Mitarbeiter, "MITARBEITER_ID", "VORNAME");
  lookup(SQL_TERMIN, "InhaberNAME", "INHABER", session_.Mitarbeiter, "MITARBEITER_ID", "NAME");
  calc(SQL_TERMIN, "APinfo");
  calc(SQL_TERMIN, "InhaberInfo");
  SQL_TERMIN->events.OnCalcFields = on(&TDATA::SQL_TERMINCalcFields);
  lookup(SQL_ENGAGING, "FIRMA", "ADRESS_IDV", ADRESSE, "ADRESS_ID", "FIRMA");

  calc(BANK, "TxtLastschrift", 20);
  calc(BANK, "TxtKreditArt");
  BANK->events.OnCalcFields = on(&TDATA::BANKCalcFields);

  ORDERS->addCalculatedField(QStringLiteral("GesamtBetrag"), ColumnType::Double);
  ORDERS->events.OnNewRecord = on(&TDATA::ORDERSNewRecord);
  ORDERS->events.OnCalcFields = on(&TDATA::SS79_ORDERSCalcFields);

  calc(SQL_SEARCH, "NameBez", 300);
  calc(SQL_SEARCH, "AKTIONNAME");
  calc(SQL_SEARCH, "MitarbeiterName", 20);
  SQL_SEARCH->addCalculatedField(QStringLiteral("APName"), ColumnType::Integer);
  SQL_SEARCH->events.BeforeOpen = on(&TDATA::SQL_SEARCHBeforeOpen);
  SQL_SEARCH->events.AfterClose = on(&TDATA::SQL_SEARCHAfterClose);
  SQL_SEARCH->events.OnCalcFields = on(&TDATA::SQL_SEARCHCalcFields);

  calc(SQL_AKTION_ADRESSE, "NameBez", 20);
  SQL_AKTION_ADRESSE->events.OnCalcFields = on(&TDATA::SQL_AKTION_ADRESSECalcFields);

  calc(PRN_SQL_ADRESSE, "PLZUNDORT");
  calc(PRN_SQL_ADRESSE, "InfoName", 500);
  calc(PRN_SQL_ADRESSE, "BranchenText", 20);
  PRN_SQL_ADRESSE->events.OnCalcFields = on(&TDATA::PRN_SQL_ADRESSECalcFields);
  calc(PRN_SQL_AP, "ApVorUndNachname");
  PRN_SQL_AP->events.OnCalcFields = on(&TDATA::SS86_PRN_SQL_APCalcFields);
  calc(PRN_SQL_KONTAKT, "MitarbeiterName", 500);
  calc(PRN_SQL_KONTAKT, "ApName", 500);
  PRN_SQL_KONTAKT->events.OnCalcFields = on(&TDATA::PRN_SQL_KONTAKTCalcFields);

  auto dataChange = [this] { ds_veigenschaftDataChange(); };
  connect(VEIGENSCHAFT, &dataset::Dataset::reset, this, dataChange);
  connect(VEIGENSCHAFT, &dataset::Dataset::scrolled, this, dataChange);
  connect(VEIGENSCHAFT, &dataset::Dataset::rowsRemoved, this, dataChange);
  connect(VEIGENSCHAFT, &dataset::Dataset::rowsInserted, this, dataChange);
}

// The defaults of "Neue Adresse". ADRESS_ID already holds the next value of
// the address generator, so the customer number is unique even while other
// users insert addresses at the same time.
void TDATA::ADRESSENewRecord(dataset::Dataset& set) {
  setField(set, "DATUM", QDate::currentDate());
  setField(set, "SERVICENUMMER", currentUser());
  setField(set, "TELEFONAKTION", -1);
  setField(set, "SPERRE_AUTHORITY", 2);
  setField(set, "SPERRE", 1);
  setField(set, "BRANCHE", -1);
  setField(set, "TYP", options().StdAdressTyp);
  setField(set, "FORECAST", 0);
  if (numbers_.customerNo <= -1) return;
  try {
    const double id = double(set.fieldByName(QStringLiteral("ADRESS_ID")).asInteger());
    setField(set, "NUMMER", numberText(id + numbers_.customerNo));
  } catch (const std::exception&) {
    core::ConsoleLogWarning(QStringLiteral("Datenbank Fehler. Nummer konnte nicht gesetzt werden."));
  }
}

void TDATA::ORDERSNewRecord(dataset::Dataset& set) {
  if (numbers_.orderNo <= -1) return;
  try {
    const double id = double(set.fieldByName(QStringLiteral("ORDER_ID")).asInteger());
    setField(set, "ORDERNO", std::llround(id + numbers_.orderNo));
  } catch (const std::exception&) {
    core::ConsoleLogWarning(QStringLiteral("Datenbank Fehler. ORDERNO konnte nicht gesetzt werden."));
  }
}

void TDATA::ADRESSEAfterInsert(dataset::Dataset&) {
  if (hooks.updateStatusBar) hooks.updateStatusBar();
}

void TDATA::ADRESSEAfterScroll(dataset::Dataset& set) {
  if (set.State() != dataset::DatasetState::dsBrowse) return;
  scripts_->fire(QStringLiteral("DATABASE"), QStringLiteral("OnAdressBrowse"));
  scripts_->fire(QStringLiteral("Desktop"), QStringLiteral("OnAdressBrowse"));
}

void TDATA::writePhoneIndexAfterPost(const QString& place, const std::function<void()>& write) {
  if (!options().UseCTI) return;
  try {
    write();
  } catch (const std::exception& e) {
    // The row is saved; only the caller-ID index lags until the next save
    // or the next rebuild of the index.
    core::ConsoleLogException(e, place);
    core::ConsoleLogWarning(QStringLiteral(
        "Die Daten wurden gespeichert, aber der Telefonnummern-Index konnte nicht aktualisiert werden."));
  }
}

void TDATA::ADRESSEAfterPost(dataset::Dataset& set) {
  if (addressPhoneIndexSuspended_ > 0) return;
  writePhoneIndexAfterPost(QStringLiteral("TDATA.ADRESSEAfterPost"), [&] {
    writeAddressPhoneIndex(session_.IBODatabase, set.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt(),
                           text(set, "TELEFON"), text(set, "HANDY"));
  });
}

void TDATA::S56_APAfterPost(dataset::Dataset& set) {
  writePhoneIndexAfterPost(QStringLiteral("TDATA.S56_APAfterPost"), [&] {
    writeContactPersonPhoneIndex(session_.IBODatabase, set.fieldByName(QStringLiteral("AP_ID")).value().toInt(),
                                 set.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt(), text(set, "APFIRMA"),
                                 text(set, "DURCHWAHL"), text(set, "APHANDY"));
  });
}

void TDATA::ADRESSECalcFields(dataset::Dataset& set) {
  const db::Value sperre = set.fieldByName(QStringLiteral("SPERRE")).value();
  setField(
      set, "TxtSperre",
      !sperre.isNull() && sperre.toInt() == 0 ? QStringLiteral("Adressprofil für Adresslisten gesperrt.") : QString());
  setField(set, "InfoAdrBezeichnung", joined(set, "FIRMA", "FIRMA2"));
}

void TDATA::APCalcFields(dataset::Dataset& set) { setField(set, "APINFONAME1", joined(set, "VORNAME", "NACHNAME")); }

void TDATA::SQL_APCalcFields(dataset::Dataset& set) {
  const db::Value gender = set.fieldByName(QStringLiteral("GESCHLECHT")).value();
  QString salutation;
  if (!gender.isNull() && gender.toInt() == 0) salutation = QStringLiteral("Herr");
  if (!gender.isNull() && gender.toInt() == 1) salutation = QStringLiteral("Frau");
  setField(set, "TxtAnrede", salutation);
  setField(set, "APAPInfoName", QString(salutation + u' ' + joined(set, "VORNAME", "NACHNAME")));
}

void TDATA::SQL_TERMINCalcFields(dataset::Dataset& set) {
  setField(set, "APinfo", joined(set, "APVorname", "ApNachname"));
  setField(set, "InhaberInfo", joined(set, "InhaberVorname", "InhaberNAME"));
}

void TDATA::BANKCalcFields(dataset::Dataset& set) {
  setField(
      set, "TxtLastschrift",
      set.fieldByName(QStringLiteral("LASTSCHRIFT")).asInteger() != 0 ? QStringLiteral("Nein") : QStringLiteral("Ja"));
  setField(set, "TxtKreditArt",
           set.fieldByName(QStringLiteral("KREDITART")).asInteger() != 0 ? QStringLiteral("Kreditkarte")
                                                                         : QStringLiteral("Bank"));
}

void TDATA::SS79_ORDERSCalcFields(dataset::Dataset& set) {
  const double total =
      set.fieldByName(QStringLiteral("MENGE")).asDouble() * set.fieldByName(QStringLiteral("PREISEINHEIT")).asDouble();
  setField(set, "GesamtBetrag", std::round(total * 10000.0) / 10000.0);
  if (hooks.orderDialogVisible && hooks.orderDialogVisible())
    scripts_->fire(QStringLiteral("FORECAST"), QStringLiteral("OnCalc"));
}

void TDATA::SQL_SEARCHBeforeOpen(dataset::Dataset&) {
  if (session_.AKTION && session_.AKTION->Active())
    campaignList_ = std::make_unique<InfList>(BuildLookupList(*session_.AKTION, QStringLiteral("AKTION_ID"),
                                                              QStringLiteral("NIL"), QStringLiteral("AKTION_NAME")));
  if (session_.Mitarbeiter && session_.Mitarbeiter->Active() &&
      session_.Mitarbeiter->findField(QStringLiteral("MitarbeiterInfo")))
    userList_ = std::make_unique<InfList>(BuildLookupList(*session_.Mitarbeiter, QStringLiteral("MITARBEITER_ID"),
                                                          QStringLiteral("NIL"), QStringLiteral("MitarbeiterInfo")));
}

void TDATA::SQL_SEARCHAfterClose(dataset::Dataset&) {
  campaignList_.reset();
  userList_.reset();
}

void TDATA::SQL_SEARCHCalcFields(dataset::Dataset& set) {
  setField(set, "NameBez", joined(set, "FIRMA", "FIRMA2"));
  if (!session_.AKTION || !session_.AKTION->Active()) return;
  const int campaign = set.fieldByName(QStringLiteral("TELEFONAKTION")).value().toInt();
  QString name;
  if (campaign == -1)
    name = QStringLiteral("keine");
  else
    LookupListText(campaignList_.get(), campaign, name);
  setField(set, "AKTIONNAME", name);
  QString user;
  LookupListText(userList_.get(), set.fieldByName(QStringLiteral("SERVICENUMMER")).value().toInt(), user);
  setField(set, "MitarbeiterName", user.left(20));
}

void TDATA::SQL_AKTION_ADRESSECalcFields(dataset::Dataset& set) {
  setField(set, "NameBez", joined(set, "FIRMA", "FIRMA2").left(20));
}

void TDATA::PRN_SQL_ADRESSECalcFields(dataset::Dataset& set) {
  setField(set, "PLZUNDORT", joined(set, "PLZ", "ORT"));
  setField(set, "InfoName", joined(set, "FIRMA", "FIRMA2"));
  const int branche = set.fieldByName(QStringLiteral("BRANCHE")).value().toInt();
  QString name;
  if (MemoryTableTempActive && !MemoryTableTemp.empty()) {
    for (const IndustryRow& row : MemoryTableTemp)
      if (row.id == branche) name = row.name;
  } else {
    name = session_.GetBrancheName(branche);
  }
  setField(set, "BranchenText", name.left(20));
}

void TDATA::SS86_PRN_SQL_APCalcFields(dataset::Dataset& set) {
  setField(set, "ApVorUndNachname", joined(set, "VORNAME", "NACHNAME"));
}

void TDATA::PRN_SQL_KONTAKTCalcFields(dataset::Dataset& set) {
  setField(set, "MitarbeiterName", joined(set, "VORNAME_1", "NAME"));
  setField(set, "ApName", joined(set, "VORNAME", "NACHNAME"));
}

void TDATA::ds_veigenschaftDataChange() {
  if (hooks.setDataFieldButtons) hooks.setDataFieldButtons(VEIGENSCHAFT->Active() && !VEIGENSCHAFT->IsEmpty());
}

InfList TDATA::BuildLookupList(dataset::Dataset& Table, const QString& IdField, const QString& Text2Field,
                               const QString& TextField) {
  InfList list;
  Table.DisableControls();
  const auto enableControls = qScopeGuard([&] { Table.EnableControls(); });
  for (Table.First(); !Table.Eof(); Table.Next()) {
    InfListItem item;
    item.info.Id = Table.fieldByName(IdField).value().toInt();
    item.info.Text = Table.fieldByName(TextField).asString();
    if (Text2Field != QLatin1String("NIL")) item.info.Text2 = Table.fieldByName(Text2Field).asString();
    item.text = item.info.Text;
    list.push_back(std::move(item));
  }
  return list;
}

bool TDATA::LookupListText(const InfList* List, int Id, QString& Text) {
  Text.clear();
  if (!List) return false;
  const int index = IndexOfInfCommonId(Id, *List);
  if (index < 0) return false;
  Text = List->at(std::size_t(index)).info.Text;
  return true;
}

}  // namespace velmora::database
