#pragma once

#include "platform/registry/hive.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora::registry {

struct RegKey;
struct RegValue;
namespace detail {
class HiveFile;
}

// Access to the registry store in the shape of the TRegistry class the
// system's code is written against: choose a root key, open a key (relative
// to the open one, or absolute with a leading "\"), read and write its
// values, close it.
//
// Key paths follow key_path.h (case-insensitive, spelling kept, a doubled
// separator is a key with an empty name). Every change is written to the hive
// file at once, under the file lock, so two programs sharing the hive lose
// nothing of each other's changes. Errors are RegistryError; operations that
// report a plain failure as false (OpenKey, KeyExists, DeleteKey ...) still
// throw RegistryError(Io) when the hive file cannot be read or written.
class Registry {
 public:
  explicit Registry(Hive rootKey = HKEY_CURRENT_USER);

  Hive RootKey() const { return root_; }
  // Closes the open key, as changing TRegistry.RootKey does.
  void setRootKey(Hive rootKey);
  // The open key's path below the root ("Software\korrand\velm1"); empty
  // when no key or the root itself is open.
  QString CurrentPath() const;

  // Opens the key; a key that does not exist is created when canCreate is
  // set, otherwise the result is false and the open key stays as it was.
  bool OpenKey(const QString& key, bool canCreate);
  // Opens an existing key for reading; every change through it throws.
  bool OpenKeyReadOnly(const QString& key);
  void CloseKey();

  // Creates the key (and the keys above it); true also when it existed.
  bool CreateKey(const QString& key);
  // Deletes the key with all its subkeys; false when there was none.
  bool DeleteKey(const QString& key);
  bool KeyExists(const QString& key) const;

  // The subkeys and the values of the open key (sorted by name, and in the
  // order they were created). Like every value operation they need an open
  // key (RegistryError NoKeyOpen otherwise).
  QStringList GetKeyNames() const;
  QStringList GetValueNames() const;

  // An empty name is the key's default value.
  bool ValueExists(const QString& name) const;
  bool DeleteValue(const QString& name);

  // A missing value reads as an empty text; an integer value throws
  // RegistryError(InvalidDataType).
  QString ReadString(const QString& name) const;
  void WriteString(const QString& name, const QString& value);
  // A missing value throws RegistryError(ValueNotFound), a string value
  // RegistryError(InvalidDataType). Stored as a 32-bit double word.
  int ReadInteger(const QString& name) const;
  void WriteInteger(const QString& name, int value);

  // A string list in the subkey key of the open key (or absolute): a double
  // word "Items" with the number of lines and the strings "1" ... "n".
  // Reading throws RegistryError when the subkey (KeyNotFound) or "Items"
  // (ValueNotFound) is missing or "Items" is no double word; a missing line
  // reads as an empty one. Writing creates the subkey, sets "Items" and the
  // lines and removes numbered lines beyond the new count, in one write.
  QStringList readStringList(const QString& key) const;
  void writeStringList(const QString& key, const QStringList& lines);

 private:
  std::optional<QStringList> resolve(const QString& key) const;
  QStringList resolveOrThrow(const QString& key) const;
  const QStringList& openPath() const;
  const RegKey* openKeyIn(const RegKey& root) const;
  std::optional<RegValue> openValue(const QString& name) const;
  void requireWritable(const QString& what) const;
  detail::HiveFile& hive() const;

  Hive root_;
  std::optional<QStringList> current_;  // the open key's path; none: no key open
  bool readOnly_ = false;
};

}  // namespace velmora::registry
