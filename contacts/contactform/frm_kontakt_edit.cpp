// New, edited, saved, reverted and deleted contacts.
#include "contacts/contactform/frm_kontakt.h"
#include "contacts/contactrows/contact_rows.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/processmenu/process_menue.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/rights/withheld_controls.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/strings/direct_mru.h"
#include "database/strings/master_data_objects.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/database_error.h"
#include "platform/richtext/rich_text.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmora::contacts {

namespace {

void set(dataset::Dataset& kontakt, const char* name, const db::Value& value) {
  kontakt.fieldByName(QLatin1String(name)).setValue(value);
}

QString text(const dataset::Dataset& kontakt, const char* name) {
  return kontakt.fieldByName(QLatin1String(name)).asString();
}

}  // namespace

void Tfrm_kontakt::fillUsers(int selectedUser) {
  cb_user->clear();
  if (!context_.session || !context_.session->Mitarbeiter) return;
  dataset::Dataset& users = *context_.session->Mitarbeiter;
  if (!users.Active()) return;
  for (users.First(); !users.Eof(); users.Next()) {
    const int id = users.fieldByName(QStringLiteral("MITARBEITER_ID")).value().toInt();
    cb_user->addItem(QString(users.fieldByName(QStringLiteral("NAME")).asString() + QLatin1Char(' ') +
                             users.fieldByName(QStringLiteral("VORNAME")).asString())
                         .trimmed(),
                     id);
  }
  cb_user->setCurrentIndex(cb_user->findData(selectedUser));
}

void Tfrm_kontakt::fillPersons(int selectedApId) {
  cb_person->blockSignals(true);
  cb_person->clear();
  dataset::Dataset& persons = *context_.data->SQL_AP;
  context_.data->DoSQL_AP(currentAdressId(), QStringLiteral("PRIOR"));
  for (persons.First(); !persons.Eof(); persons.Next()) {
    const auto field = [&persons](const char* name) { return persons.fieldByName(QLatin1String(name)).asString(); };
    const int apId = persons.fieldByName(QStringLiteral("AP_ID")).value().toInt();
    cb_person->addItem(QString(field("VORNAME") + QLatin1Char(' ') + field("NACHNAME")).trimmed(), apId);
    const int index = cb_person->count() - 1;
    cb_person->setItemData(index, field("APEMAIL"), Qt::UserRole + 1);
    cb_person->setItemData(index, field("DURCHWAHL"), Qt::UserRole + 2);
  }
  // A person no longer among the address's persons shows an empty field.
  cb_person->setCurrentIndex(selectedApId >= 0 ? cb_person->findData(selectedApId) : (cb_person->count() ? 0 : -1));
  cb_person->blockSignals(false);
  const bool company = currentAddressIsCompany();
  btn_person->setText(company ? QStringLiteral("...") : QString());
  // A new contact person is entered in the contact-person form of the
  // master data, which is not part of the program yet: for companies the
  // button waits for it.
  btn_person->setEnabled(!company);
  ShowContactPersonInfo();
}

bool Tfrm_kontakt::currentAddressIsCompany() const {
  return context_.data->ADRESSE->Active() &&
         context_.data->ADRESSE->fieldByName(QStringLiteral("TYP")).value().toInt() == 0;
}

void Tfrm_kontakt::personButtonClick() {
  const bool company = currentAddressIsCompany();
  if (!company && context_.assistantSays)
    context_.assistantSays(QStringLiteral("Acknowledge"),
                           ui::translate("Einer Einzeladresse kann kein Ansprechpartner hinterlegt werden."));
}

void Tfrm_kontakt::ShowContactPersonInfo() {
  const int index = cb_person->currentIndex();
  if (index < 0) {
    lbl_personinfo->clear();
    return;
  }
  QString phone = cb_person->itemData(index, Qt::UserRole + 2).toString();
  if (phone.isEmpty() && context_.data->ADRESSE->Active())
    phone = context_.data->ADRESSE->fieldByName(QStringLiteral("TELEFON")).asString();
  QString info = ui::translate("Telefon") + QLatin1Char(' ') + phone + QStringLiteral("  ");
  const QString mail = cb_person->itemData(index, Qt::UserRole + 1).toString();
  if (!mail.isEmpty()) info += ui::translate("EMail") + QLatin1Char(' ') + mail;
  lbl_personinfo->setText(info);
}

