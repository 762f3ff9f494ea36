// New, edited, saved, reverted, deleted and copied appointments, and the
// time rules of the edit page.
#include "contacts/appointmentform/appointment_times.h"
#include "contacts/appointmentform/calendar_export.h"
#include "contacts/appointmentform/frm_termin.h"
#include "contacts/appointmentform/time_input.h"
#include "contacts/contactrows/record_management.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/database_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace velmora::contacts {

namespace {

// The row must be open for input, so the handlers test editing() first, or have just called Append
// or Edit themselves.
void set(dataset::Dataset& termin, const char* name, const db::Value& value) {
  termin.fieldByName(QLatin1String(name)).setValue(value);
}

db::Value get(const dataset::Dataset& termin, const char* name) {
  return termin.fieldByName(QLatin1String(name)).value();
}

// A translated text with each "%s" in turn replaced by the next value.
QString filledIn(const char* text, const QStringList& values) {
  // "%s" marks are filled from left to right. A value without a mark left is dropped, and a mark
  // without a value stays in the text.
  QString result = ui::translate(text);
  for (const QString& value : values) {
    const int at = result.indexOf(QStringLiteral("%s"));
    if (at < 0) break;
    result.replace(at, 2, value);
  }
  return result;
}

// The day name is German whatever the system locale is, so a Friday always gives "Freitag".
QString weekday(const QDate& date) { return QLocale(QLocale::German, QLocale::Germany).toString(date, "dddd"); }

// Kinds and the USETIME their buttons write (-1: unchanged).
int useTimeOfKind(int kind) {
  // The result uses the inverted sense of USETIME, where 0 means a time is in use and 1 means
  // none. Kind 4 gives 0 and switches the time on, kind 5 gives 1 and switches it off, and kind 6
  // leaves the box alone.
  switch (kind) {
    case 3:
    case 4: return 0;
    case 5:
    case 7:
    case 8:
    case 9: return 1;
    default: return -1;
  }
}

}  // namespace

