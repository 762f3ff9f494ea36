/*
 * Turns a template chosen for the current address into a serial run over that one address.
 * SendTemplate passes the marketing lock, drops a template id of -1, gathers the channels, builds
 * the options from them and calls StartSerialAction. The kind steers the steps: free kinds start
 * by themselves without the modal dialog, standard kinds show it, and contact-person kinds read
 * SQL_AP on top of ADRESSE. A std::exception thrown while the send is prepared is logged here
 * rather than passed on to the caller.
 */
#include "desk/cardcommands/template_sends.h"

#include "core/agent/merlin.h"
#include "core/console/system_console.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "desk/cardcommands/marketing_lock.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/translate.h"

#include <QStringList>

#include <exception>

namespace velmora::desk {

namespace {

bool isFree(TemplateSend kind) {
  return kind == TemplateSend::FreeToAddress || kind == TemplateSend::FreeToContactPerson;
}

bool toContactPerson(TemplateSend kind) {
  return kind == TemplateSend::StandardToContactPerson || kind == TemplateSend::FreeToContactPerson;
}

// The log text of a failed preparation or start, by kind.
const char* failureText(TemplateSend kind) {
  switch (kind) {
    case TemplateSend::FreeToAddress: return "freigesaltbare Briefvorlage; error in operations.";
    case TemplateSend::StandardToAddress: return "standardtisierte Briefvorlage; error in operations.";
    case TemplateSend::StandardToContactPerson: return "standard Briefvorlage; error in operations.(direkt AP)";
    case TemplateSend::FreeToContactPerson: return "freigesaltbare Briefvorlage; error in operations. (direct AP)";
  }
  // The switch names all four kinds, so this is reached only by a value outside the enum.
  return "";
}

// Each sentence part is translated on its own, and the CR LF between them stays outside the
// translated texts.
QString internalErrorText() {
  return ui::translate("Es ist ein interner Fehler aufgetreten. Der Fehler kann ingnoriert werden,") +
         QStringLiteral("\r\n") +
         ui::translate(
             " der gestartete Vorgang wird jedoch vorerst beendet. Oftmals sind interne Fehler die Folge von "
             "Windows-Fehlern.") +
         QStringLiteral("\r\n") +
         ui::translate(
             " Starten Sie Ihren Windows neu. Tritt der Fehler weiterhin auf, wenden Sie sich an Administrator.");
}

QString field(const dataset::Dataset& set, const char* name) { return set.fieldByName(QLatin1String(name)).asString(); }

// The order matters: the pointer is tested before it is used, and only an open data set is asked
// whether it is empty.
bool hasCurrentRow(const dataset::Dataset* set) { return set != nullptr && set->Active() && !set->IsEmpty(); }

}  // namespace

TQrtoInitData templateSendOptions(TemplateSend kind, int templateId, const QString& templateName,
                                  const SendChannels& channels) {
  TQrtoInitData options;
  options.AllTemplates = true;
  options.TemplateName = templateName;
  options.TemplateId = templateId;
  options.EMailAddress = channels.email;
  options.FaxNumber = channels.fax;
  // A channel is on offer exactly when its text is not empty: an address with an e-mail but no fax
  // gives HasEMail true and HasFax false.
  options.HasEMail = !channels.email.isEmpty();
  options.HasFax = !channels.fax.isEmpty();
  if (isFree(kind)) {
    options.FreeTemplate = true;
    options.AutoStart = true;
  } else {
    options.ShowDialog = true;
  }
  if (kind == TemplateSend::StandardToAddress) options.MailingAllowed = false;
  // For the two address kinds the default of -1 stays, whatever id the channels carry.
  if (toContactPerson(kind)) options.ContactPersonId = channels.contactPersonId;
  return options;
}

SendChannels sendChannels(database::TDATA& data, TemplateSend kind) {
  SendChannels channels;
  channels.email = field(*data.ADRESSE, "EMAIL");
  channels.fax = field(*data.ADRESSE, "TELEFAX");
  // A contact-person kind without a current row in SQL_AP falls back to the address's own channels
  // and keeps the id -1.
  if (!toContactPerson(kind) || !hasCurrentRow(data.SQL_AP)) return channels;
  const dataset::Dataset& ap = *data.SQL_AP;
  channels.contactPersonId = ap.fieldByName(QStringLiteral("AP_ID")).value().toInt();
  if (const QString email = field(ap, "APEMAIL"); !email.isEmpty()) channels.email = email;
  if (const QString fax = field(ap, "APTELEFAX"); !fax.isEmpty()) channels.fax = fax;
  return channels;
}

void SendTemplate(database::TDATA& data, TemplateSend kind, int templateId, const QString& templateName) {
  try {
    // The lock comes before the id check, so a locked address asks its question even when the id
    // is -1.
    if (!CheckMarketingLock(data)) return;
    if (templateId == -1) {
      if (kind == TemplateSend::FreeToAddress) core::ConsoleError(internalErrorText());
      return;
    }
    try {
      const QString select = QStringLiteral("SELECT * from ADRESSE");
      // Narrows the run to a single row: for address 7 this is "WHERE ADRESS_ID = 7".
      const QString where = QStringLiteral("WHERE ADRESS_ID = %1").arg(data.CurrentAdressId());
      if (kind == TemplateSend::FreeToAddress)
        core::Merlin_DoRandom({QStringLiteral("DoMagic2"), QStringLiteral("DoMagic1"), QStringLiteral("GetAttention")});
      StartSerialAction(QStringList{select, where}, select, where, QString(),
                        templateSendOptions(kind, templateId, templateName, sendChannels(data, kind)));
    } catch (const std::exception&) {
      // Takes exceptions from gathering the channels and building the options. A std::exception
      // from the runner does not get this far, since StartSerialAction reports it and gives 0. The
      // outer handler covers the lock check, which stands outside this inner block.
      core::ConsoleLog(ui::translate(failureText(kind)), 1);
    }
  } catch (const std::exception& e) {
    // The standard sends tell the user; the free ones end quietly.
    if (!isFree(kind))
      core::ConsoleError(ui::translate("Bei der Verarbeitung ist ein Fehler aufgetreten. (Starte die Anwendung neu!)"));
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.SendTemplate"));
  }
}

}  // namespace velmora::desk
