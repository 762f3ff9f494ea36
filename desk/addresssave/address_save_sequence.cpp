#include "desk/addresssave/address_save_sequence.h"

#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/subsystem/database_error_report.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/storedproc/partner.h"
#include "desk/addresssave/address_input.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace velmora::desk {

namespace {

using dataset::DatasetState;

bool isPrivatePerson(int typ) { return typ == 1 || typ == 2; }

QString fieldText(const dataset::Dataset& set, const char* name) {
  return set.fieldByName(QLatin1String(name)).asString();
}

const QString kDatabaseAccessError = QStringLiteral(
    "Fehler beim Zugriff auf die/den Datenbank/Server. Bitte prüfen Sie das Supportprotokoll. Error while "
    "accessing database server. Please check the support protocol.");

}  // namespace

AddressSaveSequence::AddressSaveSequence(AddressInput& card, database::TDATA& data, database::TSYSTEMDATA& session,
                                         core::TvelmOptions& options)
    : card_(card), data_(data), session_(session), options_(options) {}

bool AddressSaveSequence::inputState() const {
  const DatasetState state = data_.ADRESSE->State();
  return state == DatasetState::dsInsert || state == DatasetState::dsEdit;
}

void AddressSaveSequence::NeuerKunde1Click() {
  AddressCardState& state = card_.cardState();
  state.addressTypesReloaded = false;
  card_.SetRefreshActive(false);
  try {
    data_.ADRESSE->Insert();
    card_.showUser(data_.ADRESSE->fieldByName(QStringLiteral("SERVICENUMMER")).value().toInt());
    card_.resetForNewAddress();
    card_.checkType(options_.StdAdressTyp);
    card_.SetInputMode();
    card_.companyFrame().selectIndustry(-1);
    card_.personFrame().selectIndustry(-1);
    card_.personFrame().showPersonalData(QString(), QString(), false, QDate::currentDate().addYears(-20));
    state.mode = cmNew;
  } catch (const std::exception& e) {
    if (inputState()) data_.ADRESSE->Cancel();
    card_.SetReadOnlyMode();
    state.mode = cmBrowse;
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.NeuerKunde1Click"));
    ui::messageBox(ui::MessageKind::Error, QString(), kDatabaseAccessError, ui::Button::Ok);
    core::ConsoleLogWarning(QStringLiteral("Tfrm_kdr1.NeuerKunde1Click"));
    card_.SetRefreshActive(true);
  }
}

void AddressSaveSequence::BeginEdit() {
  AddressCardState& state = card_.cardState();
  dataset::Dataset& adresse = *data_.ADRESSE;
  state.typeBeforeEdit = adresse.fieldByName(QStringLiteral("TYP")).value().toInt();
  state.addressTypesReloaded = false;
  card_.SetRefreshActive(false);
  adresse.Edit();
  adresse.fieldByName(QStringLiteral("UPDATED")).setValue(QDate::currentDate());
  card_.SetInputMode();
  state.mode = cmEdit;
}

void AddressSaveSequence::Speichern1Click() {
  if (!inputState()) return;
  ui::WaitCursor wait(Qt::BusyCursor);
  card_.SetRefreshActive(false);
  dataset::Dataset& adresse = *data_.ADRESSE;

  if (card_.addressTypeText().trimmed().isEmpty()) {
    card_.showBubble(card_.addressTypeField(), QStringLiteral("Adressart eingeben."),
                     QStringLiteral("Bitte weise Deiner Adresse eine Adressart zu. Bearbeite Adressarten mit der "
                                    "rechten Maustaste."));
    card_.SetRefreshActive(true);
    return;
  }
  if (!checkStorableText()) return;
  if (adresse.State() == DatasetState::dsEdit && adresse.fieldByName(QStringLiteral("TYP")).oldValue().toInt() == 0 &&
      card_.checkedType() != 0 &&
      ui::messageDlg(QStringLiteral("Sie möchsten eine Firma in eine Einzelperson ändern. Achten Sie darauf, dass "
                                    "alle Ansprechpartner der Firma bei dieser Operation verloren gehen. Möchten "
                                    "Sie fortfahren?"),
                     ui::MessageKind::Warning, ui::Button::Yes | ui::Button::No) != ui::mrYes) {
    card_.SetRefreshActive(true);
    return;
  }
  const bool inserting = adresse.State() == DatasetState::dsInsert;
  if (!checkFrameInput()) return;
  if (inserting && !checkNewAddress()) return;

  assignCardValues();
  try {
    write(inserting);
  } catch (const ConnectionLostDuringSave& lost) {
    answerLostConnection(lost, inserting);
    return;
  } catch (const db::ConcurrentChange& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.Speichern1Click"));
    if (inputState()) adresse.Cancel();
    database::answerConcurrentChange();
    card_.cardState().mode = cmBrowse;
    card_.SetReadOnlyMode();
    card_.SetRefreshActive(true);
    return;
  } catch (const std::exception& e) {
    // The input stays for the user to correct or discard.
    const QString reason = core::ReportDatabaseError(e, QStringLiteral("Tfrm_kdr1.Speichern1Click"));
    ui::messageBox(ui::MessageKind::Error, QString(),
                   QStringLiteral("Die Adresse konnte nicht gespeichert werden. Ihre Eingaben bleiben erhalten.\n\n%1")
                       .arg(reason),
                   ui::Button::Ok);
    return;
  }
  finishSave(inserting);
}

