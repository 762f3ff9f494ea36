/*
 * Connects the card commands to the main window through two registries: commands are stored under
 * their action names, and an attachment sets up a window when it is handed over. The attachment
 * makes the window the serial job's window and fills its template menus, then fills them again
 * whenever the window refreshes its menus.
 */
#include "contacts/cardcommands/card_commands_module.h"

#include "contacts/cardcommands/template_menus.h"
#include "database/datamodule/data_module.h"
#include "desk/cardcommands/clipboard_address.h"
#include "desk/cardcommands/printer_setup.h"
#include "desk/cardcommands/serial_action.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"

#include <QAction>
#include <QObject>

namespace velmora::contacts {

void registerCardCommandsModule() {
  desk::registerMainWindowCommand(QStringLiteral("KopiereninZwischenablage1"), [](desk::Tfrm_kdr1&) {
    if (database::TDATA* data = database::DATA()) desk::KopiereninZwischenablage1Click(*data);
  });
  desk::registerMainWindowCommand(
      QStringLiteral("DruckerEinstellung1"), [](desk::Tfrm_kdr1& window) { desk::DruckerEinstellung1Click(&window); },
      desk::CommandEnabling::Always);
  // "Adressinformationen" is "Merkmale" again: it works exactly when that
  // entry does (rights included).
  desk::registerMainWindowCommand(QStringLiteral("Adressinformationen1"), [](desk::Tfrm_kdr1& window) {
    // trigger() does nothing on a disabled action, which is how this command follows the other
    // entry's state.
    if (QAction* fields = window.action(QStringLiteral("Kundeninfosbearbeiten1"))) fields->trigger();
  });
  desk::registerMainWindowAttachment([](desk::Tfrm_kdr1& window) {
    desk::setSerialJobWindow(&window);
    // The job's window is a plain pointer, so it is cleared when the window is destroyed.
    QObject::connect(&window, &QObject::destroyed, [] { desk::setSerialJobWindow(nullptr); });
    QObject::connect(&window, &desk::Tfrm_kdr1::menusRefreshing, &window, [&window] { FillWithVorlagen(window); });
    FillWithVorlagen(window);
    // The filled menus make their commands usable.
    window.AddressDataChanged();
  });
}

}  // namespace velmora::contacts
