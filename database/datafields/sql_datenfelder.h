#pragma once

#include "database/datafields/datenfeld.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QObject;

namespace velmora::db {
class Statement;
class Transaction;
}  // namespace velmora::db

// All SQL on user-defined data fields: the groups (STRINGS, OBJECT 23), the
// definitions (EIGENSCHAFT) with their presets (EVALUE), and the values per
// address, kept in FIELDVALS (one row per definition and reference) and in
// VADREIG (the form address lists, selections and printouts read).
//
// Values belong to the current reference RefID / RefTyp / RefSerie; the
// address card sets RefID to the address on the card (-1 for a new one).
// Every name and value goes to the statements as a parameter.
//
// The value cache holds the values of one reference by definition id; it is
// filled right before controls are filled and emptied right after. The
// definitions of a group are cached until this object changes definitions
// or groups, or RefreshDefinitions is called.
//
// Runs on the session's auto-commit work transaction; main thread only.
namespace velmora::database {

// The field names of a group and kind could not be read.
class ECollectError : public std::runtime_error {
 public:
  explicit ECollectError(const QString& message);
};

// A field usable in letter templates: its merge-field name and its id.
struct PublicDataField {
  QString name;
  int id = -1;
};

class TSQLDatenfelder {
 public:
  TSQLDatenfelder(db::Transaction& work, QString collation);
  // On the transaction the source gives at each statement: the session's
  // work transaction, which a reconnect replaces.
  TSQLDatenfelder(std::function<db::Transaction*()> source, QString collation);
  virtual ~TSQLDatenfelder();
  TSQLDatenfelder(const TSQLDatenfelder&) = delete;
  TSQLDatenfelder& operator=(const TSQLDatenfelder&) = delete;

  int RefID = -1;
  int RefTyp = 0;
  int RefSerie = 0;

  // The session's AfterWrite; called after the writes that say so.
  std::function<void()> AfterWrite;
  // Fired by the controls of the group bands on every change by the user;
  // the main window's data-change handler while it is set.
  std::function<void(QObject* sender)> OnDataFieldChange;

  // Raises db::DatabaseError while there is none.
  db::Transaction& transaction() const;

  // --- Groups ---
  void AddGroup(const QString& Name);
  // Deletes every definition of the group with presets and values, the
  // group's row and the users' rights to see it; false after logging when
  // anything fails (nothing is deleted then).
  bool DelGroup(const QString& GroupName);
  // The group names in creation order (STR_ID).
  QStringList LoadGroups();
  // The group names; nothing when there is none or on a failure (logged).
  std::optional<QStringList> GetGroupNames();
  // The distinct groups of the definitions that have a value for the
  // current reference ("" for a definition without group).
  QStringList GetUsedGroups();

  // --- Definitions ---
  // The definitions of a group ordered by caption (in the collation of the
  // option StdLangCollate), with their presets.
  TDatenfeldListe LoadGroupFields(const QString& GroupName);
  // Stores a new definition with its presets (kinds with presets only);
  // Field.Tag becomes the new id.
  void InsertField(TDatenfeld& Field);
  // Rewrites the definition Field.Tag and its presets; its values stay,
  // also when it moves to another group.
  void UpdateField(const TDatenfeld& Field);
  // The definition, its presets and its values at every address.
  void DeleteField(const TDatenfeld& Field);
  void DeleteGroupFields(const TDatenfeldListe& Fields);
  // Appends the captions of the group's definitions of that kind code.
  void GetFieldNames(QStringList& List, const QString& GroupName, int Eart);
  // The definitions usable in letter templates; nothing when there is none
  // or on any failure.
  std::optional<std::vector<PublicDataField>> GetPublicFields();
  // Forgets the cached definitions (other users may have changed them).
  void RefreshDefinitions();
  // One definition with its presets (whatever its kind); nothing when
  // there is no such definition.
  std::optional<TDatenfeld> LoadDefinition(int EigenschaftId);
  // Rewrites only the EIGENSCHAFT row of Field.Tag; its presets stay.
  void UpdateDefinitionRow(const TDatenfeld& Field);

