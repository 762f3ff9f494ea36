#pragma once

#include "contacts/processmenu/process_action.h"
#include "desk/cardcommands/serial_action.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace velmora::database {
struct TPartner;
}

namespace velmora::desk {
class Tfrm_kdr1;
}

// The follow-up actions of a saved contact carried out on the current
// address of the main window: the handlers of the contact's process-action
// dispatcher.
namespace velmora::contacts {

class TvmProcessManagement;

// What the two template letters work on; the program's steps read the
// address data module and the stored procedures.
struct LetterSteps {
  std::function<bool()> marketingLockLetsGo;  // the window's marketing-lock check
  std::function<int()> currentAdressId;
  // The address's contact person of priority 1, nullptr when it has none.
  std::function<std::unique_ptr<database::TPartner>(int adressId)> mainContactPerson;
  std::function<QString(const char* fieldName)> addressField;  // of the current address
  std::function<int(const QStringList& SQL, const QString& SelectText, const QString& WhereText,
                    const QString& OrderText, const desk::TQrtoInitData& Options)>
      startSerialAction;
  std::function<void(const QStringList& animations, const QString& text)> assistantPlaysAndSays;
};

LetterSteps programLetterSteps();

// A letter from the action's template through the send-messages dialog,
// shown to the user. Template id -1 or a refused marketing lock sends
// nothing; an address without a contact person of priority 1 gets "Kein
// gültiger Ansprechpartner gewählt.".
void SendTemplateLetter(const TProcessAction& action, const LetterSteps& steps);
// The same with the template opened as a free template and started at
// once, announced by the assistant; a missing contact person only goes to
// the program log.
void SendFreeTemplateLetter(const TProcessAction& action, const LetterSteps& steps);

// Sets the dispatcher's handlers for the window: new data-field value, bank
// list, new relationship, forecast list and the two template letters.
void bindProcessActions(TvmProcessManagement& management, desk::Tfrm_kdr1& window);

}  // namespace velmora::contacts
