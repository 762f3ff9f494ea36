#include "desk/mainwindow/pending_commands.h"

#include "desk/mainwindow/registered_commands.h"

#include <algorithm>
#include <iterator>

namespace velmora::desk {

namespace {

constexpr const char* kCardCommands = "address card commands (desk)";
constexpr const char* kDesktops = "desktops and active elements (desk)";
constexpr const char* kTools = "main window tools (desk)";
constexpr const char* kMasterData = "master-data forms (desk)";
constexpr const char* kAppointments = "appointments, popups and telephony (desk)";
constexpr const char* kForecast = "forecast add-on (desk)";
constexpr const char* kRelations = "side pages and relationships (desk)";
constexpr const char* kPrint = "print helpers (desk)";
constexpr const char* kContacts = "contacts, appointments and lists (subsystem 6)";
constexpr const char* kCorrespondence = "correspondence and mail archive (subsystem 7)";
constexpr const char* kScripting = "scripting and customizing (subsystem 8)";
constexpr const char* kNoAction = "no action: the entry carries none";

const PendingCommand kPending[] = {
    {"Mandatenverwaltung1", kTools},
    {"NeuerKontakt1", kCardCommands},
    {"KontaktefrdiesenKundenansehen1", kCardCommands},
    {"NeuerAnsprechpartner1", kCardCommands},
    {"Ansprechpartnerbearbeiten1", kCardCommands},
    {"NeuerNachweis1", kNoAction},
    {"ListederNachweise1", kNoAction},
    {"Angebotebearbeiten1", kForecast},
    {"SalesPipelineanzeigen1", kForecast},
    {"ListederBankverbindungen1", kCardCommands},
    {"KopiereninZwischenablage1", kCardCommands},
    {"EMailschreiben2", kCorrespondence},
    {"eMailsautomatischarchivieren1", kCorrespondence},
    {"eMailseinzelnarchivieren1", kCorrespondence},
    {"Festnetzanrufen1", kAppointments},
    {"Handyanrufen1", kAppointments},
    {"Kontaktbersicht1", kPrint},
    {"Kundenblatt1", kPrint},
    {"DruckerEinstellung1", kCardCommands},
    {"Etikett", kPrint},
    {"AlleAdressenalsListe1", kPrint},
    {"Briefvorlagen1", kCorrespondence},
    {"Nummernkreise1", kContacts},
    {"Branchenbearbeiten1", kMasterData},
    {"Mitarbeiter1", kMasterData},
    {"Lnder1", kTools},
    {"Informationen1", kCorrespondence},
    {"eMailPosteingangarchivieren1", kCorrespondence},
    {"Mirrodelclient1", kTools},
    {"Englisch1", kTools},
    {"Deutsch1", kTools},
    {"OptimierungsAssistent1", kCorrespondence},
    {"AutoUpdateService1", kTools},
    {"Einstellungen1", kTools},
    {"StandardBranchenschlsselimportieren1", kTools},
    {"schnellesSichern1", kNoAction},
    {"SicherungaufexternenDatentrger1", kNoAction},
    {"BackupOrdnerndern1", kNoAction},
    {"VorhandeneSicherungen1", kNoAction},
    {"VonexternemDatenrger1", kNoAction},
    {"VelmoraHilfe1", kTools},
    {"Weitere1", kAppointments},
    {"VelmoraHomepage1", kTools},
    {"korrandnetWebsite1", kTools},
    {"Updateprfen1", kNoAction},
    {"Feedbacksenden1", kNoAction},
    {"QuickStartSchnelleinstieg1", kTools},
    {"Supportforum1", kTools},
    {"Fehlerprotokoll1", kTools},
    {"Customize1", kScripting},
    {"Bearbeiten2", kForecast},
    {"SalesPipelineanzeigen2", kForecast},
    {"DetailsberlaufendeAngebot1", kForecast},
    {"DetailsberabgeschlosseneVerkufe1", kForecast},
    {"Bankverbindungen1", kCardCommands},
    {"Adressinformationen1", kCardCommands},
    {"btn_kontakt", kCardCommands},
    {"btn_Mirrodel", kTools},
    {"bnqSpeedButton1", kTools},
    {"SpeedButton1", kTools},
    {"SpeedButton5", kTools},
    {"btn_print", kPrint},
    {"btnengprint", kPrint},
    {"trm_pop_Drucken", kPrint},
};

}  // namespace

const char* pendingCommandOwner(const QString& componentName) {
  if (registeredMainWindowCommand(componentName) != nullptr) return nullptr;
  const auto* found = std::find_if(std::begin(kPending), std::end(kPending),
                                   [&](const PendingCommand& c) { return componentName == QLatin1String(c.name); });
  return found == std::end(kPending) ? nullptr : found->owner;
}

const PendingCommand* pendingCommandsBegin() { return std::begin(kPending); }
const PendingCommand* pendingCommandsEnd() { return std::end(kPending); }

}  // namespace velmora::desk
