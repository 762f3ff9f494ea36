#include "scripting/manager/script_project.h"

#include "platform/ini/ini_file.h"

namespace velmora::scripting {

void TvelmScriptProject::Open() {
  if (FileName.isEmpty()) FileName = *scriptFolder_ + QStringLiteral("Standard.prj");
}

QString TvelmScriptProject::ReadValue(const QString& Section, const QString& Key) {
  Open();
  try {
    return ini::IniFile(FileName).ReadString(Section, Key, QString());
  } catch (const std::exception&) {
    return QString();
  }
}

void TvelmScriptProject::WriteValue(const QString& Section, const QString& Key, const QString& Value) {
  Open();
  ini::IniFile(FileName).WriteString(Section, Key, Value);
}

void TvelmScriptProject::RegisterObject(const QString& ObjectName, const QString& DisplayName) {
  WriteValue(QStringLiteral("REGISTRED"), ObjectName, ObjectName);
  WriteValue(ObjectName, QStringLiteral("VMF"), ObjectName + QStringLiteral(".vmf"));
  WriteValue(ObjectName, QStringLiteral("Name"), DisplayName);
}

void TvelmScriptProject::SetFormFile(const QString& ObjectName, const QString& FormFileName) {
  WriteValue(ObjectName, QStringLiteral("EFM"), FormFileName);
}

QString TvelmScriptProject::GetObjectName(const QString& ScriptObjectName) {
  return ReadValue(ScriptObjectName, QStringLiteral("Name"));
}

}  // namespace velmora::scripting
