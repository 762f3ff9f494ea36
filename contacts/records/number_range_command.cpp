#include "contacts/records/number_range_command.h"

#include "contacts/records/automatic_number_mng.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"

namespace velmora::contacts {

void registerNumberRangeCommand() {
  desk::registerMainWindowCommand(
      QStringLiteral("Nummernkreise1"),
      [](desk::Tfrm_kdr1& window) {
        const TAutomaticNumberMng numbers(
            [] {
              database::TSYSTEMDATA* session = database::SYSTEMDATA();
              return session ? session->IBOTransaction() : nullptr;
            },
            [] { return database::DATA(); });
        numbers.OpenConfig(&window);
      },
      desk::CommandEnabling::Always);
}

}  // namespace velmora::contacts
