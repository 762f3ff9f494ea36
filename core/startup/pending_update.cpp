#include "core/startup/pending_update.h"

#include "core/log/velmconsole.h"
#include "core/startup/start_program.h"
#include "core/startup/update_note.h"
#include "platform/os/folders.h"
#include "platform/registry/registry_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QString>

namespace velmora::core {

namespace {

const QString kPlace = QStringLiteral("TSubSYSTEM.DataModuleCreate");

PendingUpdate notStarted() {
  ui::messageDlg(ui::translate("Der Versuch ein Update einzurichten ist fehlgeschlagen. Bitte informieren Sie Ihren "
                               "Systemadministrator."),
                 ui::MessageKind::Error, ui::Button::Ok);
  return PendingUpdate::NotStarted;
}

// A note that cannot be cleared must not stop the start of the installer
// that already runs; the next start then tries it again.
void clearNote() {
  try {
    writeUpdateNote(false, QString());
  } catch (const registry::RegistryError& e) {
    ConsoleLogException(e, kPlace);
  }
}

}  // namespace

PendingUpdate startPendingUpdateInstallation() {
  const UpdateNote note = readUpdateNote(kPlace);
  if (!note.installPending()) return PendingUpdate::None;

  if (!isPlainFileName(note.installExecute)) {
    ConsoleLog(QStringLiteral("Update-Installation abgelehnt: InstallExecute \"") + note.installExecute +
                   QStringLiteral("\" ist kein Dateiname im Update-Ordner."),
               1);
    clearNote();  // such a note can never name an installer
    return notStarted();
  }
  const QString file = updateFolder() + u'/' + note.installExecute;
  if (!startProgramFile(file, os::programFolder())) return notStarted();
  // Cleared at once, so that an installer that fails does not take over
  // every later start.
  clearNote();
  return PendingUpdate::Started;
}

}  // namespace velmora::core
