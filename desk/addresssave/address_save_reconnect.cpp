// A save whose connection broke: the commit may or may not have reached the
// database. The session connects again, and the address is looked up by the
// key it got: a new address found there is saved (and its input is not kept,
// so that no second one is made); one not found keeps its input for another
// save. An edit cannot be told apart that way (the row is there in either
// case), so its input is kept and saving again writes it once more, which
// changes nothing when the first save did reach the database.

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "desk/addresssave/address_input.h"
#include "desk/addresssave/address_save_sequence.h"
#include "platform/dataset/count_rows.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"

namespace velmora::desk {

namespace {

const QString kConnectionLost = QStringLiteral("Beim Speichern ist die Verbindung zur Datenbank abgebrochen");
const QString kReconnected = kConnectionLost + QStringLiteral("; sie wurde wieder hergestellt. ");
const QString kSaveAgain = QStringLiteral(" Ihre Eingaben bleiben erhalten: bitte speichern Sie noch einmal.");

}  // namespace

bool AddressSaveSequence::addressStored(int adressId) const {
  if (adressId <= 0) return false;
  return dataset::countRows(*session_.IBOTransaction(),
                            QStringLiteral("select ADRESS_ID from ADRESSE where ADRESS_ID = :ID"),
                            {{QStringLiteral("ID"), adressId}}) > 0;
}

void AddressSaveSequence::answerLostConnection(const ConnectionLostDuringSave& lost, bool inserting) {
  core::ConsoleLogException(lost, QStringLiteral("Tfrm_kdr1.Speichern1Click"));
  dataset::Dataset& adresse = *data_.ADRESSE;
  AddressCardState& state = card_.cardState();
  bool reconnected = false;
  try {
    // Not connected, the session runs its whole open sequence again (with
    // its progress and its messages) and reads the datasets afresh.
    session_.IBODatabase.disconnect();
    reconnected = !session_.ConnectDatabase(nullptr, nullptr) && session_.IBOTransaction() != nullptr;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.Speichern1Click"));
  }
  card_.SetRefreshActive(false);

  if (!reconnected) {
    if (inputState()) adresse.Cancel();
    state.mode = cmBrowse;
    card_.SetReadOnlyMode();
    ui::messageBox(ui::MessageKind::Error, QString(),
                   kConnectionLost + QStringLiteral(" und konnte nicht wieder hergestellt werden. Ob die Adresse "
                                                    "gespeichert wurde, ist nicht bekannt."),
                   ui::Button::Ok);
    card_.SetRefreshActive(true);
    return;
  }

  try {
    if (inserting && addressStored(lost.adressId())) {
      core::ConsoleLog(QStringLiteral("Speichern: Adresse %1 nach dem Verbindungsabbruch gespeichert gefunden.")
                           .arg(lost.adressId()),
                       1);
      data_.GotoAdresse(lost.adressId());
      ui::messageBox(ui::MessageKind::Information, QString(),
                     kReconnected + QStringLiteral("Die Adresse ist gespeichert."), ui::Button::Ok);
      finishSave(true);
      return;
    }
    if (inserting) {
      adresse.Insert();
    } else {
      if (!data_.GotoAdresse(lost.adressId()))
        throw db::DatabaseError(QStringLiteral("Die Adresse ist nicht mehr vorhanden."));
      adresse.Edit();
    }
    takeAddressInput(adresse, lost.input());
    card_.SetInputMode();
    ui::messageBox(ui::MessageKind::Warning, QString(),
                   kReconnected +
                       (inserting ? QStringLiteral("Die Adresse wurde nicht gespeichert.")
                                  : QStringLiteral("Ob die Änderungen gespeichert wurden, ist nicht bekannt.")) +
                       kSaveAgain,
                   ui::Button::Ok);
  } catch (const std::exception& e) {
    // The input cannot be brought back onto the card.
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.Speichern1Click"));
    if (inputState()) adresse.Cancel();
    state.mode = cmBrowse;
    card_.SetReadOnlyMode();
    ui::messageBox(ui::MessageKind::Error, QString(),
                   kReconnected + QStringLiteral("Die Eingaben konnten nicht wieder hergestellt werden.\n\n%1")
                                      .arg(QString::fromUtf8(e.what())),
                   ui::Button::Ok);
    card_.SetRefreshActive(true);
  }
}

}  // namespace velmora::desk