void Tfrm_kontakt::btn_napClick() {
  if (!context_.data || currentAdressId() <= 0) return;
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  try {
    kontakt.Append();
    set(kontakt, "ADRESS_ID", currentAdressId());
    set(kontakt, "TELEFONKONTAKTER", context_.session ? context_.session->UserManager().User() : -1);
    set(kontakt, "KONTAKTDATUM", QDate::currentDate());
    set(kontakt, "CREATED", QDate::currentDate());
    set(kontakt, "APERREICHT", 0);
    kontakt.Post();  // the key comes back from the database
    kontakt.Edit();
  } catch (const std::exception& e) {
    if (kontakt.State() == dataset::DatasetState::dsInsert) kontakt.Cancel();
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.NewContactRow"));
    ui::showMessage(ui::translate("Der Kontakt konnte nicht angelegt werden."));
    return;
  }
  kontaktId_ = kontakt.fieldByName(QStringLiteral("KONTAKT_ID")).value().toInt();
  isNew_ = true;
  if (context_.documents) {
    context_.documents->ID2 = kontaktId_;
    context_.documents->ID3 = currentAdressId();
  }
  btn_wordopen->hide();
  btn_process->setEnabled(true);
  // The first action the program can carry out now is preselected.
  if (const TvmProcessMenueItem* first = process_->firstAvailableItem())
    process_->SendValue(first->ActionID, first->Caption);
  fillUsers(context_.session ? context_.session->UserManager().User() : -1);
  fillPersons(-1);
  kontakt_edit->clear();
  kontakt_edit->document()->setModified(false);
  listDocuments();
  edit_tabs->setCurrentIndex(0);
  showPage(EditPage);
  konaktart->setFocus();
}

void Tfrm_kontakt::SpeedButton16Click() {
  if (!context_.data || context_.data->KONTAKT->IsEmpty()) return;
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  try {
    kontakt.Edit();
    set(kontakt, "UPDATED", QDate::currentDate());
  } catch (const db::ConcurrentChange&) {
    cancelKontakt();
    database::answerConcurrentChange();
    close();
    return;
  }
  if (context_.editComplaint && text(kontakt, "OBJECTTYP") == ui::translate("Reklamation")) {
    // The complaint's dialog writes this contact's body: the edit mark is
    // posted first, then the complaint is opened.
    const int id = kontakt.fieldByName(QStringLiteral("KONTAKT_ID")).value().toInt();
    if (!postKontakt()) return;
    context_.editComplaint(id);
    LoadContacts();
    selectContact(id);
    return;
  }
  btn_wordopen->show();
  btn_process->setEnabled(false);
  kontaktId_ = kontakt.fieldByName(QStringLiteral("KONTAKT_ID")).value().toInt();
  isNew_ = false;
  fillUsers(kontakt.fieldByName(QStringLiteral("TELEFONKONTAKTER")).value().toInt());
  const db::Value person = kontakt.fieldByName(QStringLiteral("GESPROCHENMIT")).value();
  bool numeric = false;
  const int apId = person.isNull() ? -1 : person.toString().toInt(&numeric);
  fillPersons(numeric ? apId : -2);
  btn_process->setText(TvmProcessMenue::buttonCaption(text(kontakt, "ERGEBNIS")));
  richtext::loadStoredText(storedBody(kontakt.fieldByName(QStringLiteral("KONTAKTINHALT"))), *kontakt_edit->document());
  kontakt_edit->document()->setModified(false);
  if (context_.documents) {
    context_.documents->ID2 = kontaktId_;
    context_.documents->ID3 = currentAdressId();
  }
  listDocuments();
  edit_tabs->setCurrentIndex(0);
  showPage(EditPage);
  kontakt_edit->setFocus();
}

bool Tfrm_kontakt::postKontakt() {
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  try {
    kontakt.Post();
    return true;
  } catch (const db::ConcurrentChange&) {
    cancelKontakt();
    showPage(ListPage);
    database::answerConcurrentChange();
    close();
    return false;
  }
}

void Tfrm_kontakt::cancelKontakt() {
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  if (kontakt.State() != dataset::DatasetState::dsBrowse && kontakt.Active()) kontakt.Cancel();
}

