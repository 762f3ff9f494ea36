#pragma once

#include "core/branding/system_types.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The tenant list of the workstation: four parallel lists with one entry per
// tenant, kept in the registry of the current user under
// Software\korrand\velm1\SubSystem\MultiServer (subkeys Servers, URLS,
// ConnectionTypes and Names, each with a double word "Items" and the strings
// "1" ... "n").
//
// Invariant: the four lists have the same number of entries; entry i of
// each belongs to tenant i. Display names are unique without regard to
// letter case. Main thread only.
//
// Saving never leaves the registry without the previous list when a write
// fails: the list as it was is first copied to the key MultiServerBackup
// beside MultiServer, then MultiServer is rewritten, and only then is the
// backup removed. A failure on the way puts the previous list back (at once,
// or at the next LoadFromReg when the registry could not be written).
namespace velmora::core {

class TenantSelectionTarget;

// One entry of the four lists.
struct TenantEntry {
  QString displayName;     // Server
  QString path;            // Path
  QString connectionType;  // ConnectionType: "L", "S", "N" or "E"
  QString fileName;        // TableName
};

class TvelmMultiDatabase : public QObject {
  Q_OBJECT

 public:
  explicit TvelmMultiDatabase(QObject* owner = nullptr);

  QStringList Server;          // display names (the start dialog's tenant box)
  QStringList Path;            // local: folder with a trailing "/"; server: the server name; else the full path
  QStringList ConnectionType;  // "L" local, "S" server (TCP/IP), "N" Novell, "E" NetBEUI and any other kind
  QStringList TableName;       // database file name (server: the file's path on the server)
  TenantSelectionTarget* velmSubSystem = nullptr;  // the sub-system object the selection writes into
  int LastConnected = -1;                          // the tenant current before the last selection

  int Count() const { return static_cast<int>(Server.size()); }
  TenantEntry Entry(int index) const;  // throws std::out_of_range

  // The entry last added or updated; -1 none.
  int LastAddedIndex() const { return lastAdded_; }
  // The error text of the last failed save or add; empty after success.
  QString ErrorText() const { return errorText_; }

  // Loads the four lists when the key MultiServer exists (otherwise they
  // stay as they are). A damaged list loads as far as it is consistent: the
  // entries up to the first one that is missing in any of the four lists
  // (a missing subkey, a missing or non-string numbered value, lists of
  // different lengths); what is dropped is logged. A count "Items" that is
  // missing or no double word is replaced by the numbered values present.
  // An unfinished save found in the registry is undone first.
  void LoadFromReg();

  // Writes the four lists. Never raises; a failure leaves "SaveToReg:" +
  // the reason as ErrorText and the previous list in the registry.
  void SaveToReg();

  // Adds the tenant, or updates path, letter and file name of the entry
  // with that display name (letter case ignored); a local tenant ("L") gets
  // a trailing "/" on its path. Saves; false when the lists were out of step
  // (shown on the console) or adding failed (ErrorText).
  bool AddOrUpdate(const QString& displayName, const QString& path, const QString& letter, const QString& fileName);
  // The letter for the kind: local "L", server "S", Novell "N", any other "E".
  bool AddMandant(const QString& displayName, const QString& path, TConnectionType kind, const QString& fileName);
  // AddMandant with Description, Path, Local and DbName; the caller reads
  // ErrorText afterwards.
  void AddDataBaseInfo(const TDataBaseInfo& info);

  // Makes the entry current in the sub-system object (-1: the entry last
  // added or updated), creates its Word document folder, writes its
  // connection string to SubSystem "ISDK" and, with save, saves the options.
  // An index outside the lists raises std::out_of_range.
  void SelectMandant(int index, bool save);

  // Removes the entry (when it exists) and saves in any case.
  void Delete(int index);

  // Shows the tenant's properties (the dialog comes with the tenant
  // dialogs); when it is confirmed, the four values are put back at index
  // and the list is saved. False when not confirmed or index is no entry.
  using PropertiesDialog = std::function<bool(TenantEntry& entry)>;
  bool Edit(int index, const PropertiesDialog& showMandantProperties);

 private:
  void setEntry(int index, const TenantEntry& entry);

  int lastAdded_ = -1;
  QString errorText_;
};

}  // namespace velmora::core
