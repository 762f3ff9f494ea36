#include "contacts/telephonyconfig/tapi_info.h"

#include "contacts/telephonyconfig/text_value.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <optional>

namespace velmora::contacts {

namespace {

QString configurationKey(const QString& applicationName) {
  return QStringLiteral("\\Software\\korrand\\Services\\Tapi\\") + applicationName;
}

// The value names, in the order they are written.
const QString kVersion = QStringLiteral("Version");
const QString kCallPrivilege = QStringLiteral("CallPrivileg");
const QString kMediaMode = QStringLiteral("MediaMode");
const QString kLineName = QStringLiteral("LineName");
const QString kPhoneName = QStringLiteral("PhoneName");
const QString kUsePhone = QStringLiteral("UsePhone");
const QString kHoldPhone = QStringLiteral("HoldPhone");
const QString kUsePhoneButton = QStringLiteral("UsePhoneButton");
const QString kRings = QStringLiteral("Rings");
const QString kDefaultVolume = QStringLiteral("DefaultVolume");
const QString kDefaultGain = QStringLiteral("DefaultGain");
const QString kHangUpWhenBusy = QStringLiteral("HangUpWhenBusy");

const QString* const kValueNames[] = {&kVersion,   &kCallPrivilege, &kMediaMode,   &kLineName,
                                      &kPhoneName, &kUsePhone,      &kHoldPhone,   &kUsePhoneButton,
                                      &kRings,     &kDefaultVolume, &kDefaultGain, &kHangUpWhenBusy};

// Reads from the configuration key; null: there is none.
std::optional<QString> readText(const registry::Registry* reg, const QString& name) {
  return reg ? readTextValue(*reg, name) : std::nullopt;
}

QString readString(const registry::Registry* reg, const QString& name, const QString& fallback) {
  return readText(reg, name).value_or(fallback);
}

int readNumber(const registry::Registry* reg, const QString& name, int fallback) {
  const std::optional<QString> text = readText(reg, name);
  if (!text) return fallback;
  bool ok = false;
  const int value = text->trimmed().toInt(&ok);
  return ok ? value : fallback;
}

bool readBool(const registry::Registry* reg, const QString& name, bool fallback) {
  const std::optional<QString> text = readText(reg, name);
  if (!text) return fallback;
  bool ok = false;
  const int value = text->trimmed().toInt(&ok);
  return ok ? value != 0 : fallback;
}

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// The hive that holds the configuration: the machine's when it has the key,
// else the user's. A machine hive that cannot be read counts as one without
// the key, so that a workstation whose configuration went to the user's
// settings still finds it.
std::optional<registry::Hive> hiveWithKey(const QString& key) {
  try {
    if (registry::Registry(registry::HKEY_LOCAL_MACHINE).KeyExists(key)) return registry::HKEY_LOCAL_MACHINE;
  } catch (const registry::RegistryError&) {
  }
  if (registry::Registry(registry::HKEY_CURRENT_USER).KeyExists(key)) return registry::HKEY_CURRENT_USER;
  return std::nullopt;
}

void writeAll(registry::Hive hive, const QString& key, const vMTapiInfo& info) {
  registry::Registry reg(hive);
  if (!reg.OpenKey(key, true))
    throw registry::RegistryError(registry::RegistryError::Kind::KeyNotFound,
                                  QStringLiteral("Der Schlüssel \"%1\" kann nicht angelegt werden.").arg(key));
  reg.WriteString(kVersion, info.Version);
  reg.WriteString(kCallPrivilege, QString::number(info.CallPrivilege));
  reg.WriteString(kMediaMode, QString::number(info.MediaMode));
  reg.WriteString(kLineName, info.Line_Name);
  reg.WriteString(kPhoneName, info.Phone_Name);
  reg.WriteString(kUsePhone, boolText(info.UsePhone));
  reg.WriteString(kHoldPhone, boolText(info.UseHold));
  reg.WriteString(kUsePhoneButton, boolText(info.UsePhoneButton));
  reg.WriteString(kRings, QString::number(info.RingsToAnswer));
  reg.WriteString(kDefaultVolume, QString::number(info.Volume));
  reg.WriteString(kDefaultGain, QString::number(info.Gain));
  reg.WriteString(kHangUpWhenBusy, boolText(info.HangUpWhenBusy));
}

// Removes the values of a user copy left from a time when the machine
// settings could not be written. Only the values go: the key also holds the
// line settings of the user. A failure here leaves a copy that the machine
// settings hide anyway, so it is ignored.
void removeUserCopy(const QString& key) {
  try {
    registry::Registry reg(registry::HKEY_CURRENT_USER);
    if (!reg.OpenKey(key, false)) return;
    for (const QString* name : kValueNames) reg.DeleteValue(*name);
    const bool empty = reg.GetValueNames().isEmpty() && reg.GetKeyNames().isEmpty();
    reg.CloseKey();
    if (empty) reg.DeleteKey(key);
  } catch (const registry::RegistryError&) {
  }
}

}  // namespace

QString vMTapiInfo::untestedMarker() { return QStringLiteral("Velmora Tapi AddOn 1.0 (Not Tested Mode)"); }

QString vMTapiInfo::testedVersion() { return QStringLiteral("Velmora Tapi AddOn 1.0"); }

vMTapiInfo::vMTapiInfo() : Version(untestedMarker()) {}

void vMTapiInfo::Load(const QString& applicationName) {
  ApplicationName = applicationName;
  const QString key = configurationKey(applicationName);
  const std::optional<registry::Hive> hive = hiveWithKey(key);
  registry::Registry reg(hive.value_or(registry::HKEY_CURRENT_USER));
  // A missing key reads like a key without values: every default applies.
  const registry::Registry* source = hive && reg.OpenKeyReadOnly(key) ? &reg : nullptr;

  Version = readString(source, kVersion, untestedMarker());
  CallPrivilege = readNumber(source, kCallPrivilege, -1);
  MediaMode = readNumber(source, kMediaMode, -1);
  Line_Name = readString(source, kLineName, Line_Name);
  Phone_Name = readString(source, kPhoneName, Phone_Name);
  UsePhone = readBool(source, kUsePhone, false);
  UseHold = readBool(source, kHoldPhone, false);
  UsePhoneButton = readBool(source, kUsePhoneButton, false);
  RingsToAnswer = readNumber(source, kRings, -1);
  Volume = readNumber(source, kDefaultVolume, 0);
  Gain = readNumber(source, kDefaultGain, 0);
  HangUpWhenBusy = readBool(source, kHangUpWhenBusy, true);
}

void vMTapiInfo::Save(const QString& applicationName) {
  ApplicationName = applicationName;
  const QString key = configurationKey(applicationName);
  try {
    writeAll(registry::HKEY_LOCAL_MACHINE, key, *this);
  } catch (const registry::RegistryError&) {
    // The machine settings are out of reach (no rights, a read-only
    // system): the configuration goes to the user's settings. An error
    // there reaches the caller.
    writeAll(registry::HKEY_CURRENT_USER, key, *this);
    return;
  }
  removeUserCopy(key);
}

}  // namespace velmora::contacts
