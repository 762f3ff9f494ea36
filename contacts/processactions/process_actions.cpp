/*
 * Carries out the follow-up actions of a saved contact on the main window's current address.
 * bindProcessActions() hooks them to the dispatcher: some run a command of the main window or open
 * the forecast list, the other two send a letter. Both letters share one routine that works only
 * through the steps passed in, so it can run without the database or the main window;
 * programLetterSteps() supplies the real ones. Exceptions from a letter end in the log and do not
 * reach the dispatcher.
 */
#include "contacts/processactions/process_actions.h"

#include "contacts/processmenu/process_management.h"
#include "core/agent/merlin.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/storedproc/partner.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/cardcommands/marketing_lock.h"
#include "desk/forecast/forecast_launchers.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/translation_catalogue.h"

#include <QPointer>
#include <QTabWidget>

#include <exception>
#include <stdexcept>

namespace velmora::contacts {

namespace {

const QString kSelectText = QStringLiteral("SELECT * from ADRESSE");

// Both letters: the options from the main contact person, then the start.
void sendLetter(const TProcessAction& action, const LetterSteps& steps, bool freeTemplate) {
  // The template id is tested first, so without a template the marketing lock is not consulted at
  // all.
  if (action.TemplateId == -1 || !steps.marketingLockLetsGo()) return;
  const int adressId = steps.currentAdressId();
  const QString where = QStringLiteral("WHERE ADRESS_ID = %1").arg(adressId);
  desk::TQrtoInitData options;
  options.AllTemplates = true;
  const std::unique_ptr<database::TPartner> person = steps.mainContactPerson(adressId);
  // The free letter leaves by an exception, which its caller turns into a log entry; the other
  // letter tells the user and ends normally.
  if (!person) {
    if (freeTemplate) throw std::runtime_error("no contact person of priority 1");
    ui::showMessage(ui::translate("Kein gültiger Ansprechpartner gewählt."));
    return;
  }
  // The contact person's own data come first and the address's only fill a gap: a person with an
  // e-mail but no fax number gets the letter options with their own e-mail and the address's fax.
  options.EMailAddress = person->email.isEmpty() ? steps.addressField("EMAIL") : person->email;
  options.FaxNumber = person->telefax.isEmpty() ? steps.addressField("TELEFAX") : person->telefax;
  // Taken after the fallback, so the flags are true if either source had a value.
  options.HasEMail = !options.EMailAddress.isEmpty();
  options.HasFax = !options.FaxNumber.isEmpty();
  options.TemplateName = action.Caption;
  // The dialog and the automatic start exclude each other: exactly one of them is on, depending on
  // the kind of letter.
  options.ShowDialog = !freeTemplate;
  options.FreeTemplate = freeTemplate;
  options.AutoStart = freeTemplate;
  // This id comes from the action, not from the person looked up above, who supplies only the
  // e-mail and fax.
  options.ContactPersonId = action.ApId;
  options.TemplateId = action.TemplateId;
  if (freeTemplate)
    steps.assistantPlaysAndSays(
        {QStringLiteral("DoMagic2"), QStringLiteral("DoMagic1"), QStringLiteral("GetAttention")},
        ui::translate("Die freie Briefvorlage \"%s\" wird vorbereitet. Du kannst getrost weiter arbeiten bis ich "
                      "fertig bin.")
            .replace(QStringLiteral("%s"), action.Caption));
  // For address 100 the query is the select text followed by "WHERE ADRESS_ID = 100", given both
  // as lines and as separate parts; the order text stays empty.
  steps.startSerialAction(QStringList{kSelectText, where}, kSelectText, where, QString(), options);
}

// Gives an empty string if there is no data module, the address dataset is closed or it has no
// record. sendLetter() then treats the field as having no value.
QString currentAddressField(const char* fieldName) {
  database::TDATA* data = database::DATA();
  const dataset::Dataset* adresse = data ? data->ADRESSE : nullptr;
  if (adresse == nullptr || !adresse->Active() || adresse->IsEmpty()) return {};
  return adresse->fieldByName(QLatin1String(fieldName)).asString();
}

// A name that is not registered does nothing.
void runRegisteredCommand(const char* name, desk::Tfrm_kdr1& window) {
  if (const desk::RegisteredCommand* command = desk::registeredMainWindowCommand(QLatin1String(name)))
    command->run(window);
}

void showTab(desk::Tfrm_kdr1& window, const QString& caption) {
  QTabWidget* tabs = window.favinfo;
  if (tabs == nullptr) return;
  // The tabs may show translated captions, so each is traced back to its source text before it is
  // compared.
  for (int i = 0; i < tabs->count(); ++i)
    if (ui::sourceOfShownText(tabs->tabText(i)) == caption) tabs->setCurrentIndex(i);
}

}  // namespace

// The steps ask for the data module when they are called, not when they are built, so they work on
// the address that is current at that moment.
LetterSteps programLetterSteps() {
  LetterSteps steps;
  steps.marketingLockLetsGo = [] {
    database::TDATA* data = database::DATA();
    // Without a data module the lock counts as refused, and the letter ends before an address is
    // read.
    return data != nullptr && desk::CheckMarketingLock(*data);
  };
  steps.currentAdressId = [] {
    database::TDATA* data = database::DATA();
    return data ? data->CurrentAdressId() : -1;
  };
  steps.mainContactPerson = [](int adressId) -> std::unique_ptr<database::TPartner> {
    database::Tdb_STOREDPROC* procedures = database::db_STOREDPROC();
    return procedures ? procedures->sp_GetApInfoExt(adressId, QStringLiteral("1")) : nullptr;
  };
  steps.addressField = &currentAddressField;
  steps.startSerialAction = &desk::StartSerialAction;
  steps.assistantPlaysAndSays = &core::Merlin_DoRandom_AndSay;
  return steps;
}

void SendTemplateLetter(const TProcessAction& action, const LetterSteps& steps) {
  try {
    sendLetter(action, steps, false);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TDATA.vmProcessManagement1SendMessage"));
  }
}

// A missing contact person ends here too. The log gets a fixed text, without the exception's own
// message.
void SendFreeTemplateLetter(const TProcessAction& action, const LetterSteps& steps) {
  try {
    sendLetter(action, steps, true);
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("freigesaltbare Briefvorlage; error in operations. (direct AP)"), 1);
  }
}

void bindProcessActions(TvmProcessManagement& management, desk::Tfrm_kdr1& window) {
  // The handlers can outlive the window: QPointer becomes null when it is destroyed, and those
  // that need the window then do nothing.
  QPointer<desk::Tfrm_kdr1> shown(&window);
  management.OnNewItem = [shown](const TProcessAction&) {
    if (shown) shown->btn_infoClick();
  };
  management.OnCreditInfo = [shown](const TProcessAction&) {
    if (shown) runRegisteredCommand("ListederBankverbindungen1", *shown);
  };
  management.OnNewRelation = [shown](const TProcessAction&) {
    if (!shown) return;
    // The tab is brought forward first, so the command runs with the relationships already in
    // view.
    showTab(*shown, QStringLiteral("Beziehungen"));
    runRegisteredCommand("Beziehung1", *shown);
  };
  management.OnEditForecasts = [](const TProcessAction&) { desk::ShowForecastList(); };
  management.OnSendMessage = [](const TProcessAction& action) { SendTemplateLetter(action, programLetterSteps()); };
  management.OnSendUserDefnMessage = [](const TProcessAction& action) {
    SendFreeTemplateLetter(action, programLetterSteps());
  };
}

}  // namespace velmora::contacts
