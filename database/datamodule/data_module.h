#pragma once

#include "database/datamodule/data_module_hooks.h"
#include "database/datamodule/number_ranges.h"
#include "database/datamodule/script_events.h"
#include "database/storedproc/partner.h"
#include "database/strings/inf_common.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora::core {
class TvelmOptions;
class TvelmSubSystem;
}  // namespace velmora::core
namespace velmora::dataset {
class Dataset;
}
namespace velmora::db {
class Value;
}

// The central data module of the desktop program: the current address
// (ADRESSE) with its contact persons, contacts, appointments, bank data,
// complaints, orders and data-field values, the search, campaign and print
// datasets, all on the shared auto-commit work transaction of the session.
//
// ADRESSE is the master: the main window moves, inserts, edits, posts and
// deletes it. The address-bound datasets are no detail datasets; the
// operations reload them for the current address, so moving ADRESSE costs no
// queries. Every dataset fetches its rows on demand.
//
// Dataset rules kept here: the defaults of a new address and its automatic
// customer number, the order number, the calculated display fields, the
// phone-number index written after each post of an address or contact
// person while the option UseCTI is on, and the named script events.
namespace velmora::database {

class TSYSTEMDATA;
class TStringsData;

// An item of a memory table: the industries for the address reports.
struct IndustryRow {
  int id = 0;
  QString name;
};

class TDATA : public QObject {
  Q_OBJECT

 public:
  // DataModuleCreate. The session must be connected with a user; the module
  // registers itself with the session's hooks and becomes DATA().
  // `scriptEvents` receive the events from "OnDatabaseInit" on (null: the
  // logged stand-in). A step that fails is logged and thrown: no half-built
  // module stays behind, in DATA() or the session's hooks.
  TDATA(TSYSTEMDATA& session, core::TvelmSubSystem& subSystem, QObject* owner = nullptr,
        std::unique_ptr<DataScriptEvents> scriptEvents = nullptr);
  ~TDATA() override;

  // The datasets, owned by the module.
  dataset::Dataset *ADRESSE = nullptr, *AP = nullptr, *SQL_AP = nullptr, *KONTAKT = nullptr, *TERMIN = nullptr,
                   *SQL_TERMIN = nullptr, *SQL_ENGAGING = nullptr, *BANK = nullptr, *COMPLIANT = nullptr,
                   *ORDERS = nullptr, *DB_ADRART = nullptr, *BRANCHE = nullptr, *EIGENSCHAFT = nullptr,
                   *VEIGENSCHAFT = nullptr, *SQL_SEARCH = nullptr, *SQL_AKTION_ADRESSE = nullptr,
                   *PRN_SQL_ADRESSE = nullptr, *PRN_SQL_KONTAKT = nullptr, *PRN_SQL_AP = nullptr,
                   *PRN_SQL_INFO = nullptr, *PRN_SQL_ENGAGING = nullptr, *SQL_RELATIONSHIP = nullptr,
                   *TMP_SQL_ADRESSE = nullptr, *TMP_SQL_ADRESSE2 = nullptr, *TMP_SQL_AP = nullptr,
                   *TMP_SQL_TERMIN = nullptr, *TMP_SQL_ORDER = nullptr, *SQL_ADRESSE = nullptr,
                   *SQL_VEigenschaft = nullptr, *EVALUE = nullptr, *vmAdrLstQuery = nullptr;
  // The industries for the address reports; filled by PreparePrintAdressList.
  std::vector<IndustryRow> MemoryTableTemp;
  bool MemoryTableTempActive = false;
  TStringsData& vmStringsData1() const { return *strings_; }

  DataModuleHooks hooks;

  // While one exists, a post of ADRESSE leaves the phone-number index alone:
  // its owner writes the address's entries in its own unit of work. The
  // option UseCTI is not touched; the contact persons keep their index.
  class AddressPhoneIndexSuspension {
   public:
    explicit AddressPhoneIndexSuspension(TDATA& data) : data_(data) { ++data_.addressPhoneIndexSuspended_; }
    ~AddressPhoneIndexSuspension() { --data_.addressPhoneIndexSuspended_; }
    AddressPhoneIndexSuspension(const AddressPhoneIndexSuspension&) = delete;
    AddressPhoneIndexSuspension& operator=(const AddressPhoneIndexSuspension&) = delete;

   private:
    TDATA& data_;
  };

  // The script events; the logged stand-in until the script host installs its own.
  // (Events fired before, such as "OnDatabaseInit", need the constructor's.)
  void setScriptEvents(std::unique_ptr<DataScriptEvents> events);
  // How the system console shows an error (core::ConsoleError by default).
  std::function<void(const QString&)> consoleError;