bool Tfrm_kontakt::saveClick() {
  dataset::Dataset& kontakt = *context_.data->KONTAKT;
  if (konaktart->currentText().trimmed().isEmpty()) {
    showBubble(*konaktart, ui::translate("Kontaktart eingeben."),
               ui::translate("Bitte gebe einen Wert für Kontaktart ein. z.B. Telefonat oder Briefkontakt."));
    return false;
  }
  if (k_grund->currentText().trimmed().isEmpty()) {
    showBubble(*k_grund, ui::translate("Kontaktgrund eingeben."),
               ui::translate("Bitte geben Sie einen Grund für diesen Kontakt ein."));
    return false;
  }
  try {
    if (kontakt.State() == dataset::DatasetState::dsBrowse) kontakt.Edit();
    set(kontakt, "KONTAKTART", konaktart->currentText().trimmed());
    set(kontakt, "GRUND", k_grund->currentText().trimmed());
    if (cb_user->currentIndex() >= 0) set(kontakt, "TELEFONKONTAKTER", cb_user->currentData().toInt());
    if (cb_person->currentIndex() >= 0) set(kontakt, "GESPROCHENMIT", cb_person->currentData().toString());
    // The result column holds 20 characters; the full caption stays with the action.
    set(kontakt, "ERGEBNIS",
        process_->LastAction.Caption.isEmpty() || !isNew_ ? btn_process->text().left(20)
                                                          : process_->LastAction.Caption.left(20));
    set(kontakt, "KONTAKTINHALT", richtext::storedTextOf(*kontakt_edit->document()));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.saveClick"));
    ui::showMessage(ui::translate("Der Kontakt konnte nicht gespeichert werden."));
    return false;
  }
  if (!postKontakt()) return false;
  fireScript(isNew_ ? "OnNew" : "OnUpdate");
  kontakt_edit->document()->setModified(false);
  if (process_->LastAction.ActionID == processaction::SendMessage ||
      process_->LastAction.ActionID == processaction::SendUserDefnMessage)
    process_->LastAction.ApId = cb_person->currentIndex() >= 0 ? cb_person->currentData().toInt() : -1;
  const bool wasNew = isNew_;
  isNew_ = false;
  const int saved = kontaktId_;
  showPage(ListPage);
  LoadContacts();
  selectContact(saved);
  if (wasNew) {
    setResult(ResultNewContact);
    close();
  }
  return true;
}

bool Tfrm_kontakt::RevertEdit() {
  if (!ui::confirm(ui::translate("Änderungen zurücksetzen?"))) return false;
  try {
    dataset::Dataset& kontakt = *context_.data->KONTAKT;
    if (isNew_) {
      cancelKontakt();
      if (context_.procedures) context_.procedures->sp_velmdoc_deleteall(kontaktId_);
      if (kontakt.Locate(QStringLiteral("KONTAKT_ID"), kontaktId_)) kontakt.Delete();
    } else {
      kontakt_edit->document()->setModified(false);
      cancelKontakt();
    }
  } catch (const std::exception& e) {
    // Reported, and the page is left as if reverted: the list shows what
    // the database holds.
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kontakt.SpeedButton3Click"));
    ui::showMessage(ui::translate("Die Änderungen konnten nicht zurückgesetzt werden."));
  }
  isNew_ = false;
  showPage(ListPage);
  LoadContacts();
  return true;
}

void Tfrm_kontakt::DeleteKontakt() {
  if (!context_.data || context_.data->KONTAKT->IsEmpty()) return;
  if (!ui::confirm(ui::translate("Möchten Sie diesen Kontakt wirklich löschen?"))) return;
  try {
    dataset::Dataset& kontakt = *context_.data->KONTAKT;
    const int id = kontakt.fieldByName(QStringLiteral("KONTAKT_ID")).value().toInt();
    const QString objectType = text(kontakt, "OBJECTTYP");
    // The contact row goes first: when another user changed or deleted it
    // meanwhile, the delete is refused before anything that belongs to the
    // contact is gone.
    kontakt.Delete();
    if (objectType == ui::translate("Auftrag")) context_.data->DeleteOrdersOfKontakt(id);
    if (objectType == ui::translate("Reklamation")) {
      // The complaint of the contact, with its reason links, when there is
      // exactly one.
      context_.data->DoSql_Compliant(id);
      dataset::Dataset& complaint = *context_.data->COMPLIANT;
      complaint.FetchAll();
      if (complaint.RecordCount() == 1) {
        const int compliantId = complaint.fieldByName(QStringLiteral("COMPLIANT_ID")).value().toInt();
        database::TObjLinkZData links(context_.session->IBODatabase, 1, compliantId);
        links.DeleteAll();
        complaint.Delete();
      } else {
        core::ConsoleLog(QStringLiteral("objz<>complaints linkz not deleted. (DeleteKontakt)"), 1);
      }
    }
    if (context_.procedures) context_.procedures->sp_velmdoc_deleteall(id);
    fireScript("OnDelete");
  } catch (const db::ConcurrentChange&) {
    database::answerConcurrentChange();
    close();
    return;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("frm_kontakt1.DeleteKontakt"));
    ui::showMessage(ui::translate("Der Kontakt konnte nicht gelöscht werden."));
  }
  LoadContacts();
}

}  // namespace velmora::contacts
