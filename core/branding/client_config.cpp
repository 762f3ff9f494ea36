// Reading a tenant's client configuration file into its connection record.
#include "core/branding/system_types.h"
#include "core/log/velmconsole.h"
#include "platform/ini/ini_error.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/message_service.h"

#include <QFileInfo>
#include <QTime>

namespace velmora::core {

namespace {

const QString kSection = QStringLiteral("Client");
const QString kPlace = QStringLiteral("TDataBaseInfo.LoadClientConfig: ");

void fillFrom(TDataBaseInfo& info, const ini::IniDocument& ini) {
  info.Local = ConnectionTypeFromLetter(ini.ReadString(kSection, QStringLiteral("Protocol"), QStringLiteral("S")));
  info.Path = ini.ReadString(kSection, QStringLiteral("URL"), QStringLiteral("not servername was set"));
  info.DbName = ini.ReadString(kSection, QStringLiteral("DbName"), QStringLiteral("no database was set"));
  info.Description = ini.ReadString(kSection, QStringLiteral("Name"),
                                    QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + u"_ClientConfig");
}

}  // namespace

void TDataBaseInfo::LoadClientConfig() {
  if (!QFileInfo::exists(ClientConfig)) {
    ConsoleLog(kPlace + u"Konfigurationsdatei \"" + ClientConfig + u"\" nicht gefunden, es gelten die Vorgaben.", 1);
  }
  try {
    const ini::IniFile file(ClientConfig);
    fillFrom(*this, file.document());
  } catch (const ini::IniError& e) {
    const QString text = u"Fehler beim öffnen der Konfigurationsdatei \"" + ClientConfig + u"\":" + e.message();
    ConsoleLog(kPlace + text, 1);
    ui::showMessage(text);
  }
}

}  // namespace velmora::core