// Every text the save writes, checked in one go: the ADRESSE row and a
// private person's title and position.
bool AddressSaveSequence::checkStorableText() {
  const bool privatePerson = isPrivatePerson(card_.checkedType());
  TFrame_PrivatePerson& person = card_.personFrame();
  std::vector<EntryText> texts;
  const dataset::Dataset& adresse = *data_.ADRESSE;
  for (int i = 0; i < adresse.fieldCount(); ++i) {
    const dataset::Field& field = adresse.field(i);
    if (field.updatable() && field.value().kind() == db::Value::Kind::String)
      texts.push_back({field.fieldName(), field.value().toString()});
  }
  if (privatePerson) {
    texts.push_back({QStringLiteral("TITEL"), person.title()});
    texts.push_back({QStringLiteral("POSI"), person.position->text()});
  }
  const auto failure = firstUnstorableText(privatePerson ? EntryKind::PrivatePerson : EntryKind::Company, texts);
  if (!failure) return true;
  QWidget* at = nullptr;
  if (failure->field == QLatin1String("ADRART"))
    at = card_.addressTypeField();
  else if (failure->field == QLatin1String("TITEL"))
    at = person.titel;
  else if (failure->field == QLatin1String("POSI"))
    at = person.position;
  else
    at = (privatePerson ? static_cast<AddressEntryFrame&>(person) : card_.companyFrame()).editFor(failure->field);
  card_.showBubble(at, failure->title, failure->text);
  card_.SetRefreshActive(true);
  return false;
}

// The frame's required fields and forms, for a new address and an edited
// one alike: a company emptied of its name is no more savable than a new one
// without it.
bool AddressSaveSequence::checkFrameInput() {
  const bool privatePerson = isPrivatePerson(card_.checkedType());
  AddressEntryFrame& frame = privatePerson ? static_cast<AddressEntryFrame&>(card_.personFrame())
                                           : static_cast<AddressEntryFrame&>(card_.companyFrame());
  if (frame.CheckInput()) return true;
  card_.SetRefreshActive(true);
  return false;
}

bool AddressSaveSequence::checkNewAddress() {
  const unsigned char result =
      duplicateCheck(session_.IBODatabase.params().database, duplicateQuery(), options_.DubScore);
  if (result == dcDiscard) {
    CancelInput(false);
    return false;
  }
  return true;
}

DuplicateQuery AddressSaveSequence::duplicateQuery() const {
  // The private person keeps first name and surname in FIRMA and FIRMA2,
  // so both kinds pass the same columns.
  const dataset::Dataset& a = *data_.ADRESSE;
  return {fieldText(a, "FIRMA"), fieldText(a, "FIRMA2"), fieldText(a, "STRASSE"), fieldText(a, "PLZ"),
          fieldText(a, "ORT")};
}

