/*
 * Binds one handler to two main window commands, so both open the same bank data form. Data
 * module, session and user rights are looked up at each call, not at registration. Without data or
 * session nothing opens, and without rights the form is told false in place of Admin.
 */
#include "desk/bankdata/bank_data_module.h"

#include "database/datamodule/data_module.h"
#include "database/rights/common_user_rights.h"
#include "database/session/system_data.h"
#include "desk/bankdata/show_bank_data.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"

namespace velmora::desk {

void registerBankDataModule() {
  const auto showBankData = [](Tfrm_kdr1& window) {
    database::TDATA* data = database::DATA();
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    if (data == nullptr || session == nullptr) return;
    const database::TvmCommonUserRights* rights = window.session().userRights();
    ShowBankData(*data, *session, &window, rights != nullptr && rights->Admin);
  };
  registerMainWindowCommand(QStringLiteral("ListederBankverbindungen1"), showBankData);
  registerMainWindowCommand(QStringLiteral("Bankverbindungen1"), showBankData);
}

}  // namespace velmora::desk