// Opens an inserted row with defaults first and fills the controls only once that worked, so a
// failure leaves the list page showing. The row stays pending until btn_napClick posts it or
// cancelEdit drops it.
void Tfrm_termin::new_terminClick() {
  if (!context_.data || currentAdressId() <= 0) return;
  showOwnKindButtons();
  const bool haveAppointments = trm_grid->topLevelItemCount() > 0;
  if (haveAppointments && context_.options && context_.options->delengs &&
      ui::confirm(ui::translate("Sie haben noch Termine für diesen Kunden. Möchten Sie die noch bestehenden Termine "
                                "löschen ?")) &&
      ui::confirm(ui::translate("Sind Sie sicher?")) && context_.management) {
    // Every appointment of the list, without birthday questions and without
    // recording contacts.
    QList<int> listed;
    // The ids are collected before the first delete, so the deleting loop does not depend on the
    // grid's items.
    for (int i = 0; i < trm_grid->topLevelItemCount(); ++i)
      listed.append(trm_grid->topLevelItem(i)->data(ColKind, Qt::UserRole).toInt());
    for (int id : listed) context_.management->BasicDelEngaging(id, false);
    LoadAppointments();
  }
  dataset::Dataset& termin = *context_.data->TERMIN;
  // One reading of the clock serves all the fields, so date and time belong together even around
  // midnight. CREATEDTIME is cut to whole seconds: 14:05:09.730 is stored as 14:05:09.
  const QDateTime clock = now();
  try {
    // Append needs an open dataset. Here it is opened by address, while SpeedButton16Click opens
    // it by appointment id; the argument not used is -1.
    if (!termin.Active()) context_.data->DoSql_Termin(currentAdressId(), -1);
    termin.Append();
    set(termin, "ADRESS_IDV", currentAdressId());
    set(termin, "INHABER", currentUser());
    set(termin, "CREATOR", currentUser());
    set(termin, "CREATED", clock.date());
    set(termin, "CREATEDTIME", QTime(clock.time().hour(), clock.time().minute(), clock.time().second()));
    set(termin, "VISITED", 1);
    set(termin, "DATUM", clock.date());
    set(termin, "ENDDATE", clock.date());
    set(termin, "UHRZEIT", QTime(0, 0));
    set(termin, "USETIME", 1);
    set(termin, "AP", -1);
  } catch (const std::exception& e) {
    // The exception may come from opening the dataset or from a field. Only a row already in
    // insert state has to be taken back.
    if (termin.State() == dataset::DatasetState::dsInsert) termin.Cancel();
    core::ConsoleLogException(e, QStringLiteral("Tfrm_termin.new_terminClick"));
    ui::showMessage(ui::translate("Der Termin konnte nicht angelegt werden."));
    return;
  }
  // isNew_ steers later steps: whether the end follows an edited start, whether VISITED is
  // rewritten, and which script event a save fires.
  isNew_ = true;
  art_ = -1;
  ownerAtStart_ = currentUser();
  // No kind is chosen yet: the phone button only looks pressed.
  pressKindButton(0);
  // The controls repeat the row's defaults: USETIME 1 is an unticked box, and without a time both
  // time fields are locked at 00:00.
  chk_usetime->setChecked(false);
  trm_time->setEnabled(false);
  trm_endtime->setEnabled(false);
  trm_time->setTime(QTime(0, 0));
  trm_endtime->setTime(QTime(0, 0));
  trm_datum->setDate(clock.date());
  trm_enddate->setDate(clock.date());
  // Called directly so that both weekday labels are filled even when the dates equal those already
  // shown.
  startDateChanged();
  endDateChanged();
  trm_betreff->clear();
  trm_note->clear();
  lbl_changed->hide();
  // A user missing from the combo gives index -1, and btn_napClick then refuses to save until an
  // owner is chosen.
  trm_worker->setCurrentIndex(trm_worker->findData(currentUser()));
  trm_ap2->setCurrentIndex(trm_ap2->count() ? 0 : -1);
  setButtonPictures();
  showPage(EditPage);
  trm_betreff->setFocus();
  fireScript("OnBeforeNew");
}

void Tfrm_termin::selectContactPerson(int apId) {
  trm_ap2->setCurrentIndex(trm_ap2->findData(apId));
  // Without an open row only the combo and the info label change. During an edit AP is written at
  // once, and btn_napClick later writes it again from the combo.
  if (editing()) set(*context_.data->TERMIN, "AP", apId);
  ShowContactPersonInfo();
}

void Tfrm_termin::SpeedButton16Click() {
  if (!context_.data) return;
  showOwnKindButtons();
  fireScript("OnBeforeUpdate");
  const int id = currentTerminId();
  if (id < 0) return;
  // Looked up again after a reopen, then after the session was refreshed.
  bool found = context_.data->DoSql_Termin(-1, id) || context_.data->DoSql_Termin(-1, id);
  if (!found && context_.session) {
    context_.session->RefreshDatabases();
    found = context_.data->DoSql_Termin(-1, id);
  }
  // A row that is still not found leaves the list page as it was, without a message.
  if (!found) return;
  EditAppointment();
}

