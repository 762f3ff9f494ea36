#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The registry side of the tenant list: reading the four lists as far as
// they are consistent, and saving them so that a failed write never loses
// the previous list.
//
// Saving, as a small journal:
//   1. Copy the list as it is in the registry to MultiServerBackup (subkeys
//      as MultiServer's, "HadList" 0 when there was none) and mark the copy
//      complete ("Complete" = 1, written last). A backup left complete by an
//      earlier failed save is kept: it holds the last list that was saved.
//   2. Rewrite MultiServer with the new lists.
//   3. Delete the backup: from here on the new list is the saved one.
// A failure in step 1 removes the half-written backup; a failure in step 2
// or 3 copies the backup back. When that is impossible too (the registry
// cannot be written), the next load finds the complete backup and restores
// it; an incomplete backup is discarded, MultiServer was not touched then.
namespace velmora::core::detail {

struct TenantLists {
  QStringList servers;          // subkey Servers
  QStringList paths;            // subkey URLS
  QStringList connectionTypes;  // subkey ConnectionTypes
  QStringList names;            // subkey Names
};

struct LoadedTenantLists {
  TenantLists lists;      // all four of the same length
  QStringList dropped;    // what was not loaded, and why (one text each)
  QStringList recovered;  // an unfinished save that was undone
};

inline const QString kSubSystemKey = QStringLiteral("Software\\korrand\\velm1\\SubSystem");
inline const QString kMultiServerKey = QStringLiteral("Software\\korrand\\velm1\\SubSystem\\MultiServer");
inline const QString kMultiServerBackupKey = QStringLiteral("Software\\korrand\\velm1\\SubSystem\\MultiServerBackup");

// The lists of MultiServer after undoing an unfinished save; nothing when
// the key does not exist. Throws RegistryError when the registry cannot be
// read.
std::optional<LoadedTenantLists> loadTenantLists();

// Saves the lists (all of the same length) as above; throws the first
// failure after putting the previous list back as far as possible.
void saveTenantLists(const TenantLists& lists);

// Tests only: called before every change of the registry the two functions
// make (with a text naming it); it throws to make that change fail. An empty
// function removes it.
void setTenantListWriteHookForTesting(std::function<void(const QString& change)> hook);

}  // namespace velmora::core::detail
