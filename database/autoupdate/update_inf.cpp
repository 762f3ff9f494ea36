#include "database/autoupdate/update_inf.h"

#include "platform/ini/ini_error.h"
#include "platform/ini/ini_file.h"

#include <QFileInfo>

namespace velmora::database {

QString updateInfFileName() { return QStringLiteral("update%1.inf").arg(kProgramUpdateLevel); }

bool ReadUpdateInf(TUpdateInf& info, const QString& fileName, const QString& defaultUrl) {
  if (!QFileInfo(fileName).isFile()) return false;
  try {
    const ini::IniDocument ini = ini::IniFile::load(fileName);
    const QString section = QStringLiteral("Update");
    TUpdateInf read;
    read.URL = ini.ReadString(section, QStringLiteral("URL"), defaultUrl);
    read.File = ini.ReadString(section, QStringLiteral("File"), QString());
    read.Version = ini.ReadInteger(section, QStringLiteral("Version"), -1);
    read.Descr = ini.ReadString(section, QStringLiteral("Descr"), QString());
    read.Caption = ini.ReadString(section, QStringLiteral("Caption"), QString());
    read.SHA256 = ini.ReadString(section, QStringLiteral("SHA256"), QString()).trimmed();
    info = read;
    return true;
  } catch (const ini::IniError&) {
    return false;
  }
}

}  // namespace velmora::database
