#include "desk/windowtools/window_tools_module.h"

#include "core/help/html_help.h"
#include "core/startup/sub_system_module.h"
#include "core/startup/translation.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/forecast/forecast_launchers.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/windowtools/assistant_toggle.h"
#include "desk/windowtools/help_commands.h"
#include "desk/windowtools/language_switch.h"
#include "desk/windowtools/tenant_manager_command.h"

#include <QAction>
#include <QMenu>

namespace velmora::desk {

namespace {

void always(const char* name, std::function<void(Tfrm_kdr1&)> run) {
  registerMainWindowCommand(QLatin1String(name), std::move(run), CommandEnabling::Always);
}

// Opening "Sprache" checks the entry of the present language.
void attachLanguageMenu(Tfrm_kdr1& window) {
  QAction* english = window.action(QStringLiteral("Englisch1"));
  QAction* german = window.action(QStringLiteral("Deutsch1"));
  QMenu* languages = window.menu(QStringLiteral("Sprache1"));
  if (english == nullptr || german == nullptr || languages == nullptr) return;
  english->setCheckable(true);
  german->setCheckable(true);
  QObject::connect(languages, &QMenu::aboutToShow, english, [english, german] {
    const bool inEnglish = database::TSYSTEMDATA::GetLanguageScheme() == QLatin1String("en");
    english->setChecked(inEnglish);
    german->setChecked(!inEnglish);
  });
}

void attachToWindow(Tfrm_kdr1& window) {
  core::installHtmlHelp();
  attachLanguageMenu(window);
}

void runTenantManager(Tfrm_kdr1& window) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (session == nullptr) return;
  RunTenantManager(programTenantManagerSteps(session->ownerSubSystem()), &window);
}

void toggleAssistant(Tfrm_kdr1&) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  core::TSubSYSTEM* subSystem = core::SubSYSTEM();
  if (session == nullptr || subSystem == nullptr) return;
  ToggleAssistantCharacter(session->ownerSubSystem().InternalOptions(), *subSystem, session->UserManager().UserName());
}

void registerForecastCommands() {
  for (const char* name : {"Angebotebearbeiten1", "Bearbeiten2"})
    registerMainWindowCommand(QLatin1String(name), [](Tfrm_kdr1&) { ShowForecastList(); });
  for (const char* name : {"SalesPipelineanzeigen1", "SalesPipelineanzeigen2"})
    always(name, [](Tfrm_kdr1&) { ShowForecastPipeline(); });
  always("DetailsberlaufendeAngebot1", [](Tfrm_kdr1&) { ShowForecastOpenOffers(); });
  always("DetailsberabgeschlosseneVerkufe1", [](Tfrm_kdr1&) { ShowForecastClosedSales(); });
}

}  // namespace

void registerWindowToolsModule() {
  registerMainWindowAttachment(attachToWindow);
  always("VelmoraHilfe1", [](Tfrm_kdr1&) { ShowHelpContents(); });
  always("SpeedButton5", [](Tfrm_kdr1&) { ShowQuickBarHelp(); });
  always("QuickStartSchnelleinstieg1", [](Tfrm_kdr1&) { ShowQuickStart(); });
  always("Fehlerprotokoll1", [](Tfrm_kdr1& window) { OpenDebugLog(&window); });
  always("VelmoraHomepage1", [](Tfrm_kdr1& window) { OpenProductHomepage(&window); });
  always("korrandnetWebsite1", [](Tfrm_kdr1& window) { OpenMakerWebsite(&window); });
  always("Mandatenverwaltung1", runTenantManager);
  always("SpeedButton1", toggleAssistant);
  always("Englisch1", [](Tfrm_kdr1& window) { ReTranslateOntheFly(window, QStringLiteral("en")); });
  always("Deutsch1", [](Tfrm_kdr1& window) { ReTranslateOntheFly(window, QStringLiteral("de")); });
  registerForecastCommands();
}

}  // namespace velmora::desk
