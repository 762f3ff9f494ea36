// String lists in the registry: a subkey with a double word "Items" and the
// lines as string values "1" ... "n".
#include "platform/registry/hive_file.h"
#include "platform/registry/key_path.h"
#include "platform/registry/reg_tree.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

namespace velmora::registry {

namespace {

const QString kItems = QStringLiteral("Items");

// No list the system keeps comes near this; a larger count is damage, and
// reading it would build a list of that many empty lines.
constexpr int kMaxListItems = 100000;

// The line number a value name stands for ("1", "2", ...), or 0.
int lineNumberOf(const QString& valueName) {
  bool ok = false;
  const int number = valueName.toInt(&ok);
  return ok && number > 0 && QString::number(number) == valueName ? number : 0;
}

}  // namespace

QStringList Registry::readStringList(const QString& key) const {
  const QStringList path = resolveOrThrow(key);
  const auto root = hive().snapshot();
  const RegKey* list = root->findPath(path);
  if (list == nullptr) {
    throw RegistryError(RegistryError::Kind::KeyNotFound,
                        QStringLiteral("Der Schlüssel „%1“ existiert nicht.").arg(joinKeyPath(path)));
  }
  const RegValue* items = list->findValue(kItems);
  if (items == nullptr) {
    throw valueNotFoundError(kItems);
  }
  if (items->kind != ValueKind::Dword) {
    throw invalidDataTypeError(kItems);
  }
  const int count = static_cast<int>(items->dword);
  if (count > kMaxListItems) {
    throw RegistryError(RegistryError::Kind::InvalidData,
                        QStringLiteral("Die Liste „%1“ nennt %2 Einträge; das ist keine gültige Anzahl.")
                            .arg(joinKeyPath(path))
                            .arg(count));
  }

  QStringList lines;
  for (int number = 1; number <= count; ++number) {
    const QString name = QString::number(number);
    const RegValue* line = list->findValue(name);
    if (line != nullptr && line->kind != ValueKind::String) {
      throw invalidDataTypeError(name);
    }
    lines.append(line != nullptr ? line->text : QString());
  }
  return lines;
}

void Registry::writeStringList(const QString& key, const QStringList& lines) {
  requireWritable(key);
  const QStringList path = resolveOrThrow(key);
  hive().modify([&](RegKey& root) {
    RegKey& list = root.ensurePath(path);
    const RegKey before = list;
    list.setValue(RegValue::integer(kItems, static_cast<std::uint32_t>(lines.size())));
    for (qsizetype i = 0; i < lines.size(); ++i) list.setValue(RegValue::string(QString::number(i + 1), lines[i]));
    // Lines of an older, longer list would otherwise stay behind.
    std::erase_if(list.values, [&](const RegValue& value) { return lineNumberOf(value.name) > lines.size(); });
    return !(list == before);
  });
}

}  // namespace velmora::registry
