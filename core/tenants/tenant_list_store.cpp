#include "core/tenants/tenant_list_store.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <algorithm>
#include <array>
#include <limits>

namespace velmora::core::detail {

namespace {

using registry::Registry;
using registry::RegistryError;

const QString kItems = QStringLiteral("Items");
const QString kComplete = QStringLiteral("Complete");
const QString kHadList = QStringLiteral("HadList");

// The subkeys in the order they are loaded and written.
struct ListSlot {
  const char* subkey;
  QStringList TenantLists::*list;
};
constexpr std::array<ListSlot, 4> kSlots{{
    {"Servers", &TenantLists::servers},
    {"URLS", &TenantLists::paths},
    {"ConnectionTypes", &TenantLists::connectionTypes},
    {"Names", &TenantLists::names},
}};

std::function<void(const QString&)>& writeHook() {
  static std::function<void(const QString&)> hook;
  return hook;
}

void beforeWrite(const QString& change) {
  if (writeHook()) writeHook()(change);
}

QString absolute(const QString& key) { return QLatin1Char('\\') + key; }
QString subkeyOf(const QString& key, const char* name) { return key + QLatin1Char('\\') + QLatin1String(name); }

// One list as far as it is readable: the numbered strings from "1" up to
// the count "Items", ending early at the first one that is missing or no
// string. Without a usable count the numbered strings present are taken.
QStringList readList(const QString& key, const char* subkey, QStringList& dropped) {
  const QString path = subkeyOf(key, subkey);
  const QString list = QLatin1String(subkey);
  Registry reg;
  if (!reg.OpenKeyReadOnly(absolute(path))) {
    dropped << QStringLiteral("list %1: subkey missing").arg(list);
    return {};
  }
  qint64 count = std::numeric_limits<qint64>::max();
  try {
    count = static_cast<quint32>(reg.ReadInteger(kItems));
  } catch (const RegistryError& e) {
    if (e.kind() == RegistryError::Kind::Io) throw;
    dropped << QStringLiteral("list %1: count Items unusable (%2), the numbered values present are read")
                   .arg(list, e.message());
  }
  QStringList lines;
  for (qint64 number = 1; number <= count; ++number) {
    const QString name = QString::number(number);
    const bool countKnown = count != std::numeric_limits<qint64>::max();
    if (!reg.ValueExists(name)) {
      if (countKnown) dropped << QStringLiteral("list %1: value %2 of %3 missing").arg(list, name).arg(count);
      break;
    }
    try {
      lines << reg.ReadString(name);
    } catch (const RegistryError& e) {
      if (e.kind() == RegistryError::Kind::Io) throw;
      dropped << QStringLiteral("list %1: value %2 is no string").arg(list, name);
      break;
    }
  }
  return lines;
}

// The four lists cut to the shortest of them.
TenantLists readLists(const QString& key, QStringList& dropped) {
  TenantLists lists;
  for (const ListSlot& slot : kSlots) lists.*slot.list = readList(key, slot.subkey, dropped);
  qsizetype consistent = std::numeric_limits<qsizetype>::max();
  for (const ListSlot& slot : kSlots) consistent = std::min(consistent, (lists.*slot.list).size());
  for (const ListSlot& slot : kSlots) {
    QStringList& list = lists.*slot.list;
    if (list.size() <= consistent) continue;
    dropped << QStringLiteral("list %1: entries %2 to %3 dropped, the other lists end before them")
                   .arg(QLatin1String(slot.subkey))
                   .arg(consistent + 1)
                   .arg(list.size());
    list = list.mid(0, consistent);
  }
  return lists;
}

bool keyExists(const QString& key) { return Registry().KeyExists(absolute(key)); }

void deleteKey(const QString& key) {
  if (!keyExists(key)) return;
  beforeWrite(QStringLiteral("delete ") + key);
  Registry().DeleteKey(absolute(key));
}

void writeInteger(const QString& key, const QString& name, int value) {
  beforeWrite(QStringLiteral("write ") + key + QLatin1Char('\\') + name);
  Registry reg;
  reg.OpenKey(absolute(key), true);
  reg.WriteInteger(name, value);
}

void writeLists(const QString& key, const TenantLists& lists) {
  for (const ListSlot& slot : kSlots) {
    const QString path = subkeyOf(key, slot.subkey);
    beforeWrite(QStringLiteral("write ") + path);
    Registry().writeStringList(absolute(path), lists.*slot.list);
  }
}

bool backupComplete() {
  Registry reg;
  if (!reg.OpenKeyReadOnly(absolute(kMultiServerBackupKey)) || !reg.ValueExists(kComplete)) return false;
  try {
    return reg.ReadInteger(kComplete) == 1;
  } catch (const RegistryError& e) {
    if (e.kind() == RegistryError::Kind::Io) throw;
    return false;
  }
}

bool backupHadList() {
  Registry reg;
  reg.OpenKeyReadOnly(absolute(kMultiServerBackupKey));
  try {
    return reg.ReadInteger(kHadList) != 0;
  } catch (const RegistryError& e) {
    if (e.kind() == RegistryError::Kind::Io) throw;
    return true;
  }
}

void writeBackupOfCurrentList() {
  deleteKey(kMultiServerBackupKey);
  const bool hadList = keyExists(kMultiServerKey);
  if (hadList) {
    QStringList ignored;  // the previous list is kept as far as it is consistent
    writeLists(kMultiServerBackupKey, readLists(kMultiServerKey, ignored));
  }
  writeInteger(kMultiServerBackupKey, kHadList, hadList ? 1 : 0);
  writeInteger(kMultiServerBackupKey, kComplete, 1);
}

// Puts the complete backup in place of MultiServer and removes it.
void restoreBackup() {
  if (backupHadList()) {
    QStringList ignored;
    writeLists(kMultiServerKey, readLists(kMultiServerBackupKey, ignored));
  } else {
    deleteKey(kMultiServerKey);
  }
  deleteKey(kMultiServerBackupKey);
}

}  // namespace

std::optional<LoadedTenantLists> loadTenantLists() {
  LoadedTenantLists loaded;
  QString source = kMultiServerKey;
  if (keyExists(kMultiServerBackupKey)) {
    const bool complete = backupComplete();
    try {
      if (complete) {
        restoreBackup();
        loaded.recovered << QStringLiteral("an unfinished save was undone, the list saved before it is restored");
      } else {
        deleteKey(kMultiServerBackupKey);
        loaded.recovered << QStringLiteral("an unfinished backup of the list was removed");
      }
    } catch (const RegistryError& e) {
      loaded.recovered
          << QStringLiteral("an unfinished save could not be undone in the registry (%1)").arg(e.message());
      if (complete) {
        if (!backupHadList()) return std::nullopt;
        source = kMultiServerBackupKey;
      }
    }
  }
  if (!keyExists(source)) return std::nullopt;
  loaded.lists = readLists(source, loaded.dropped);
  return loaded;
}

void saveTenantLists(const TenantLists& lists) {
  if (!backupComplete()) {
    try {
      writeBackupOfCurrentList();
    } catch (const std::exception&) {
      try {
        deleteKey(kMultiServerBackupKey);
      } catch (const std::exception&) {
        // An incomplete backup is discarded by the next load.
      }
      throw;
    }
  }
  try {
    beforeWrite(QStringLiteral("create ") + kMultiServerKey);
    Registry().CreateKey(absolute(kMultiServerKey));
    writeLists(kMultiServerKey, lists);
    deleteKey(kMultiServerBackupKey);
  } catch (const std::exception&) {
    try {
      restoreBackup();
    } catch (const std::exception&) {
      // The complete backup stays; the next load restores it.
    }
    throw;
  }
}

void setTenantListWriteHookForTesting(std::function<void(const QString& change)> hook) {
  writeHook() = std::move(hook);
}

}  // namespace velmora::core::detail
