#include "desk/mainwindow/serial_job.h"

#include "core/agent/merlin.h"
#include "core/forms/adv_msg_box.h"
#include "core/forms/shared_message_boxes.h"
#include "core/log/velmconsole.h"
#include "core/startup/sub_system_module.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"

#include <exception>
#include <utility>

namespace velmora::desk {

namespace {

std::function<void()>& serialRunStopper() {
  static std::function<void()> stopper;
  return stopper;
}

}  // namespace

void setSerialRunStopper(std::function<void()> stopper) { serialRunStopper() = std::move(stopper); }
bool hasSerialRunStopper() { return static_cast<bool>(serialRunStopper()); }

// A failure while stopping must not keep the user from going on (the close
// question, a new run): it is swallowed.
void Tfrm_kdr1::StopSerialJob() {
  if (serialJobIdle_) return;
  try {
    if (serialRunStopper()) serialRunStopper()();
    if (!ui::terminationRequested()) EndBatchProgress(true);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.StopSerialJob"));
  }
  // Ending the program skips the batch end; the job is over all the same.
  serialJobIdle_ = true;
}

bool Tfrm_kdr1::mayCloseDuringSerialJob() {
  if (serialJobIdle_) return true;
  if (!ui::confirm(ui::translate("Es läuft noch eine Serienverarbeitung. Möchtest Du diesen Prozess jetzt abbrechen ? "
                                 "Achte darauf, das damit die Serienverarbeitung beendet wird.")))
    return false;
  StopSerialJob();
  return true;
}

void Tfrm_kdr1::ShowWordNotReady() {
  EndBatchProgress(false);
  core::Merlin_Alternate({QStringLiteral("Surprised")},
                         ui::translate("Microsoft(R) Word ist zur Zeit nicht bereit. Prüfen Sie ob Word sich in der "
                                       "Eingabeaufforderung befindet. Im Zweifelsfall schließen Sie alle "
                                       "Word-Dokumente."));
  if (core::TSubSYSTEM* sub = core::SubSYSTEM(); sub != nullptr && sub->MessageBoxes() != nullptr)
    sub->MessageBoxes()->msg_messageword->Execute();
}

}  // namespace velmora::desk
