#include "desk/countries/countries_command.h"

#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "platform/db/connection.h"
#include "platform/ui/message_service.h"
#include "satellites/InternationalFormat4/show_countries.h"

#include <exception>

namespace velmora::desk {

namespace {

// The dialog gets a private connection prepared with the session's own
// tenant settings, so the database password never travels as an argument.
void showCountries(Tfrm_kdr1& window) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr) return;
  db::Connection connection;
  try {
    session->SetupConnection(connection);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.Lnder1Click"));
    ui::messageDlg(QString::fromUtf8(e.what()), ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  intaddrfmt::ShowCountriesDialog(connection, &window);
}

}  // namespace

void registerCountriesCommand() {
  registerMainWindowCommand(QStringLiteral("Lnder1"), showCountries, CommandEnabling::Always);
}

}  // namespace velmora::desk
