#pragma once

#include <QString>

// The project file "Standard.prj" of the Scripts folder: the registered
// script objects (section "REGISTRED") and per object its package ("VMF"),
// display name ("Name") and dialog design ("EFM"). The file is opened for
// every single read or write and closed right after it.
namespace velmora::scripting {

class TvelmScriptProject {
 public:
  // An empty FileName becomes scriptFolder + "Standard.prj" on first use;
  // scriptFolder is the manager's and outlives the project.
  explicit TvelmScriptProject(const QString& scriptFolder) : scriptFolder_(&scriptFolder) {}

  QString FileName;

  void Open();
  QString ReadValue(const QString& Section, const QString& Key);
  // Throws ini::IniError when the file cannot be written.
  void WriteValue(const QString& Section, const QString& Key, const QString& Value);
  void RegisterObject(const QString& ObjectName, const QString& DisplayName);
  void SetFormFile(const QString& ObjectName, const QString& FormFileName);
  QString GetObjectName(const QString& ScriptObjectName);

 private:
  const QString* scriptFolder_;
};

}  // namespace velmora::scripting
