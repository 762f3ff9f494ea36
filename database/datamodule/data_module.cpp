#include "database/datamodule/data_module.h"

#include "core/console/system_console.h"
#include "core/log/velmconsole.h"
#include "core/options/option_keys.h"
#include "core/options/velm_options.h"
#include "core/startup/application_tag.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/script_events.h"
#include "database/session/system_data.h"
#include "database/strings/master_data_objects.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/error_text.h"
#include "platform/db/statement.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QApplication>
#include <QScopeGuard>

namespace velmora::database {

namespace {

TDATA* theModule = nullptr;

const QString kAdresseSelect = QStringLiteral(
    "select NUMMER, ADRESS_ID, SERVICENUMMER, FIRMA, FIRMA2, STRASSE, PLZ, ORT, LAND, REGION, TELEFON, TELEFAX, "
    "EMAIL, INTERNET, HANDY, BRANCHE, ADRART, UPDATED, DATUM, SPERRE, SPERRE_AUTHORITY, TELEFONAKTION,TYP,FORECAST "
    "from ADRESSE");

const QString kPrnKontaktSelect = QStringLiteral(
    "SELECT KONTAKT_ID , K.ADRESS_ID, K.KONTAKTDATUM, K.KONTAKTART, K.KONTAKTINHALT , K.GESPROCHENMIT\n"
    "     , K.ERGEBNIS, K.GRUND, K.APERREICHT, K.TELEFONKONTAKTER, K.UPDATED, K.OBJECTTYP\n"
    "     , K.ICHISTORY, A.AP_ID, M.MITARBEITER_ID, A.NACHNAME, A.VORNAME, M.VORNAME\n");

}  // namespace

const QString& adresseDesignSelect() { return kAdresseSelect; }
const QString& prnKontaktDesignLines() { return kPrnKontaktSelect; }

TDATA* DATA() { return theModule; }

TDATA::TDATA(TSYSTEMDATA& session, core::TvelmSubSystem& subSystem, QObject* owner,
             std::unique_ptr<DataScriptEvents> scriptEvents)
    : QObject(owner), consoleError(core::ConsoleError), session_(session), subSystem_(subSystem) {
  setScriptEvents(std::move(scriptEvents));
  core::ConsoleLog(QStringLiteral("TDATA.DataModuleCreate start..."), 5);
  theModule = this;
  try {
    strings_ = std::make_unique<TStringsData>(session_.IBODatabase);
    createDatasets();
    bindEvents();
    try {
      numbers_ = loadNumberRanges(*session_.IBOTransaction());
    } catch (const std::exception&) {
      numbers_ = NumberRangeStarts{};
      core::ConsoleLogWarning(QStringLiteral("Konfigurationsfehler bei automatischer Nummernkreis!"));
    }
    scripts_->fire(QStringLiteral("DATABASE"), QStringLiteral("OnDatabaseInit"));
    session_.hooks.activateDataDatasets = [this](bool active) { ActivateDatasets(active); };
    session_.hooks.currentAddressId = [this]() -> QVariant {
      const int id = CurrentAdressId();
      return id > 0 ? QVariant(id) : QVariant();
    };
    session_.hooks.locateAddress = [this](const QVariant& id) {
      if (id.isValid()) GotoAdresse(id.toInt());
    };
    if (!core::applicationTag().abandoned()) ActivateDatasets(true);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.DataModuleCreate"));
    detachFromSession();  // no destructor runs for a constructor that throws
    throw;
  }
  core::ConsoleLog(QStringLiteral("TDATA.DataModuleCreate ending..."), 5);
}

TDATA::~TDATA() { detachFromSession(); }

void TDATA::detachFromSession() {
  session_.hooks.activateDataDatasets = nullptr;
  session_.hooks.currentAddressId = nullptr;
  session_.hooks.locateAddress = nullptr;
  if (theModule == this) theModule = nullptr;
}

void TDATA::setScriptEvents(std::unique_ptr<DataScriptEvents> events) {
  scripts_ = events ? std::move(events) : std::make_unique<ServiceScriptEvents>();
}

const core::TvelmOptions& TDATA::options() const { return subSystem_.InternalOptions(); }

int TDATA::currentUser() const { return session_.UserManager().User(); }

QString TDATA::collation() const { return options().StdLangCollate; }

void TDATA::afterWrite() { session_.AfterWrite(); }

void TDATA::createDatasets() {
  auto make = [this](const QString& name, const QString& sql = QString()) {
    auto* set = new dataset::Dataset(session_.IBOTransaction(), this);
    set->setObjectName(name);
    if (!sql.isEmpty()) set->setSql(sql);
    return set;
  };
  auto readOnly = [&](const QString& name, const QString& sql = QString()) {
    dataset::Dataset* set = make(name, sql);
    set->setReadOnly(true);
    return set;
  };
  ADRESSE = make(QStringLiteral("ADRESSE"), kAdresseSelect);
  ADRESSE->setGeneratorLink(QStringLiteral("ADRESS_ID"), QStringLiteral("ADRESSE_GEN"));
  AP = make(QStringLiteral("AP"), QStringLiteral("select * from AP"));
  AP->setGeneratorLink(QStringLiteral("AP_ID"), QStringLiteral("APID_GEN"));
  SQL_AP = make(QStringLiteral("SQL_AP"));
  SQL_AP->setUpdateTable(QStringLiteral("AP"));
  KONTAKT = make(QStringLiteral("KONTAKT"),
                 QStringLiteral("select KONTAKT_ID, ADRESS_ID, KONTAKTDATUM, KONTAKTART, KONTAKTINHALT, "
                                "GESPROCHENMIT, ERGEBNIS, GRUND, APERREICHT, TELEFONKONTAKTER, CREATED, UPDATED, "
                                "OBJECTTYP,icHISTORY from KONTAKT"));
  TERMIN = make(QStringLiteral("TERMIN"),
                QStringLiteral("select ADRESS_IDV, AP, ART, BESCHREIBUNG, BETREFF, CREATED, CREATEDTIME, CREATOR, "
                               "DATUM, ENDDATE, ENDTIME, EXT1, EXT2, INHABER, TERMIN_UD, UHRZEIT, USETIME, "
                               "VISITED, EXT3, EXT4 from TERMIN"));
  SQL_TERMIN = readOnly(QStringLiteral("SQL_TERMIN"), QStringLiteral("select * from termin"));
  SQL_ENGAGING = readOnly(QStringLiteral("SQL_ENGAGING"), QStringLiteral("select * from termin"));
  BANK = make(QStringLiteral("BANK"),
              QStringLiteral("select KREDITKARTE_ABLAUF_JAHR, KREDITART, BANK_ID, ADRESS_ID, GELDINSTITUT, BLZ, "
                             "KONTO, KREDITKARTE_ANBIETER, KREDITKARTE_NUMMER, KREDITKARTE_STRASSE, "
                             "KREDITKARTE_ABLAUF, LASTSCHRIFT from BANK"));
  COMPLIANT = make(QStringLiteral("COMPLIANT"),
                   QStringLiteral("select KONTAKT_ID, ADRESS_ID, ERGEBNIS, VERMERK, SYEAR, SMONTH, SWEEK, DATUM, "
                                  "MITARBEITER, COMPLIANT_ID, PRODUKT from COMPLIANT WHERE Kontakt_ID=1"));
  ORDERS = make(QStringLiteral("ORDERS"), QStringLiteral("select * from ORDERS"));
  ORDERS->setGeneratorLink(QStringLiteral("ORDER_ID"), QStringLiteral("ORDERS_GEN"));
  DB_ADRART = make(QStringLiteral("DB_ADRART"), QStringLiteral("select ADRART_ID, ADRARTBEZ from ADRART"));
  BRANCHE = make(QStringLiteral("BRANCHE"), QStringLiteral("select BRANCHE_ID, BRANCHE, BESCHREIBUNG from BRANCHE"));
  EIGENSCHAFT = make(QStringLiteral("EIGENSCHAFT"),
                     QStringLiteral("select EIGENSCHAFT_ID, EIGENSCHAFT_NAME, BESCHREIBUNG, EART, GRUPPE from "
                                    "EIGENSCHAFT"));
  VEIGENSCHAFT = make(QStringLiteral("VEIGENSCHAFT"));
  VEIGENSCHAFT->setUpdateTable(QStringLiteral("VADREIG"));
  VEIGENSCHAFT->setKeyFields({QStringLiteral("VERBINDUNG_ID")});
  SQL_SEARCH = readOnly(QStringLiteral("SQL_SEARCH"), QStringLiteral("select * from adresse"));
  SQL_AKTION_ADRESSE = readOnly(QStringLiteral("SQL_AKTION_ADRESSE"));
  PRN_SQL_ADRESSE = readOnly(QStringLiteral("PRN_SQL_ADRESSE"), QStringLiteral("select * from adresse"));
  PRN_SQL_KONTAKT = readOnly(QStringLiteral("PRN_SQL_KONTAKT"));
  PRN_SQL_AP = readOnly(QStringLiteral("PRN_SQL_AP"));
  PRN_SQL_INFO = readOnly(QStringLiteral("PRN_SQL_INFO"));
  PRN_SQL_ENGAGING = readOnly(QStringLiteral("PRN_SQL_ENGAGING"));
  SQL_RELATIONSHIP = make(QStringLiteral("SQL_RELATIONSHIP"));
  SQL_RELATIONSHIP->setGeneratorLink(QStringLiteral("RELATIONSHIP_ID"), QStringLiteral("RELID_GEN"));
  TMP_SQL_ADRESSE = make(QStringLiteral("TMP_SQL_ADRESSE"));
  TMP_SQL_ADRESSE2 = make(QStringLiteral("TMP_SQL_ADRESSE2"));
  TMP_SQL_AP = make(QStringLiteral("TMP_SQL_AP"));
  TMP_SQL_TERMIN = make(QStringLiteral("TMP_SQL_TERMIN"));
  TMP_SQL_ORDER = make(QStringLiteral("TMP_SQL_ORDER"));
  SQL_ADRESSE = make(QStringLiteral("SQL_ADRESSE"));
  SQL_VEigenschaft = make(QStringLiteral("SQL_VEigenschaft"));
  EVALUE = make(QStringLiteral("EVALUE"));
  vmAdrLstQuery = make(QStringLiteral("vmAdrLstQuery"));
}

void TDATA::bindTransaction() {
  db::Transaction* work = session_.IBOTransaction();
  for (dataset::Dataset* set : findChildren<dataset::Dataset*>(Qt::FindDirectChildrenOnly))
    if (set->transaction() != work) set->setTransaction(work);
}

void TDATA::activationStep(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    core::ConsoleLog(QStringLiteral("Verbindungsfehler: ") + db::logText(e), 3);
    ui::showMessage(ui::translate("Verbindungsfehler: ") +
                    core::TvelmSubSystem::ExplainConnectionError(db::userMessage(e)));
    activationFailed_ = true;
  }
}

