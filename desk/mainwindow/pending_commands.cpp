#include "desk/mainwindow/pending_commands.h"

#include "desk/mainwindow/registered_commands.h"

#include <algorithm>
#include <iterator>

namespace velmora::desk {

namespace {

// The parts of the program whose work the waiting commands wait for. The
// commands of the contact form and of the card commands are brought by
// their modules, which the program registers (registeredMainWindowCommand).
constexpr const char* kContactForm = "contact form (contacts)";
constexpr const char* kCardCommands = "address card commands (contacts)";
constexpr const char* kMasterData = "master data and users (desk)";
constexpr const char* kReports = "printed reports";
constexpr const char* kCorrespondence = "correspondence and mail archive (subsystem 7)";
constexpr const char* kScripting = "scripting and customizing (subsystem 8)";
constexpr const char* kNoAction = "no action: the entry carries none";
constexpr const char* kOutside = "a product outside this system (online support, replication client)";

const PendingCommand kPending[] = {
    {"NeuerKontakt1", kContactForm},
    {"KontaktefrdiesenKundenansehen1", kContactForm},
    {"NeuerAnsprechpartner1", kMasterData},
    {"Ansprechpartnerbearbeiten1", kMasterData},
    {"NeuerNachweis1", kNoAction},
    {"ListederNachweise1", kNoAction},
    {"ListederBankverbindungen1", kMasterData},
    {"KopiereninZwischenablage1", kCardCommands},
    {"EMailschreiben2", kCorrespondence},
    {"eMailsautomatischarchivieren1", kCorrespondence},
    {"eMailseinzelnarchivieren1", kCorrespondence},
    {"Kontaktbersicht1", kReports},
    {"Kundenblatt1", kReports},
    {"DruckerEinstellung1", kCardCommands},
    {"Etikett", kReports},
    {"AlleAdressenalsListe1", kReports},
    {"Briefvorlagen1", kCorrespondence},
    {"Branchenbearbeiten1", kMasterData},
    {"Informationen1", kCorrespondence},
    {"eMailPosteingangarchivieren1", kCorrespondence},
    {"Mirrodelclient1", kOutside},
    {"OptimierungsAssistent1", kCorrespondence},
    {"StandardBranchenschlsselimportieren1", kMasterData},
    {"schnellesSichern1", kNoAction},
    {"SicherungaufexternenDatentrger1", kNoAction},
    {"BackupOrdnerndern1", kNoAction},
    {"VorhandeneSicherungen1", kNoAction},
    {"VonexternemDatenrger1", kNoAction},
    {"Updateprfen1", kNoAction},
    {"Feedbacksenden1", kNoAction},
    {"Supportforum1", kOutside},
    {"Customize1", kScripting},
    {"Bankverbindungen1", kMasterData},
    {"Adressinformationen1", kCardCommands},
    {"btn_kontakt", kContactForm},
    {"btn_Mirrodel", kOutside},
    {"bnqSpeedButton1", kOutside},
    {"btn_print", kReports},
    {"btnengprint", kReports},
    {"trm_pop_Drucken", kReports},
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
