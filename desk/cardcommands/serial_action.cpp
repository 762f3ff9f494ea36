/*
 * Passes a serial run to the installed runner and keeps the main window's job state in step with
 * it. StartSerialAction first settles a job still running, then checks for a runner, and only then
 * records the options and marks the job running. When the runner returns or throws a
 * std::exception, the job is marked idle unless a batch progress window is still shown. The
 * runner, the current options and the window live in process-wide slots behind the setters and
 * getters.
 */
#include "desk/cardcommands/serial_action.h"

#include "database/session/progress_window.h"
#include "desk/dialogs/not_yet_available.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace velmora::desk {

namespace {

SerialActionRunner& runner() {
  static SerialActionRunner installed;
  return installed;
}

TQrtoInitData& sendOptions() {
  static TQrtoInitData options;
  return options;
}

// A QPointer turns null when its window is destroyed, so a later start finds no window instead of
// a dangling pointer.
QPointer<Tfrm_kdr1>& jobWindow() {
  static QPointer<Tfrm_kdr1> window;
  return window;
}

// The text is translated with %s still in it, so the lookup does not depend on the message put in
// afterwards.
void showModuleError(const QString& message) {
  ui::messageDlg(ui::translate("In einem Modul \"%s\" ist ein Außnahmefehler aufgetreten. Die betroffenen "
                               "Programmbereiche wurden deaktiviert.")
                     .replace(QStringLiteral("%s"), QStringLiteral("Serienaktion;") + message),
                 ui::MessageKind::Error, ui::Button::Ok);
}

// The job is over when the runner returned and no batch progress is left
// open; a run that goes on ends it through EndBatchProgress.
void endJobIfDone(Tfrm_kdr1* window) {
  if (window != nullptr && !database::IsProgressWindowShown()) window->setSerialJobRunning(false);
}

}  // namespace

void setSerialActionRunner(SerialActionRunner installed) { runner() = std::move(installed); }
bool hasSerialActionRunner() { return static_cast<bool>(runner()); }
const TQrtoInitData& currentSendOptions() { return sendOptions(); }
void setSerialJobWindow(Tfrm_kdr1* window) { jobWindow() = window; }
Tfrm_kdr1* serialJobWindow() { return jobWindow().data(); }

int StartSerialAction(const QStringList& SQL, const QString& SelectText, const QString& WhereText,
                      const QString& OrderText, const TQrtoInitData& Options) {
  Tfrm_kdr1* window = serialJobWindow();
  if (window != nullptr && !window->serialJobIdle()) {
    if (!ui::confirm(ui::translate("Es ist derzeit noch eine Serienverarbietung in Gange. Möchtest Du den Vorgang "
                                   "abbrechen ?")))
      return 0;
    window->StopSerialJob();
  }
  if (!runner()) {
    ui::messageDlg(notYetAvailableText(), ui::MessageKind::Information, ui::Button::Ok);
    return 0;
  }
  // Stored before the call, so that currentSendOptions already gives this run's options while the
  // runner works.
  sendOptions() = Options;
  if (window != nullptr) window->setSerialJobRunning(true);
  try {
    const int result = runner()(SQL, SelectText, WhereText, OrderText, Options);
    endJobIfDone(window);
    // A runner result of 1 comes back as 1 with ShowDialog set, and as 0 without it.
    return Options.ShowDialog ? result : 0;
  } catch (const std::exception& e) {
    endJobIfDone(window);
    showModuleError(QString::fromUtf8(e.what()));
    return 0;
  }
}

}  // namespace velmora::desk