// Expects TERMIN to stand on the wanted row, as SpeedButton16Click arranges. Edit comes before any
// control is filled, so a conflict with another change ends here with the dialog closing.
void Tfrm_termin::EditAppointment() {
  dataset::Dataset& termin = *context_.data->TERMIN;
  try {
    termin.Edit();
  } catch (const db::ConcurrentChange&) {
    cancelEdit();
    database::answerConcurrentChange();
    close();
    return;
  }
  isNew_ = false;
  // btn_napClick overwrites CREATOR, CREATED and CREATEDTIME at each save, so these fields name
  // the last change and not the first entry. The label is hidden when no user name is found.
  const QString creator = userName(get(termin, "CREATOR").toInt());
  lbl_changed->setVisible(!creator.isEmpty());
  lbl_changed->setText(ui::translate("Geändert von") + QLatin1Char(' ') + creator + ui::translate(" am ") +
                       get(termin, "CREATED").toDate().toString(QStringLiteral("dd.MM.yyyy")) + ui::translate(" um ") +
                       get(termin, "CREATEDTIME").toTime().toString(QStringLiteral("HH:mm")));
  // An empty ART becomes -1. No kind button is then pressed, and checkInput asks for a kind before
  // saving.
  art_ = get(termin, "ART").isNull() ? -1 : get(termin, "ART").toInt();
  pressKindButton(art_);
  const bool timed = get(termin, "USETIME").toInt() == 0;
  chk_usetime->setChecked(timed);
  trm_time->setEnabled(timed);
  trm_endtime->setEnabled(timed);
  // Kept for the save, which compares it with the chosen owner to decide VISITED.
  ownerAtStart_ = get(termin, "INHABER").isNull() ? -1 : get(termin, "INHABER").toInt();
  trm_worker->setCurrentIndex(trm_worker->findData(ownerAtStart_));
  trm_ap2->setCurrentIndex(trm_ap2->findData(get(termin, "AP").toInt()));
  trm_time->setTime(get(termin, "UHRZEIT").toTime());
  trm_endtime->setTime(get(termin, "ENDTIME").toTime());
  const QDate start = get(termin, "DATUM").toDate();
  const QDate end = get(termin, "ENDDATE").toDate();
  trm_datum->setDate(start);
  // A row without an end date ends on its start day. startDateChanged below also lifts an end date
  // that lies before the start.
  trm_enddate->setDate(end.isValid() ? end : start);
  startDateChanged();
  endDateChanged();
  trm_betreff->setText(get(termin, "BETREFF").toString());
  trm_note->setPlainText(get(termin, "BESCHREIBUNG").toString());
  setButtonPictures();
  showPage(EditPage);
}

// Several kinds share a button: 0 and 2 are the phone with and without a time, and 1 and 3 both
// press btn_outside. Other kinds are looked up by their id in the group, and an unknown id leaves
// every button up.
void Tfrm_termin::pressKindButton(int art) {
  QAbstractButton* pressed = nullptr;
  switch (art) {
    case 0:
    case 2: pressed = btn_phone; break;
    case 1:
    case 3: pressed = btn_outside; break;
    case 4: pressed = btn_office; break;
    case 5: pressed = btn_task; break;
    default: pressed = kinds_->button(art); break;
  }
  // An exclusive QButtonGroup does not let its checked button be unchecked, so the old choice
  // could not be cleared when no button is to be pressed.
  kinds_->setExclusive(false);
  for (QAbstractButton* b : kinds_->buttons()) b->setChecked(b == pressed);
  kinds_->setExclusive(true);
}

void Tfrm_termin::kindClicked(int kind) {
  if (!editing()) return;
  if (kind == 0) {
    // The phone is stored as 2 without a time and as 0 with one; with own symbols this click
    // always gives 2.
    art_ = ownSymbols() || !chk_usetime->isChecked() ? 2 : 0;
  } else {
    art_ = kind;
    // The kinds with a fixed time or none switch "Uhrzeit" with them.
    const int useTime = useTimeOfKind(kind);
    // Only a real change goes through useTimeToggled, since that call may replace the end time.
    // Kind 5 with the box ticked unticks it and resets the start to 00:00, while kind 4 with the
    // box ticked touches no time.
    if (useTime >= 0 && chk_usetime->isChecked() != (useTime == 0)) {
      chk_usetime->setChecked(useTime == 0);
      useTimeToggled(useTime == 0);
    }
  }
  set(*context_.data->TERMIN, "ART", art_);
}