  double CustomerNoStart() const { return numbers_.customerNo; }
  double OrderNoStart() const { return numbers_.orderNo; }
  // The automatic number manager puts the offsets here after they changed.
  void setNumberRanges(const NumberRangeStarts& starts) { numbers_ = starts; }
  // The id of the open phone campaign; -1 when none.
  static int TelefonaktionId();
  // True when the last activation failed (the program is being ended).
  bool ActivationFailed() const { return activationFailed_; }

  // Opening and closing of the module's datasets, in their fixed order.
  void ActivateDatasets(bool Active);

  // Moves ADRESSE to the address by key: one query by the primary key,
  // the table is not fetched. False when there is no such address.
  bool GotoAdresse(int AdressId);
  int CurrentAdressId() const;

  // --- Reloads: each closes the dataset, sets its select and opens it. ---
  bool DoSql_Termin(int AdressId, int TerminId);
  void DoSql_Bank(int AdressId);
  void DoSql_Kontakt(int AdressId);
  // The select of the contact history's list: the rows and order of
  // DoSql_Kontakt for the address ":ID", without the bodies (which the list
  // does not show and which make up most of what KONTAKT reads).
  QString ContactListSql() const;
  void DoSQL_AP(int AdressId, const QString& OrderBy);  // SQL_AP
  bool DoSQL_AP(int AdressId, int ApId);                // AP
  bool AP_SetId(int ApId);
  void DoSql_VEigenschaft(int AdressId);
  void RefreshVEigenschaft();
  void DoSql_Compliant(int KontaktId);
  bool DoSql_Orders(int OrderId);
  void RefreshAdresse();
  void ResetAdresseSQL();
  void OpenTmpSqlAdresse2(const QStringList& Lines);
  void OpenDataFieldsOfKind2();
  void OpenEngagingList(int AdressId);
  void RefreshEngagingList(int AdressId);

  // --- Counts and lookups. ---
  // SelectSQL and Where are program texts (no user input): the count of
  // their rows, 0 when SelectSQL has no "*" or on any error.
  int CountRecords(const QString& SelectSQL, const QString& Where);
  int CountEngagingsOfUser(int UserId);
  int CountAdressesOfUser(int UserId);
  int CountApByPrior(int AdressId, QChar Prior);
  int AP_GetByPrior(int AdressId, const QString& Prior);
  int GetApIdByPrior(int AdressId, QChar Prior);
  int GetFirstApId(int AdressId);
  int CountNewAdresses(const QString& SelectSQL, const QString& Where);
  bool EngagingExists(int Art, int AdressId, const QDate& Date, int ApId);
  bool GetEValues(int EigenschaftId, QStringList& List);
  static QStringList AdresseSQL(int AdressId);
  // 29 February falls on 28 February in other years.
  static QDate NextAnniversary(bool NextYear, const QDate& Date);

  // --- Contact persons. ---
  std::unique_ptr<TPartner> GetPartner(int ApId);
  std::unique_ptr<TPartner> AP_GetByID(int ApId);
  std::unique_ptr<TPartner> PartnerFromAdresse(const QString& Position, const QString& Title, bool UseBirthday,
                                               const QDate& Birthday, bool Gender) const;
  void Del_AP(int AdressId);
  void In_Ap(const TPartner& Partner);
  void Upd_Ap(int ApId, const TPartner& Partner);
  void PartnerToAp(const TPartner& Partner);
  // Throwing cores of In_Ap and Upd_Ap: the same steps, but a failure
  // cancels AP and propagates, for callers that write in a unit of work.
  // The row a private address keeps for itself is its only one: UpdateAp
  // writes ApId when it is that, else the partner replaces the rows.
  void InsertAp(const TPartner& Partner);
  void UpdateAp(int ApId, const TPartner& Partner);
  // The contact persons of the current address after a change of kind.
  void SetApReference();
  void ClearApReference();
  bool ResetApPrior(int AdressId, int KeepApId, QChar OldPrior, QChar NewPrior);

