#include "core/options/setting_values.h"

#include "core/log/velmconsole.h"
#include "core/options/protected_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <optional>

namespace velmora::core {

namespace {

using registry::Registry;
using registry::RegistryError;

void logUnusable(const QString& key, const QString& name, const QString& reason) {
  ConsoleLog(QStringLiteral("option %1\\%2 unusable (%3); the default is used").arg(key, name, reason), 1);
}

// The stored string, or nothing when it is missing or unusable (logged).
std::optional<QString> readStoredString(const QString& key, const QString& name) {
  try {
    Registry reg;
    if (!reg.OpenKeyReadOnly(QLatin1Char('\\') + key) || !reg.ValueExists(name)) return std::nullopt;
    return reg.ReadString(name);
  } catch (const RegistryError& e) {
    logUnusable(key, name,
                e.kind() == RegistryError::Kind::InvalidDataType ? QStringLiteral("not a string value") : e.message());
    return std::nullopt;
  }
}

std::optional<int> readStoredNumber(const QString& key, const QString& name) {
  const std::optional<QString> text = readStoredString(key, name);
  if (!text) return std::nullopt;
  bool ok = false;
  const int number = text->trimmed().toInt(&ok, 10);
  if (!ok) {
    logUnusable(key, name, QStringLiteral("not a number"));
    return std::nullopt;
  }
  return number;
}

Registry openForWriting(const QString& key) {
  Registry reg;
  reg.OpenKey(QLatin1Char('\\') + key, true);
  return reg;
}

}  // namespace

bool readBoolSetting(const QString& key, const QString& name, bool defaultValue) {
  const std::optional<int> number = readStoredNumber(key, name);
  return number ? *number != 0 : defaultValue;
}

int readIntegerSetting(const QString& key, const QString& name, int defaultValue) {
  return readStoredNumber(key, name).value_or(defaultValue);
}

QString readStringSetting(const QString& key, const QString& name, const QString& defaultValue) {
  return readStoredString(key, name).value_or(defaultValue);
}

QString readProtectedSetting(const QString& key, const QString& name, const QString& defaultValue) {
  const std::optional<QString> stored = readStoredString(key, name);
  if (!stored) return defaultValue;
  const std::optional<QString> clear = unprotectText(*stored);
  if (!clear) {
    logUnusable(key, name, QStringLiteral("the protected text cannot be opened"));
    return defaultValue;
  }
  return *clear;
}

QStringList readStringListSetting(const QString& key, const QString& name) {
  try {
    Registry reg;
    if (!reg.OpenKeyReadOnly(QLatin1Char('\\') + key + QLatin1Char('\\') + name)) return {};
    return reg.readStringList(QLatin1Char('\\') + key + QLatin1Char('\\') + name);
  } catch (const RegistryError& e) {
    logUnusable(key, name, e.message());
    return {};
  }
}

void writeBoolSetting(const QString& key, const QString& name, bool value) {
  writeStringSetting(key, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void writeIntegerSetting(const QString& key, const QString& name, int value) {
  writeStringSetting(key, name, QString::number(value));
}

void writeStringSetting(const QString& key, const QString& name, const QString& value) {
  openForWriting(key).WriteString(name, value);
}

void writeProtectedSetting(const QString& key, const QString& name, const QString& value) {
  writeStringSetting(key, name, protectText(value));
}

void writeStringListSetting(const QString& key, const QString& name, const QStringList& lines) {
  Registry().writeStringList(QLatin1Char('\\') + key + QLatin1Char('\\') + name, lines);
}

}  // namespace velmora::core
