/*
 * Hands a mail request to the callback kept in a process-wide slot, testing the address text
 * before the slot, so that a blank address is reported even while no writer is installed.
 */
#include "desk/cardcommands/mail_writer.h"

#include "core/agent/merlin.h"
#include "database/datamodule/data_module.h"
#include "desk/dialogs/not_yet_available.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <utility>

namespace velmora::desk {

namespace {

MailWriter& writer() {
  static MailWriter installed;
  return installed;
}

}  // namespace

void setMailWriter(MailWriter installed) { writer() = std::move(installed); }
bool hasMailWriter() { return static_cast<bool>(writer()); }

void WriteMail(Tfrm_kdr1&, const QString& EMail, int ContactPersonId) {
  // Trimming serves this test only; the writer receives EMail as it was passed in.
  if (EMail.trimmed().isEmpty()) {
    core::Merlin_DoRandom_AndSay({QStringLiteral("GestureRight")}, ui::translate("Keine eMail Adresse vorhanden."));
    return;
  }
  if (!writer()) {
    ui::messageDlg(notYetAvailableText(), ui::MessageKind::Information, ui::Button::Ok);
    return;
  }
  database::TDATA* data = database::DATA();
  // Without a data module the writer is still called, with -1 as the address id.
  const int adressId = data != nullptr ? data->CurrentAdressId() : -1;
  if (!writer()(adressId, EMail, ContactPersonId))
    core::Merlin_DoRandom_AndSay({QStringLiteral("GestureRight")},
                                 ui::translate("Microsoft(R) Outlook ist nicht installiert."));
}

}  // namespace velmora::desk
