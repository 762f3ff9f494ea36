#pragma once

#include "desk/cardcommands/serial_action.h"

#include <QString>

namespace velmora::database {
class TDATA;
}

// The four template sends of the card's letter-template menus: a standard
// or a free template, to the current address or to its current contact
// person. Each checks the marketing lock, selects the current address and
// starts the serial action with the options of its kind.
namespace velmora::desk {

enum class TemplateSend {
  FreeToAddress,
  StandardToAddress,
  StandardToContactPerson,
  FreeToContactPerson,
};

// Where the message can go: the e-mail address and fax number, and the
// contact person (-1 for the address itself).
struct SendChannels {
  QString email;
  QString fax;
  int contactPersonId = -1;
};

// The options of a send of the kind for the template.
TQrtoInitData templateSendOptions(TemplateSend kind, int templateId, const QString& templateName,
                                  const SendChannels& channels);

// The channels of the kind from the current address (EMAIL, TELEFAX) or its
// current contact person in SQL_AP (APEMAIL, APTELEFAX, each falling back to
// the address's field when empty).
SendChannels sendChannels(database::TDATA& data, TemplateSend kind);

// Runs the send; a template id of -1 (the menu's "no templates" entry)
// starts nothing.
void SendTemplate(database::TDATA& data, TemplateSend kind, int templateId, const QString& templateName);

}  // namespace velmora::desk
