#pragma once

#include <QString>
#include <QStringList>

// One setting in the registry of the current user, by the storage rules of
// the options: Booleans as the strings "1" and "0" (on reading any number
// other than 0 is true), numbers as decimal strings, texts as strings, a
// string list as a subkey with a double word "Items" and the lines "1" ...
// "n". Keys are absolute paths below HKEY_CURRENT_USER; a key is created when
// a value is written to it.
//
// Reading never fails: a missing key or value gives the default; a value of
// the wrong kind (a double word where a string belongs), a number text that
// is no number or a registry that cannot be read gives the default and a log
// line naming the key and the value (never the stored text, which may be a
// secret). Writing raises velmora::registry::RegistryError to the caller.
namespace velmora::core {

bool readBoolSetting(const QString& key, const QString& name, bool defaultValue);
int readIntegerSetting(const QString& key, const QString& name, int defaultValue);
QString readStringSetting(const QString& key, const QString& name, const QString& defaultValue);
// A string stored protected for the current user (protected_text.h); a value
// found in the clear is read as it is. One that cannot be opened (damaged,
// or protected by another user's key) gives the default and a log line.
QString readProtectedSetting(const QString& key, const QString& name, const QString& defaultValue);
// The list in the subkey name of key; a missing subkey gives an empty list.
QStringList readStringListSetting(const QString& key, const QString& name);

// The value name is written in the given spelling when the value is new; an
// existing value keeps its spelling (names are case-insensitive).
void writeBoolSetting(const QString& key, const QString& name, bool value);
void writeIntegerSetting(const QString& key, const QString& name, int value);
void writeStringSetting(const QString& key, const QString& name, const QString& value);
void writeProtectedSetting(const QString& key, const QString& name, const QString& value);
void writeStringListSetting(const QString& key, const QString& name, const QStringList& lines);

}  // namespace velmora::core
