/*
 * Moves the line settings between the user's registry and a LineSettings value, and builds the
 * line device they describe. Loading starts from the struct's defaults and replaces what the
 * registry supplies, so a partly filled key still gives a complete result. Saving writes the same
 * value names back, with ports and flags as text and the password in protected form.
 * createLineDevice uses the backend chosen there to pick the class.
 */
#include "contacts/telephonyconfig/line_settings.h"

#include "contacts/telephonyconfig/tapi_info.h"
#include "contacts/telephonyconfig/text_value.h"
#include "core/options/protected_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/telephony/baresip_line.h"
#include "platform/telephony/simulated_line.h"

#include <optional>

namespace velmora::contacts {

namespace {

// The key lies below the one tapi_info.cpp uses for its configuration; removeUserCopy there
// deletes that parent only when it has no values and no subkeys left.
QString lineSettingsKey() {
  return QStringLiteral("\\Software\\korrand\\Services\\Tapi\\") + kTapiApplicationName + QStringLiteral("\\Line");
}

// These names are the stored format: after a rename, values saved under the old name are no longer
// found and the defaults apply.
const QString kBackend = QStringLiteral("Backend");
const QString kUser = QStringLiteral("User");
const QString kDomain = QStringLiteral("Domain");
const QString kPassword = QStringLiteral("Password");
const QString kRegister = QStringLiteral("Register");
const QString kProgram = QStringLiteral("Program");
const QString kListenAddress = QStringLiteral("ListenAddress");
const QString kSipPort = QStringLiteral("SipPort");
const QString kControlPort = QStringLiteral("ControlPort");
const QString kDialDomain = QStringLiteral("DialDomain");

// Must stay lower case, because loadLineSettings lowers the stored text before it compares.
const QString kSipBackend = QStringLiteral("sip");
const QString kSimulatedBackend = QStringLiteral("simulated");

// Accepts 1 to 65535 with blanks around it: " 5070 " gives 5070, while "0", "70000", "-1" and
// "abc" give the fallback.
quint16 readPort(const registry::Registry& reg, const QString& name, quint16 fallback) {
  const std::optional<QString> text = readTextValue(reg, name);
  if (!text) return fallback;
  bool ok = false;
  const uint value = text->trimmed().toUInt(&ok);
  return ok && value > 0 && value <= 65535 ? static_cast<quint16>(value) : fallback;
}

}  // namespace

LineSettings loadLineSettings() {
  LineSettings settings;
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  // Without the key the defaults are returned as they are.
  if (!reg.OpenKeyReadOnly(lineSettingsKey())) return settings;

  // " Simulated " still selects the simulated line; a missing or unknown name ends up as Sip.
  const QString backend = readTextValue(reg, kBackend).value_or(kSipBackend).trimmed().toLower();
  settings.backend = backend == kSimulatedBackend ? LineBackend::Simulated : LineBackend::Sip;

  telephony::SipAccount& account = settings.account;
  account.user = readTextValue(reg, kUser).value_or(account.user);
  account.domain = readTextValue(reg, kDomain).value_or(account.domain);
  // A missing password keeps the account's default, whereas one that cannot be unprotected becomes
  // empty.
  if (const std::optional<QString> stored = readTextValue(reg, kPassword))
    account.password = core::unprotectText(*stored).value_or(QString());
  // Only "1" switches registration on; a text such as "true" counts as off.
  account.registerAtDomain =
      readTextValue(reg, kRegister).value_or(QStringLiteral("0")).trimmed() == QLatin1String("1");

  telephony::BaresipOptions& options = settings.options;
  options.program = readTextValue(reg, kProgram).value_or(options.program);
  options.listenAddress = readTextValue(reg, kListenAddress).value_or(options.listenAddress);
  options.sipPort = readPort(reg, kSipPort, options.sipPort);
  options.controlPort = readPort(reg, kControlPort, options.controlPort);
  options.dialDomain = readTextValue(reg, kDialDomain).value_or(options.dialDomain);
  return settings;
}

void saveLineSettings(const LineSettings& settings) {
  // Protected first: when there is no key for it nothing is written.
  const QString password = core::protectText(settings.account.password);
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  // The true asks for the key to be created; a failure is raised so that the caller does not take
  // the settings for saved.
  if (!reg.OpenKey(lineSettingsKey(), true))
    throw registry::RegistryError(
        registry::RegistryError::Kind::KeyNotFound,
        QStringLiteral("Der Schlüssel \"%1\" kann nicht angelegt werden.").arg(lineSettingsKey()));
  reg.WriteString(kBackend, settings.backend == LineBackend::Simulated ? kSimulatedBackend : kSipBackend);
  reg.WriteString(kUser, settings.account.user);
  reg.WriteString(kDomain, settings.account.domain);
  reg.WriteString(kPassword, password);
  reg.WriteString(kRegister, settings.account.registerAtDomain ? QStringLiteral("1") : QStringLiteral("0"));
  reg.WriteString(kProgram, settings.options.program);
  reg.WriteString(kListenAddress, settings.options.listenAddress);
  // Written as decimal text because readPort reads the value through readTextValue.
  reg.WriteString(kSipPort, QString::number(settings.options.sipPort));
  reg.WriteString(kControlPort, QString::number(settings.options.controlPort));
  reg.WriteString(kDialDomain, settings.options.dialDomain);
}

telephony::LineDevice* createLineDevice(const LineSettings& settings, QObject* parent) {
  // The simulated line takes neither account nor options, so they have no effect with this
  // backend.
  if (settings.backend == LineBackend::Simulated) return new telephony::SimulatedLine(parent);
  return new telephony::BaresipLine(settings.account, settings.options, parent);
}

}  // namespace velmora::contacts
