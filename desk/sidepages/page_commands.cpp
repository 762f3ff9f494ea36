/*
 * Decides whether a command of a side page can be used. addPageCommand sorts a new command by its
 * object name: one found in the table is disabled with the notice, one not found goes under the
 * window's rights. Later updates pass through the same lookup, so a page's rule cannot switch a
 * waiting command on.
 */
#include "desk/sidepages/page_commands.h"

#include "desk/dialogs/not_yet_available.h"
#include "desk/mainwindow/frm_kdr1.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace velmora::desk {

namespace {

constexpr const char* kCorrespondence = "correspondence and mail archive (subsystem 7)";

const struct {
  const char* name;
  const char* owner;
} kWaiting[] = {
    {"Nachrichtschreiben1", kCorrespondence},
    {"EMailschreiben1", kCorrespondence},
};

}  // namespace

const char* waitingPageCommandOwner(const QString& name) {
  const auto* found = std::find_if(std::begin(kWaiting), std::end(kWaiting),
                                   [&](const auto& c) { return name == QLatin1String(c.name); });
  return found == std::end(kWaiting) ? nullptr : found->owner;
}

void addPageCommand(Tfrm_kdr1& window, QObject* command) {
  if (command == nullptr) return;
  if (waitingPageCommandOwner(command->objectName()) == nullptr) {
    window.guardComponent(command);
    return;
  }
  // Set by property name because the command may be an action or a widget, and QObject, their
  // common base, has no setter for it.
  command->setProperty("enabled", false);
  setNotYetAvailableNotice(command, true);
}

void enablePageCommand(Tfrm_kdr1& window, QObject* command, bool enabled) {
  if (command == nullptr || waitingPageCommandOwner(command->objectName()) != nullptr) return;
  window.enableComponent(command, enabled);
}

void enableWhenAvailable(Tfrm_kdr1& window, QObject* command, bool available, bool enabled) {
  if (command == nullptr) return;
  setNotYetAvailableNotice(command, !available);
  if (!available)
    command->setProperty("enabled", false);
  else
    enablePageCommand(window, command, enabled);
}

}  // namespace velmora::desk