  // --- Addresses, users, campaigns, appointments. ---
  bool SetAdressLock(int AdressId, int Mode);
  // All addresses of OldUser to NewUser in one transaction: all or none,
  // and the user is told which.
  bool ChangeAdressesOwner(int OldUser, int NewUser);
  bool ChangeEngagingsOwner(int OldUser, int NewUser);
  // The addresses and contact persons of type OldName get NewName (the
  // stored procedure ADRART_UPDATE); raises when that fails.
  bool RenameAdrArt(const QString& OldName, const QString& NewName);
  void DeleteObjLinks(int AdressId);
  void DeleteOrdersOfKontakt(int KontaktId);
  void OpenTelefonaktion(int AktionId, bool OnlyMine);
  void ReleaseFromTelefonaktion(int AdressId, int LocateId);
  void CloseTelefonaktion();
  // USETIME becomes 0 (a fixed time) when WithoutTime is set and 1 (no
  // time of day) otherwise: the flag keeps its historic name, and the
  // birthday reminders pass false for their time-less rows.
  void NewEngaging(int AdressId, const QString& Subject, const QDate& Datum, const QTime& Uhrzeit, int Owner, int ApId,
                   int Art, bool WithoutTime);
  void DeleteBirthdayEngagings(int AdressId, int ApId);

  // --- Print preparation. ---
  void PreparePrintAdresse(int AdressId);
  void PreparePrintEngaging(int TerminId);
  void PreparePrintEngagingList();
  void PreparePrintKontakte(int AdressId, int KontaktId);
  void PreparePrintAdressList(const QStringList& Lines);
  void ClosePrintData();

  // --- Lookup lists of the search. ---
  static InfList BuildLookupList(dataset::Dataset& Table, const QString& IdField, const QString& Text2Field,
                                 const QString& TextField);
  static bool LookupListText(const InfList* List, int Id, QString& Text);

 private:
  void createDatasets();
  void detachFromSession();
  void bindEvents();
  void bindTransaction();
  const core::TvelmOptions& options() const;
  int currentUser() const;
  // Opens `set` with `sql` and the parameters (closing it first).
  void reload(dataset::Dataset& set, const QString& sql, const QHash<QString, db::Value>& params = {});
  // The number of rows of a select with a condition and parameters.
  int countWhere(const QString& selectSql, const QString& where, const QHash<QString, db::Value>& params);
  void execOnSession(const QString& sql, const QHash<QString, db::Value>& params);
  // Del_AP without its error frame.
  void deleteAps(int AdressId);
  // SetAdressLock of an address that ADRESSE does not hold; false when none has the key.
  bool lockByKey(int AdressId, int Authority, int Sperre);
  void afterWrite();
  QString collation() const;
  // The order of the contact rows: newest first, then by kind.
  QString contactOrder() const;

  // Dataset events.
  void ADRESSENewRecord(dataset::Dataset& set);
  void ADRESSEAfterInsert(dataset::Dataset& set);
  void ADRESSEAfterScroll(dataset::Dataset& set);
  void ADRESSEAfterPost(dataset::Dataset& set);
  void ADRESSECalcFields(dataset::Dataset& set);
  void S56_APAfterPost(dataset::Dataset& set);
  void APCalcFields(dataset::Dataset& set);
  void SQL_APCalcFields(dataset::Dataset& set);
  void SQL_TERMINCalcFields(dataset::Dataset& set);
  void BANKCalcFields(dataset::Dataset& set);
  void SQL_SEARCHBeforeOpen(dataset::Dataset& set);
  void SQL_SEARCHAfterClose(dataset::Dataset& set);
  void SQL_SEARCHCalcFields(dataset::Dataset& set);
  void SQL_AKTION_ADRESSECalcFields(dataset::Dataset& set);
  void ORDERSNewRecord(dataset::Dataset& set);
  void SS79_ORDERSCalcFields(dataset::Dataset& set);
  void PRN_SQL_ADRESSECalcFields(dataset::Dataset& set);
  void SS86_PRN_SQL_APCalcFields(dataset::Dataset& set);
  void PRN_SQL_KONTAKTCalcFields(dataset::Dataset& set);
  void ds_veigenschaftDataChange();
  // Writes the index and logs a failure: the post itself has succeeded.
  void writePhoneIndexAfterPost(const QString& place, const std::function<void()>& write);
  // One step of the activation in its own exception frame.
  void activationStep(const std::function<void()>& step);

  TSYSTEMDATA& session_;
  core::TvelmSubSystem& subSystem_;
  std::unique_ptr<TStringsData> strings_;
  std::unique_ptr<DataScriptEvents> scripts_;
  NumberRangeStarts numbers_;
  std::unique_ptr<InfList> campaignList_, userList_;
  bool activationFailed_ = false;
  int addressPhoneIndexSuspended_ = 0;
};

// The module, or null while none exists.
TDATA* DATA();

}  // namespace velmora::database