void Tfrm_termin::useTimeToggled(bool on) {
  if (!editing()) return;
  dataset::Dataset& termin = *context_.data->TERMIN;
  if (on) {
    set(termin, "USETIME", 0);
    // Read before the field changes, because the test further down must know whether a start was
    // already there. Midnight counts as no time entered.
    const QTime shown = trm_time->time();
    if (!shown.isValid() || shown == QTime(0, 0)) {
      const QDateTime clock = now();
      const QDateTime next = nextHalfHour(clock);
      trm_time->setTime(next.time());
      set(termin, "UHRZEIT", next.time());
      // After 23:30 the next half hour is tomorrow's midnight.
      if (trm_datum->date() == clock.date() && next.date() != clock.date()) trm_datum->setDate(next.date());
    }
    // The phone kind moves with the box, from 2 to 0 here and back from 0 to 2 when the time is
    // switched off.
    if (art_ == 2) art_ = 0;
    trm_time->setEnabled(true);
    trm_endtime->setEnabled(true);
    // The end follows the start: an existing row always, a new one when
    // its start was just set.
    if (!isNew_ || !shown.isValid() || shown == QTime(0, 0)) {
      const QTime end = appointmentEndTime(trm_time->time());
      set(termin, "ENDTIME", end);
      trm_endtime->setTime(end);
    }
  } else {
    set(termin, "USETIME", 1);
    // Switching off loses the start but leaves ENDTIME alone. With 09:15 entered, unticking gives
    // 00:00, and ticking again proposes the next half hour rather than 09:15.
    trm_time->setEnabled(false);
    trm_endtime->setEnabled(false);
    if (art_ == 0) art_ = 2;
    set(termin, "UHRZEIT", QTime(0, 0));
    trm_time->setTime(QTime(0, 0));
  }
  // While no kind is chosen ART stays unwritten, so a new row does not get -1 as its kind.
  if (art_ >= 0) set(termin, "ART", art_);
  setButtonPictures();
  fireScript("OnTypChange");
}

void Tfrm_termin::startTimeEdited() {
  // Only a new row has its end recalculated at each edit of the start; an existing appointment
  // keeps the end it was given. An invalid start changes nothing.
  if (!isNew_ || !editing() || !trm_time->time().isValid()) return;
  const QTime end = appointmentEndTime(trm_time->time());
  set(*context_.data->TERMIN, "ENDTIME", end);
  trm_endtime->setTime(end);
}

void Tfrm_termin::startDateChanged() {
  const QDate start = trm_datum->date();
  lbl_weekday->setText(weekday(start));
  // The end date is pushed along but never pulled back. With an end on the 11th, a start moved to
  // the 12th moves the end to the 12th; a start moved to the 9th leaves it on the 11th.
  if (editing() && trm_enddate->date() < start) trm_enddate->setDate(start);
}

void Tfrm_termin::endDateChanged() {
  // The label reads on into the end time field beside it, as in "Freitag, um".
  lbl_endweekday->setText(weekday(trm_enddate->date()) + QStringLiteral(", ") + ui::translate("um"));
}