  // --- Customer-information fields: definitions without group ---
  // Ordered by caption, presets not read.
  TDatenfeldListe LoadCustomerInfoFields();
  struct Preset {
    int id = -1;  // EVALUE_ID
    QString value;
  };
  // The presets of a definition in the order they were stored.
  std::vector<Preset> LoadPresets(int EigenschaftId);
  void InsertPreset(int EigenschaftId, const QString& Value);
  void UpdatePreset(int EvalueId, const QString& Value);
  void DeletePreset(int EvalueId);

  // --- Values of the current reference ---
  // Reads every non-empty value of the current reference into the cache.
  bool LoadValueCache();
  bool GetCachedValue(int EigenschaftId, QString& Value) const;
  // The cached values by definition id (a copy shares the data).
  const QHash<int, QString>& cachedValues() const { return cache_; }
  void ClearValueCache();
  bool valueCacheLoaded() const { return cacheLoaded_; }
  // How often the values of a reference were read (one read per address
  // move, however many groups it fills).
  int valueCacheReads() const { return cacheReads_; }
  // The value of the one FIELDVALS row of RefId; empty unless exactly one.
  QString GetFieldValue(int EigenschaftId, int RefId);
  // A first value is written only when it is neither empty nor "0", into
  // FIELDVALS and VADREIG together; a value that exists is overwritten with
  // whatever is given. When another user wrote the first value at the same
  // moment, this one overwrites it.
  void WriteValue(int EigenschaftId, const QString& Value, const QString& GroupName);
  // The FIELDVALS value of the current reference (VADREIG is the caller's);
  // written as a new row when there is none. True without action for an
  // empty value or a negative id; false when the write failed.
  bool UpdateFieldValue(int EigenschaftId, const QString& Value);
  // Deletes the value Value of the definition at the current reference
  // (customer-information values and single entries); failures are logged.
  void DelDFValue(int EigenschaftId, const QString& Value, const QString& GroupName);
  // Deletes every value of the group at the current reference.
  void DelGroupValues(const QString& GroupName);

 protected:
  // The FIELDVALS rows of the definition at the current reference.
  virtual int countValueRows(int EigenschaftId);

 private:
  void afterWrite();
  QString captionOrder() const;
  void insertPresets(int EigenschaftId, const QStringList& Entries);
  void deleteDefinition(int EigenschaftId);
  // Inserts the first FIELDVALS row; false when another user's row came first.
  bool insertValueRow(int EigenschaftId, const QString& Value);
  void updateValueRow(int EigenschaftId, const QString& Value);
  void writeVadreig(int EigenschaftId, const QString& Value, const QString& GroupName);

  std::function<db::Transaction*()> source_;
  QString collation_;
  QHash<int, QString> cache_;
  // The read of the values, prepared once per transaction: it runs at every
  // move of the address card.
  std::unique_ptr<db::Statement> cacheRead_;
  const db::Transaction* cacheReadTransaction_ = nullptr;
  bool cacheLoaded_ = false;
  int cacheReads_ = 0;
  QHash<QString, TDatenfeldListe> definitions_;
};

// Loads the value cache for the scope unless it is loaded already, and
// empties it at the end when it loaded it; so nested fills (all groups of
// an address) share one query.
class ValueCacheScope {
 public:
  explicit ValueCacheScope(TSQLDatenfelder& fields);
  ~ValueCacheScope();
  ValueCacheScope(const ValueCacheScope&) = delete;
  ValueCacheScope& operator=(const ValueCacheScope&) = delete;

 private:
  TSQLDatenfelder& fields_;
  bool owns_;
};

// The program's one instance; null while there is none.
TSQLDatenfelder* SQLDatenfelder();
// Makes an instance the program's one (nullptr: none); the instance
// unregisters itself when it goes.
void setSQLDatenfelder(TSQLDatenfelder* instance);

}  // namespace velmora::database
