/*
 * Carries one update check from the information file to an installer ready for the next start.
 * ExecuteAutoUpdate drives a single TAutoUpdate: it fetches the information, parses it into
 * UpdateInf, compares the version, asks the user and then downloads the installer. The order
 * matters, because DownloadInstaller takes name, address and checksum from UpdateInf, which is
 * filled only between the two downloads. The install note is written only after a finished
 * installer download.
 */
#include "database/autoupdate/auto_update.h"

#include "core/agent/merlin.h"
#include "core/branding/brand_messages.h"
#include "core/log/command_line.h"
#include "core/log/logger.h"
#include "core/log/velmconsole.h"
#include "core/startup/update_note.h"
#include "database/autoupdate/update_address.h"
#include "database/autoupdate/update_info_dialog.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <exception>

namespace velmora::database {

namespace {

// Takes 64 hex digits of either case, the length of a 32-byte digest. An empty text does not
// match, so information without a checksum is refused.
bool isSha256(const QString& text) {
  static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
  return hex.match(text).hasMatch();
}

void tellNothingFound(const char* text) { core::Merlin_Alternate({QStringLiteral("Wave")}, ui::translate(text)); }

}  // namespace

// ProgramFolder ends with a slash, so file names are appended to it directly.
TAutoUpdate::TAutoUpdate(QObject* owner)
    : QObject(owner), ProgramFolder(core::updateFolder() + u'/'), Settings(readUpdateSettings()) {}

bool TAutoUpdate::FetchUpdateInf(bool maintenance) {
  mode = Mode::Information;
  const QString file = ProgramFolder + updateInfFileName();
  QFile::remove(file);
  WebCopyRequest request;
  request.source = addressInFolder(maintenance ? Settings.maintenanceUrl : Settings.baseUrl, updateInfFileName());
  request.targetFile = file;
  request.trustedCaFile = Settings.trustedCaFile;
  lastCopy = webCopy(request);
  if (!lastCopy.done) core::ConsoleLog(QStringLiteral("AutoUpdate: ") + lastCopy.errorText, 1);
  return lastCopy.done;
}

bool TAutoUpdate::refuse(const QString& reason) {
  lastCopy = WebCopyResult();
  lastCopy.errorText = reason;
  core::ConsoleLog(QStringLiteral("AutoUpdate: ") + reason, 1);
  return false;
}

// Both checks run before the request is built, so a bad name or checksum costs no network access.
bool TAutoUpdate::DownloadInstaller() {
  mode = Mode::Installer;
  // The name is appended to ProgramFolder; "../setup.sh" would otherwise be written above that
  // folder.
  if (!core::isPlainFileName(UpdateInf.File))
    return refuse(ui::translate("Der Dateiname des Updates ist nicht erlaubt: ") + UpdateInf.File);
  if (!isSha256(UpdateInf.SHA256))
    return refuse(ui::translate("Die Update-Information nennt keine gültige Prüfsumme (SHA256)."));
  WebCopyRequest request;
  request.source = addressInFolder(UpdateInf.URL, UpdateInf.File);
  request.targetFile = ProgramFolder + UpdateInf.File;
  request.expectedSha256 = UpdateInf.SHA256;
  request.showProgress = true;
  request.executable = true;
  request.trustedCaFile = Settings.trustedCaFile;
  lastCopy = webCopy(request);
  if (!lastCopy.done) return refuse(lastCopy.errorText);
  // Reached only when webCopy reports done, so no note names an installer that failed to load.
  SetInstallNote(true);
  return true;
}

void TAutoUpdate::SetInstallNote(bool install) { core::writeUpdateNote(install, UpdateInf.File); }

bool ExecuteAutoUpdate() {
  try {
    TAutoUpdate update(QCoreApplication::instance());
    if (!update.FetchUpdateInf(core::HasSwitch(QStringLiteral("/wartung")))) {
      tellNothingFound("Keine Updateinformationen gefunden.");
      return false;
    }
    const QString infFile = update.ProgramFolder + updateInfFileName();
    // The order counts: reading fills UpdateInf before Version is compared, and the window opens
    // only if both pass. An equal level is still offered: at level 24, 24 goes on to the window
    // and 23 stops here.
    if (!ReadUpdateInf(update.UpdateInf, infFile, update.Settings.baseUrl) ||
        update.UpdateInf.Version < kProgramUpdateLevel || !ShowUpdateInfoDialog(update.UpdateInf)) {
      tellNothingFound("Keine Updateinformationen ausgwählt oder für diese Version keine Aktualisierung gefunden.");
      return false;
    }
    const bool loaded = update.DownloadInstaller();
    ui::messageDlg(loaded ? core::BrandMessages().MsgUpdateLoaded : core::BrandMessages().MsgDownloadFailed,
                   ui::MessageKind::Information, ui::Button::Ok);
    return loaded;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("ExecuteAutoUpdate"));
    ui::showMessage(ui::translate("Der AutoUpdate Service konnte nicht erfolgreich gestartet werden."));
    return false;
  }
}

void ShowUpdateInfoTestFile() {
  const QString file = readUpdateSettings().infoTestFile;
  TUpdateInf info;
  // A file that cannot be read is only logged; the window opens all the same, showing what info
  // then holds.
  if (!ReadUpdateInf(info, file))
    core::WriteLog(QStringLiteral("/upd: die Update-Information \"") + file +
                   QStringLiteral("\" kann nicht gelesen werden."));
  ShowUpdateInfoDialog(info);
}

}  // namespace velmora::database