void TDATA::ActivateDatasets(bool Active) {
  activationFailed_ = false;
  bindTransaction();
  auto openOrClose = [&](dataset::Dataset* set) {
    if (activationFailed_) return;
    // Reopened when open already: the session may have committed the
    // transaction, which ends the cursor, and the data is read afresh.
    activationStep([&] {
      set->Close();
      if (Active) set->Open();
    });
  };
  // A reload for the current address; closed when closing or after a failure.
  auto addressBound = [&](dataset::Dataset* set, const std::function<void()>& reload) {
    if (!Active || activationFailed_) {
      set->Close();
      return;
    }
    activationStep(reload);
  };

  openOrClose(DB_ADRART);
  openOrClose(COMPLIANT);
  ADRESSE->DisableControls();
  openOrClose(ADRESSE);
  const int current = Active && ADRESSE->Active() ? CurrentAdressId() : 0;
  addressBound(TERMIN, [&] { DoSql_Termin(current, -1); });
  addressBound(BANK, [&] { DoSql_Bank(current); });
  addressBound(AP, [&] { DoSQL_AP(current, 0); });
  addressBound(KONTAKT, [&] { DoSql_Kontakt(current); });
  openOrClose(BRANCHE);
  openOrClose(EIGENSCHAFT);
  addressBound(VEIGENSCHAFT, [&] { DoSql_VEigenschaft(current); });
  addressBound(ORDERS, [&] { DoSql_Orders(current); });
  ADRESSE->EnableControls();
  core::ConsoleLog(QStringLiteral("TDATA.DATACreate ending..."), 5);

  if (!activationFailed_ && !(Active && session_.MasterDataFailed)) {
    core::applicationTag().set(0);
    return;
  }
  activationFailed_ = true;
  core::ConsoleLog(QStringLiteral("DATACreate error detected."), 5);
  ui::messageBox(ui::MessageKind::Error, QString(),
                 ui::translate("Die geöffnete Mandantendatenbank kann nicht verwendet werden. Bitte starten "
                               "Sie das Programm erneut und wählen Sie einen anderen Mandanten."),
                 ui::Button::Cancel);
  try {
    registry::Registry reg;
    if (reg.OpenKey(QLatin1Char('\\') + core::optionkeys::kSubSystem, true)) {
      reg.WriteInteger(QStringLiteral("ClientNo"), -1);
      reg.WriteString(QStringLiteral("Client"), QStringLiteral("REDAZA"));
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.ActivateDatasets"));
  }
  core::applicationTag().set(15);
  core::requestProgramTermination();
}

int TDATA::CurrentAdressId() const {
  if (!ADRESSE->Active() || ADRESSE->IsEmpty()) return 0;
  return ADRESSE->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
}

bool TDATA::GotoAdresse(int AdressId) {
  if (ADRESSE->Active() && CurrentAdressId() == AdressId && AdressId > 0) return true;
  ADRESSE->DisableControls();
  const auto enableControls = qScopeGuard([&] { ADRESSE->EnableControls(); });
  reload(*ADRESSE, kAdresseSelect + QStringLiteral(" where ADRESS_ID = :ADRESS_ID"),
         {{QStringLiteral("ADRESS_ID"), AdressId}});
  return !ADRESSE->IsEmpty();
}

}  // namespace velmora::database
