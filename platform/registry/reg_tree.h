#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The content of one hive as a tree of keys and values. Key and value names
// are compared without regard to letter case and keep the spelling they were
// created with; values keep their kind. Subkeys stay sorted by name (as the
// registry lists them), values in the order they were created.
namespace velmora::registry {

enum class ValueKind { String, Dword };

struct RegValue {
  QString name;  // empty: the key's default value
  ValueKind kind = ValueKind::String;
  QString text;             // ValueKind::String
  std::uint32_t dword = 0;  // ValueKind::Dword

  static RegValue string(const QString& name, const QString& text);
  static RegValue integer(const QString& name, std::uint32_t value);

  bool operator==(const RegValue&) const = default;
};

struct RegKey {
  QString name;
  std::vector<RegKey> subkeys;
  std::vector<RegValue> values;

  const RegKey* findSubkey(const QString& keyName) const;
  RegKey* findSubkey(const QString& keyName);
  // The subkey of that name, created (in sorted place) when missing.
  RegKey& ensureSubkey(const QString& keyName);
  bool removeSubkey(const QString& keyName);

  // The key at the end of a path of names below this one, or nullptr.
  const RegKey* findPath(const QStringList& path) const;
  RegKey* findPath(const QStringList& path);
  RegKey& ensurePath(const QStringList& path);

  const RegValue* findValue(const QString& valueName) const;
  // Sets kind and data; an existing value keeps its place and spelling.
  void setValue(const RegValue& value);
  bool removeValue(const QString& valueName);

  QStringList subkeyNames() const;
  QStringList valueNames() const;

  bool operator==(const RegKey&) const = default;
};

// Registry names are equal when they differ only in letter case.
bool sameName(const QString& a, const QString& b);

// The order of subkeys: by name, without regard to letter case (< 0, 0, > 0).
int compareNames(const QString& a, const QString& b);

namespace detail {
// The elementary steps the tree operations made on this thread so far: name
// comparisons, and keys moved to make room for a key or to place it. Tests
// use it to check how the work grows with the size of a hive without timing
// anything.
std::uint64_t treeSteps();
void countTreeSteps(std::uint64_t steps);
}  // namespace detail

}  // namespace velmora::registry