// Stops at the first failing test, so one bubble shows at a time. Existing appointments pass the
// same tests, so one from a past day can be saved only with a new date.
bool Tfrm_termin::checkInput() {
  const QDateTime clock = now();
  const QDate date = trm_datum->date();
  const bool fixedTime = chk_usetime->isChecked();
  const QTime start = fixedTime ? trm_time->time() : QTime(0, 0);
  const QString dateText = ui::translate("Bitte geben Sie ein gültiges Datum ein. Wann findet der Termin statt?");
  const QString timeText = ui::translate(
      "Bitte geben Sie eine gültige Uhrzeit ein oder alternativ eine Null, falls die Uhrzeit nicht wichtig ist.");
  if (!date.isValid()) {
    showBubble(*trm_datum, ui::translate("Datum darf nicht fehlen."),
               ui::translate("Bitte gebe ein gültiges Datum ein. Wann findet der Termin statt?"));
    return false;
  }
  if (date < clock.date()) {
    showBubble(*trm_datum, ui::translate("Termin liegt in der Vergangenheit."), dateText);
    return false;
  }
  // Seconds count: 14:30 is already past at 14:30:20. An untimed appointment for today passes. The
  // isValid test matters because an invalid QTime sorts before every valid one and would be
  // reported as past instead of missing.
  if (fixedTime && date == clock.date() && start.isValid() && start < clock.time()) {
    showBubble(*trm_time, ui::translate("Termin liegt in der Vergangenheit."), timeText);
    return false;
  }
  if (fixedTime && !start.isValid()) {
    showBubble(*trm_time, ui::translate("Uhrzeit fehlt."), timeText);
    return false;
  }
  if (trm_betreff->text().trimmed().isEmpty()) {
    showBubble(*trm_betreff, ui::translate("Betreff eingeben."),
               ui::translate("Bitte gebe einen Betreff ein (kurze Erinnerung oder Stichwörter)."));
    return false;
  }
  // On a new row the phone button looks pressed while art_ is still -1, so this is reached until a
  // kind button is clicked.
  if (art_ < 0) {
    showBubble(*btn_outside, ui::translate("Terminart eingeben."),
               ui::translate("Bitte gebe eine Terminart ein, indem Du entweder auf das Telefon oder das Automobil "
                             "klickst."));
    return false;
  }
  return true;
}

// Checks first, then copies the controls into the row, fires the script and posts. After a failure
// other than a concurrent change the row stays open and the edit page stays up, so the input can
// be corrected and saved again.
bool Tfrm_termin::btn_napClick() {
  if (!editing()) return false;
  if (!checkInput()) return false;
  // An appointment always belongs to a user: without one it is not saved.
  if (trm_worker->currentIndex() < 0 || !trm_worker->currentData().isValid()) {
    ui::messageBox(ui::MessageKind::Error, QString(),
                   ui::translate("Der Termin hat keinen Mitarbeiter. Bitte wählen Sie aus, wem der Termin gehört."),
                   ui::Button::Ok);
    trm_worker->setFocus();
    return false;
  }
  dataset::Dataset& termin = *context_.data->TERMIN;
  const QDateTime clock = now();
  const bool fixedTime = chk_usetime->isChecked();
  const int owner = trm_worker->currentData().toInt();
  // VISITED is rewritten only for existing rows: opened with owner 4 and saved with 4 it becomes
  // 0, saved with 7 it becomes 1. A new row keeps the 1 from new_terminClick. An invalid end time
  // is stored as an empty value.
  try {
    set(termin, "DATUM", trm_datum->date());
    set(termin, "UHRZEIT", fixedTime ? trm_time->time() : QTime(0, 0));
    set(termin, "ENDDATE", trm_enddate->date());
    set(termin, "ENDTIME", trm_endtime->time().isValid() ? db::Value(trm_endtime->time()) : db::Value());
    set(termin, "USETIME", fixedTime ? 0 : 1);
    set(termin, "ART", art_);
    set(termin, "BETREFF", trm_betreff->text().trimmed());
    set(termin, "BESCHREIBUNG", trm_note->toPlainText());
    set(termin, "INHABER", owner);
    // With an empty person list the stored AP is kept; with a list but no selection it becomes -1.
    if (trm_ap2->count() > 0) set(termin, "AP", trm_ap2->currentIndex() >= 0 ? trm_ap2->currentData().toInt() : -1);
    // Given to another user, it reaches the new owner as an assigned appointment.
    if (!isNew_) set(termin, "VISITED", owner == ownerAtStart_ ? 0 : 1);
    set(termin, "CREATOR", currentUser());
    set(termin, "CREATED", clock.date());
    set(termin, "CREATEDTIME", QTime(clock.time().hour(), clock.time().minute(), clock.time().second()));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_termin.btn_napClick"));
    ui::showMessage(ui::translate("Der Termin konnte nicht gespeichert werden."));
    return false;
  }
  if (context_.assistantSays)
    context_.assistantSays(QStringLiteral("Write"),
                           filledIn("Du wirst am %s an %s erinnert.",
                                    {reminderDateText(trm_datum->date()), trm_betreff->text().trimmed()}));
  // Runs before Post, while the row is still open, and needs isNew_, which is cleared only after
  // the save.
  fireScript(isNew_ ? "OnNew" : "OnUpdate");
  try {
    termin.Post();
  } catch (const db::ConcurrentChange&) {
    // The pending row is dropped before the message and the close, so the dialog does not close
    // with an edit still open.
    cancelEdit();
    showPage(ListPage);
    database::answerConcurrentChange();
    close();
    return false;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_termin.btn_napClick"));
    ui::showMessage(ui::translate("Der Termin konnte nicht gespeichert werden."));
    return false;
  }
  // new_terminClick sets no TERMIN_UD, so the id is read back after Post. It is then used to find
  // the appointment again in the reloaded grid.
  const int saved = get(termin, "TERMIN_UD").toInt();
  isNew_ = false;
  LoadAppointments();
  selectAppointment(saved);
  showPage(ListPage);
  return true;
}

