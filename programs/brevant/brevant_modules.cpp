#include "programs/brevant/brevant_modules.h"

#include "contacts/appointmentdesk/appointment_desk_module.h"
#include "contacts/appointmentform/appointment_form_module.h"
#include "contacts/cardcommands/card_commands_module.h"
#include "contacts/complaints/complaints_module.h"
#include "contacts/contactform/contacts_module.h"
#include "contacts/fulltext/fulltext_module.h"
#include "contacts/listmanager/list_manager_module.h"
#include "contacts/listwindow/list_window_module.h"
#include "contacts/products/products_module.h"
#include "contacts/records/number_range_command.h"
#include "contacts/searchdialog/search_dialog_module.h"
#include "contacts/selection/selection_module.h"
#include "contacts/telephonydesk/telephony_desk_module.h"
#include "core/branding/brand_string.h"
#include "core/controls/icon_holder.h"
#include "core/startup/startup_modules.h"
#include "database/autoupdate/auto_update_module.h"
#include "database/logindialogs/session_startup.h"
#include "desk/autoupdate/auto_update_command.h"
#include "desk/bankdata/bank_data_module.h"
#include "desk/contactpersons/contact_person_commands.h"
#include "desk/countries/countries_command.h"
#include "desk/desktopsession/desktop_modules.h"
#include "desk/dragdrop/drag_drop_startup.h"
#include "desk/hierarchy/hry_scheme.h"
#include "desk/industries/industries_module.h"
#include "desk/optionscommands/options_commands_module.h"
#include "desk/relationships/relationships_module.h"
#include "desk/telephony/tapi_services.h"
#include "desk/toolsmenu/tools_menu_module.h"
#include "desk/userrights/user_rights_module.h"
#include "desk/users/users_module.h"
#include "desk/windowtools/window_tools_module.h"
#include "platform/grid/grid_texts.h"
#include "satellites/branding/kvrvmcustom.h"
#include "scripting/manager/scripting_modules.h"

#include <QCoreApplication>

namespace velmora::brevant {

void registerBrevantModules() {
  core::setBrandTextLookup(&vMGetStr);
  core::StartupModules& modules = core::programStartupModules();
  // The icon holder lives as long as the application, which owns it.
  modules.createIconHolder = [] { new core::TIconHolder(QCoreApplication::instance()); };
  modules.loadGermanGridTexts = [] { grid::loadGermanGridTexts(); };
  database::registerSessionModules(modules);
  database::registerAutoUpdateModule(modules);
  // Before the session creates its services and the main window its commands.
  contacts::registerContactsModule();
  contacts::registerAppointmentFormModule();
  contacts::registerComplaintsModule();
  contacts::registerProductsModule();
  contacts::registerAppointmentDeskModule();
  contacts::registerListWindowModule();
  contacts::registerSelectionModule();
  contacts::registerFullTextModule();
  contacts::registerSearchDialogModule();
  contacts::registerListManagerModule();
  desk::registerRelationshipsModule();
  desk::registerIndustriesModule();
  desk::registerContactPersonCommands();
  contacts::registerCardCommandsModule();
  desk::registerBankDataModule();
  desk::registerToolsMenuModule();
  desk::registerUserRightsModule();
  desk::registerAutoUpdateCommand();
  desk::registerUsersModule();
  desk::registerCountriesCommand();
  contacts::registerNumberRangeCommand();
  desk::registerOptionsCommandsModule();
  desk::registerWindowToolsModule();
  desk::registerTapiServices();
  contacts::registerTelephonyDeskModule();
  // After the login: stored procedures, TDATA, the main window with the card.
  desk::registerDesktopModules(modules);
  desk::registerDragDropModule(modules);
  desk::registerHryScheme();
  // After the session's modules: the script host extends their session.
  scripting::registerScriptingModules(modules);
}

}  // namespace velmora::brevant
