#pragma once

#include "database/autoupdate/update_inf.h"
#include "database/autoupdate/update_settings.h"
#include "database/autoupdate/web_copy.h"

#include <QObject>

// The program's auto update: fetch the update information, offer it, fetch
// the installer with its progress window, check it against the checksum the
// information names, and leave the note that makes the next start install it.
namespace velmora::database {

// One check, created for one call.
class TAutoUpdate : public QObject {
  Q_OBJECT

 public:
  enum class Mode { Information, Installer };

  explicit TAutoUpdate(QObject* owner = nullptr);

  // The per-user folder the information file and the installer go to.
  QString ProgramFolder;
  TUpdateInf UpdateInf;
  UpdateSettings Settings;
  Mode mode = Mode::Information;
  WebCopyResult lastCopy;  // the download component's report

  // Downloads the information file (old copy deleted first) from the base
  // address, or with maintenance from the maintenance address.
  bool FetchUpdateInf(bool maintenance);
  // The file named by the information, after the checks that make it safe
  // to start: a plain file name, a SHA-256 checksum, an allowed address.
  bool DownloadInstaller();
  // Install: LoadStatus "INSTALL" and InstallExecute the installer's name;
  // otherwise both empty.
  void SetInstallNote(bool install);

 private:
  bool refuse(const QString& reason);
};

// The whole check; true when an installer was downloaded and noted for the
// next start. Every outcome is told to the user; nothing escapes.
bool ExecuteAutoUpdate();

// "/upd": the information file of the settings (InfoTestFile) in the window.
void ShowUpdateInfoTestFile();

}  // namespace velmora::database