void Tfrm_termin::cancelEdit() {
  dataset::Dataset& termin = *context_.data->TERMIN;
  // A closed or merely browsing dataset has nothing to cancel, so this can also follow a failed
  // Edit. The caller makes sure that context_.data exists.
  if (termin.Active() && termin.State() != dataset::DatasetState::dsBrowse) termin.Cancel();
  isNew_ = false;
}

// The controls keep the discarded input; the next new_terminClick or EditAppointment overwrites
// it.
bool Tfrm_termin::RevertEdit() {
  if (!ui::confirm(ui::translate("Änderungen zurücksetzen?"))) return false;
  if (context_.data) cancelEdit();
  showPage(ListPage);
  return true;
}

void Tfrm_termin::SpeedButton2Click() {
  const int id = currentTerminId();
  if (id < 0 || !context_.management) return;
  QTreeWidgetItem* item = trm_grid->currentItem();
  // The current item may be a child row, while the subject stands in its parent.
  if (item->parent()) item = item->parent();
  const QString question = appProtocol()
                               ? ui::translate("Wurde dieser Termin erledigt?")
                               : filledIn("Möchten Sie den Termin \"%s\" wirklich löschen?", {item->text(ColSubject)});
  if (!ui::confirm(question)) return;
  // Fired before the delete, so the script runs while the appointment still exists.
  fireScript("OnDelete");
  context_.management->DeleteEngaging(id);
  LoadAppointments();
}

// Works from the controls and not from the row, so input not yet saved is copied too, and nothing
// is posted.
void Tfrm_termin::Button1Click() {
  if (!chk_usetime->isChecked() &&
      !ui::confirm(ui::translate("Sie haben keine Uhrzeit festgelegt. Möchten Sie fortfahren?")))
    return;
  QString location;
  // Without an open, filled address dataset the location stays empty and the copy still goes
  // ahead.
  if (context_.data && context_.data->ADRESSE->Active() && !context_.data->ADRESSE->IsEmpty())
    location = context_.data->ADRESSE->fieldByName(QStringLiteral("InfoAdrBezeichnung")).asString().trimmed();
  decltype(context_.exportToCalendar) copy = context_.exportToCalendar;
  if (!copy) copy = &ExportAppointmentToOutlook;
  const QTime start = chk_usetime->isChecked() ? trm_time->time() : QTime(0, 0);
  // The end time and date come before the start time and date. Both pairs have the same types, so
  // the compiler would not notice a swap.
  const int result = copy(trm_betreff->text().trimmed(), false, trm_note->toPlainText(), location, trm_endtime->time(),
                          trm_enddate->date(), start, trm_datum->date());
  ui::showMessage(result != 0 ? ui::translate("Microsoft(R) Outlook ist nicht installiert.")
                              : ui::translate("Termin wurde erfolgreich übertragen."));
}

}  // namespace velmora::contacts