void AddressSaveSequence::assignCardValues() {
  dataset::Dataset& adresse = *data_.ADRESSE;
  if (card_.chosenUser() >= 0) adresse.fieldByName(QStringLiteral("SERVICENUMMER")).setValue(card_.chosenUser());
  const int typ = card_.checkedType();
  if (typ < 0) return;
  const AddressEntryFrame& frame = isPrivatePerson(typ) ? static_cast<AddressEntryFrame&>(card_.personFrame())
                                                        : static_cast<AddressEntryFrame&>(card_.companyFrame());
  if (frame.chosenIndustry() >= 0) adresse.fieldByName(QStringLiteral("BRANCHE")).setValue(frame.chosenIndustry());
  adresse.fieldByName(QStringLiteral("TYP")).setValue(typ);
}

void AddressSaveSequence::write(bool inserting) {
  AddressWriteParts parts;
  if (isPrivatePerson(card_.checkedType())) parts.ownContactPerson = [this] { return partnerFromCard(); };
  parts.dataFieldValues = saveDataFieldValues;
  db::Transaction& work = *session_.IBOTransaction();
  if (inserting) {
    writeNewAddress(data_, work, options_, parts);
  } else {
    parts.ownContactPersonId = card_.cardState().ownContactPerson;
    parts.typeBeforeEdit = card_.cardState().typeBeforeEdit;
    writeEditedAddress(data_, work, options_, parts);
  }
  session_.AfterWrite();
}

std::unique_ptr<database::TPartner> AddressSaveSequence::partnerFromCard() const {
  TFrame_PrivatePerson& person = card_.personFrame();
  return data_.PartnerFromAdresse(person.position->text(), person.title(), person.chkusebith->isChecked(),
                                  person.birthday->date(), card_.checkedType() == 1);
}

void AddressSaveSequence::finishSave(bool wasNew) {
  AddressCardState& state = card_.cardState();
  state.mode = cmBrowse;
  card_.SetReadOnlyMode();
  if (state.addressTypesReloaded) data_.RefreshAdresse();
  card_.refreshPagesOnly();
  if (!wasNew || card_.checkedType() != 0 || !options_.AskIfAPNew || !card_.hasContactPersonEntry()) return;
  if (ui::messageDlg(QStringLiteral("Möchten Sie einen Ansprechpartner für die neue Adresse eingeben?"),
                     ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) != ui::mrYes)
    return;
  card_.SpeedLoad_APs(true);
  card_.editNewContactPerson();
}

void AddressSaveSequence::SpeedButton10Click() {
  // The mode follows the answer: "No" keeps the input, and with it the mode.
  if (CancelInput(true)) card_.cardState().mode = cmBrowse;
}

bool AddressSaveSequence::CancelInput(bool Ask) {
  bool result = true;
  if (inputState()) {
    if (Ask && ui::messageDlg(QStringLiteral("Änderungen zurücksetzen?"), ui::MessageKind::Confirmation,
                              ui::Button::Yes | ui::Button::No) != ui::mrYes) {
      result = false;
    } else {
      card_.cardState().mode = cmBrowse;
      data_.ADRESSE->Cancel();
      card_.SetReadOnlyMode();
    }
  }
  card_.SetRefreshActive(true);
  return result;
}

void AddressSaveSequence::Kundelschen1Click() {
  dataset::Dataset& adresse = *data_.ADRESSE;
  if (!adresse.Active() || adresse.IsEmpty()) return;
  if (ui::messageDlg(QStringLiteral("Achtung: Möchten Sie die Adresse und all ihre zugehörigen Daten wirklich "
                                    "unwiederruflich löschen?"),
                     ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) != ui::mrYes)
    return;
  core::ConsoleLog(QStringLiteral(">> (!) DELETED (!) ADRESS :") + fieldText(adresse, "FIRMA"), 1);
  try {
    data_.DeleteObjLinks(data_.CurrentAdressId());
    adresse.Delete();
    session_.AfterWrite();
  } catch (const db::ConcurrentChange& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.Kundelschen1Click"));
    database::answerConcurrentChange();
  } catch (const std::exception& e) {
    const QString reason = core::ReportDatabaseError(e, QStringLiteral("Tfrm_kdr1.Kundelschen1Click"));
    ui::messageBox(ui::MessageKind::Error, QString(),
                   QStringLiteral("Die Adresse konnte nicht gelöscht werden.\n\n%1").arg(reason), ui::Button::Ok);
  }
  if (data_.hooks.refreshAppointmentList) data_.hooks.refreshAppointmentList();
}

}  // namespace velmora::desk
