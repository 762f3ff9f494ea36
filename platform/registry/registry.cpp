#include "platform/registry/registry.h"

#include "platform/registry/hive_file.h"
#include "platform/registry/key_path.h"
#include "platform/registry/reg_tree.h"
#include "platform/registry/registry_error.h"

namespace velmora::registry {

namespace {

// Sets a value of the open key; no write when it holds that value already.
bool storeValue(RegKey& root, const QStringList& path, const RegValue& value) {
  RegKey* key = root.findPath(path);
  if (key == nullptr) {
    throw RegistryError(RegistryError::Kind::KeyNotFound,
                        QStringLiteral("Der Schlüssel „%1“ existiert nicht mehr.").arg(joinKeyPath(path)));
  }
  const RegValue* existing = key->findValue(value.name);
  if (existing != nullptr && existing->kind == value.kind && existing->text == value.text &&
      existing->dword == value.dword) {
    return false;
  }
  key->setValue(value);
  return true;
}

}  // namespace

Registry::Registry(Hive rootKey) : root_(rootKey) {}

void Registry::setRootKey(Hive rootKey) {
  CloseKey();
  root_ = rootKey;
}

QString Registry::CurrentPath() const { return current_ ? joinKeyPath(*current_) : QString(); }

detail::HiveFile& Registry::hive() const { return detail::hiveFileFor(root_); }

std::optional<QStringList> Registry::resolve(const QString& key) const {
  const KeyPath path = parseKeyPath(key);
  QStringList names = path.absolute || !current_ ? QStringList() : *current_;
  names += path.names;
  if (!isStorableKeyPath(names)) return std::nullopt;
  return names;
}

QStringList Registry::resolveOrThrow(const QString& key) const {
  std::optional<QStringList> names = resolve(key);
  if (!names) {
    throw RegistryError(RegistryError::Kind::InvalidName, QStringLiteral("Ungültiger Schlüsselname „%1“.").arg(key));
  }
  return *names;
}

const QStringList& Registry::openPath() const {
  if (!current_) {
    throw RegistryError(RegistryError::Kind::NoKeyOpen,
                        QStringLiteral("Es ist kein Registrierungsschlüssel geöffnet."));
  }
  return *current_;
}

const RegKey* Registry::openKeyIn(const RegKey& root) const { return root.findPath(openPath()); }

void Registry::requireWritable(const QString& what) const {
  if (!readOnly_) return;
  throw RegistryError(
      RegistryError::Kind::ReadOnly,
      QStringLiteral("Fehler beim Setzen der Daten für '%1': Der Schlüssel ist nur zum Lesen geöffnet.").arg(what));
}

bool Registry::OpenKey(const QString& key, bool canCreate) {
  const std::optional<QStringList> path = resolve(key);
  if (!path) return false;
  if (hive().snapshot()->findPath(*path) == nullptr) {
    if (!canCreate) return false;
    hive().modify([&](RegKey& root) {
      if (root.findPath(*path) != nullptr) return false;
      root.ensurePath(*path);
      return true;
    });
  }
  current_ = *path;
  readOnly_ = false;
  return true;
}

bool Registry::OpenKeyReadOnly(const QString& key) {
  const std::optional<QStringList> path = resolve(key);
  if (!path || hive().snapshot()->findPath(*path) == nullptr) return false;
  current_ = *path;
  readOnly_ = true;
  return true;
}

void Registry::CloseKey() {
  current_.reset();
  readOnly_ = false;
}

bool Registry::CreateKey(const QString& key) {
  requireWritable(key);
  const std::optional<QStringList> path = resolve(key);
  if (!path) return false;
  hive().modify([&](RegKey& root) {
    if (root.findPath(*path) != nullptr) return false;
    root.ensurePath(*path);
    return true;
  });
  return true;
}

bool Registry::DeleteKey(const QString& key) {
  requireWritable(key);
  const std::optional<QStringList> path = resolve(key);
  if (!path || path->isEmpty()) return false;  // the root cannot be deleted
  return hive().modify([&](RegKey& root) {
    RegKey* parent = root.findPath(path->first(path->size() - 1));
    return parent != nullptr && parent->removeSubkey(path->last());
  });
}

bool Registry::KeyExists(const QString& key) const {
  const std::optional<QStringList> path = resolve(key);
  return path && hive().snapshot()->findPath(*path) != nullptr;
}

QStringList Registry::GetKeyNames() const {
  const auto root = hive().snapshot();
  const RegKey* key = openKeyIn(*root);
  return key != nullptr ? key->subkeyNames() : QStringList();
}

QStringList Registry::GetValueNames() const {
  const auto root = hive().snapshot();
  const RegKey* key = openKeyIn(*root);
  return key != nullptr ? key->valueNames() : QStringList();
}

std::optional<RegValue> Registry::openValue(const QString& name) const {
  const auto root = hive().snapshot();
  const RegKey* key = openKeyIn(*root);
  const RegValue* value = key != nullptr ? key->findValue(name) : nullptr;
  return value != nullptr ? std::optional<RegValue>(*value) : std::nullopt;
}

bool Registry::ValueExists(const QString& name) const { return openValue(name).has_value(); }

bool Registry::DeleteValue(const QString& name) {
  requireWritable(name);
  const QStringList path = openPath();
  return hive().modify([&](RegKey& root) {
    RegKey* key = root.findPath(path);
    return key != nullptr && key->removeValue(name);
  });
}

QString Registry::ReadString(const QString& name) const {
  const std::optional<RegValue> value = openValue(name);
  if (!value) return QString();
  if (value->kind != ValueKind::String) throw invalidDataTypeError(name);
  return value->text;
}

void Registry::WriteString(const QString& name, const QString& value) {
  requireWritable(name);
  const QStringList path = openPath();
  hive().modify([&](RegKey& root) { return storeValue(root, path, RegValue::string(name, value)); });
}

int Registry::ReadInteger(const QString& name) const {
  const std::optional<RegValue> value = openValue(name);
  if (!value) {
    throw valueNotFoundError(name);
  }
  if (value->kind != ValueKind::Dword) throw invalidDataTypeError(name);
  return static_cast<int>(value->dword);
}

void Registry::WriteInteger(const QString& name, int value) {
  requireWritable(name);
  const QStringList path = openPath();
  hive().modify(
      [&](RegKey& root) { return storeValue(root, path, RegValue::integer(name, static_cast<std::uint32_t>(value))); });
}

}  // namespace velmora::registry
