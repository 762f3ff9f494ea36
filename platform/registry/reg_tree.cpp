#include "platform/registry/reg_tree.h"

#include <algorithm>
#include <utility>

namespace velmora::registry {

namespace detail {
namespace {
thread_local std::uint64_t steps = 0;
}
std::uint64_t treeSteps() { return steps; }
void countTreeSteps(std::uint64_t count) { steps += count; }
}  // namespace detail

int compareNames(const QString& a, const QString& b) {
  detail::countTreeSteps(1);
  return a.compare(b, Qt::CaseInsensitive);
}

namespace {

// First subkey whose name does not sort before keyName.
template <typename Keys>
auto lowerBound(Keys& keys, const QString& keyName) {
  return std::lower_bound(keys.begin(), keys.end(), keyName,
                          [](const RegKey& key, const QString& name) { return compareNames(key.name, name) < 0; });
}

}  // namespace

bool sameName(const QString& a, const QString& b) { return compareNames(a, b) == 0; }

RegValue RegValue::string(const QString& name, const QString& text) {
  return RegValue{name, ValueKind::String, text, 0};
}

RegValue RegValue::integer(const QString& name, std::uint32_t value) {
  return RegValue{name, ValueKind::Dword, QString(), value};
}

const RegKey* RegKey::findSubkey(const QString& keyName) const {
  const auto it = lowerBound(subkeys, keyName);
  return it != subkeys.end() && sameName(it->name, keyName) ? &*it : nullptr;
}

RegKey* RegKey::findSubkey(const QString& keyName) {
  return const_cast<RegKey*>(std::as_const(*this).findSubkey(keyName));
}

RegKey& RegKey::ensureSubkey(const QString& keyName) {
  const auto it = lowerBound(subkeys, keyName);
  if (it != subkeys.end() && sameName(it->name, keyName)) return *it;
  detail::countTreeSteps(static_cast<std::uint64_t>(subkeys.end() - it) + 1);
  return *subkeys.insert(it, RegKey{keyName, {}, {}});
}

bool RegKey::removeSubkey(const QString& keyName) {
  const auto it = lowerBound(subkeys, keyName);
  if (it == subkeys.end() || !sameName(it->name, keyName)) return false;
  detail::countTreeSteps(static_cast<std::uint64_t>(subkeys.end() - it));
  subkeys.erase(it);
  return true;
}

const RegKey* RegKey::findPath(const QStringList& path) const {
  const RegKey* key = this;
  for (const QString& step : path) {
    key = key->findSubkey(step);
    if (key == nullptr) return nullptr;
  }
  return key;
}

RegKey* RegKey::findPath(const QStringList& path) { return const_cast<RegKey*>(std::as_const(*this).findPath(path)); }

RegKey& RegKey::ensurePath(const QStringList& path) {
  RegKey* key = this;
  for (const QString& step : path) key = &key->ensureSubkey(step);
  return *key;
}

const RegValue* RegKey::findValue(const QString& valueName) const {
  const auto it = std::find_if(values.begin(), values.end(),
                               [&](const RegValue& value) { return sameName(value.name, valueName); });
  return it != values.end() ? &*it : nullptr;
}

void RegKey::setValue(const RegValue& value) {
  const auto it = std::find_if(values.begin(), values.end(),
                               [&](const RegValue& existing) { return sameName(existing.name, value.name); });
  if (it == values.end()) {
    values.push_back(value);
    return;
  }
  const QString spelling = it->name;
  *it = value;
  it->name = spelling;
}

bool RegKey::removeValue(const QString& valueName) {
  const auto it = std::find_if(values.begin(), values.end(),
                               [&](const RegValue& value) { return sameName(value.name, valueName); });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

QStringList RegKey::subkeyNames() const {
  QStringList names;
  names.reserve(static_cast<qsizetype>(subkeys.size()));
  for (const RegKey& key : subkeys) names.append(key.name);
  return names;
}

QStringList RegKey::valueNames() const {
  QStringList names;
  names.reserve(static_cast<qsizetype>(values.size()));
  for (const RegValue& value : values) names.append(value.name);
  return names;
}

}  // namespace velmora::registry
