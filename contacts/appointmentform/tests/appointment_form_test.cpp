// The appointment form over a fresh tenant: one company address with a
// contact person, a fixed clock, and recorders for the hint bubbles, the
// assistant's sentences and the script events.
#include "contacts/appointmentform/appointment_form_opener.h"
#include "contacts/appointmentform/frm_termin.h"
#include "contacts/appointmentform/show_appointments.h"
#include "contacts/appointmentform/time_input.h"
#include "contacts/contactrows/contact_rows.h"
#include "contacts/contactrows/record_management.h"
#include "core/forms/tests/modal_helper.h"
#include "core/options/velm_options.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/withheld_controls.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

const QDate kToday(2030, 6, 10);  // a Monday

// The tests work the form through its own buttons and slots and then compare the recorders and the
// TERMIN and KONTAKT rows with what the input should give. makeContext() routes the form's output
// into said and events, and openForm() adds bubbles. The options are passed as a pointer and the
// clock is read through a callback, so a test sets either before it opens the form.
class AppointmentForm : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    address = newAddress(QStringLiteral("Termin GmbH"));
    person = newContactPerson(address, QStringLiteral("Eva"));
    ASSERT_TRUE(data().GotoAdresse(address));
    clock = QDateTime(kToday, QTime(14, 0));
  }

  // The opener's setters keep lambdas that capture this fixture in static storage, so they are
  // cleared first. Both forms go before the base class tears down the database they use. form is
  // reset here because its callbacks write into said, events and bubbles, which are declared after
  // it and so destroyed before it.
  void TearDown() override {
    setAppointmentFormContextSource(nullptr);
    setAppointmentsChangedHandler(nullptr);
    delete leftOverAppointmentForm();
    form.reset();
    DataModuleFixture::TearDown();
  }

  // Each call builds a new management object, which the context only borrows as a raw pointer. A
  // form from an earlier call must therefore be gone before the next call, which is why the loop
  // over the save cases resets form at its end.
  AppointmentFormContext makeContext() {
    AppointmentManagementContext m;
    m.data = [this] { return &data(); };
    m.currentUser = [this] { return currentUser(); };
    m.appProtocol = [this] { return options.AppProtocol; };
    m.addBirthday = [] { return false; };
    m.confirm = [](const QString&) { return false; };
    management = std::make_unique<TvmAppointmentManagement>(m, contacts);
    AppointmentFormContext c;
    c.data = &data();
    c.session = &session();
    c.options = &options;
    c.management = management.get();
    c.now = [this] { return clock; };
    c.assistantSays = [this](const QString& animation, const QString& text) { said << animation + u':' + text; };
    c.scriptEvent = [this](const QString& object, const QString& event) {
      events << object + u'.' + event;
      return true;
    };
    return c;
  }

  // Replaces the bubble display with a recorder that keeps the control's object name and the
  // title, such as "trm_time:Uhrzeit fehlt.", and drops the third argument. The two lists are
  // filled here because the opener also does this after building the form.
  void openForm() {
    form = std::make_unique<Tfrm_termin>(makeContext());
    form->showBubble = [this](const QWidget& control, const QString& title, const QString&) {
      bubbles << control.objectName() + u':' + title;
    };
    form->FillWorkerList();
    form->FillContactPersonList();
  }

  // A new appointment on the edit page with a kind and a subject.
  void startNew(QToolButton* kind = nullptr, const char* subject = "Anrufen") {
    form->new_terminClick();
    ASSERT_EQ(form->currentPage(), Tfrm_termin::EditPage);
    if (kind) kind->click();
    form->trm_betreff->setText(QString::fromUtf8(subject));
  }

  // Inserts straight into the table, past the form's checks. The row is dated two days after
  // kToday, and %3 is used twice, so owner and creator are the same. The database assigns the key;
  // reading back the highest one relies on keys that ascend.
  int appointment(const char* subject, int owner, int visited = 0) const {
    execAsOtherUser(QStringLiteral("insert into TERMIN (ADRESS_IDV, AP, DATUM, UHRZEIT, USETIME, ART, BETREFF, "
                                   "INHABER, CREATOR, VISITED) values (%1, -1, '2030-06-12', '09:00', 0, 3, '%2', "
                                   "%3, %3, %4)")
                        .arg(address)
                        .arg(QString::fromUtf8(subject))
                        .arg(owner)
                        .arg(visited));
    return intOf(QStringLiteral("select max(TERMIN_UD) from TERMIN"));
  }

  // The worker dataset is already open, so it is closed and opened again to pick up the new row.
  int secondUser() {
    execAsOtherUser(QStringLiteral("insert into WORKER (NAME, VORNAME, LEV) values ('Bauer', 'Ben', 1)"));
    const int id = intOf(QStringLiteral("select max(MITARBEITER_ID) from WORKER"));
    session().Mitarbeiter->Close();
    session().Mitarbeiter->Open();
    return id;
  }

  int appointments() const { return intOf(QStringLiteral("select count(*) from TERMIN")); }

  core::TvelmOptions options;
  TContactRows rows{{[this] { return data().KONTAKT; }, [this] { return currentUser(); }, [] {}}};
  TvmContactManagement contacts{rows};
  std::unique_ptr<TvmAppointmentManagement> management;
  std::unique_ptr<Tfrm_termin> form;
  QDateTime clock;
  int address = 0;
  int person = 0;
  QStringList bubbles;
  QStringList said;
  QStringList events;
};

// Each case breaks a single rule, so the bubble names the check that stopped the save. With the
// clock at 14:00, 13:00 today is refused and 16:15 accepted, while today without a time is not yet
// past. Two cases save, which gives the two rows compared at the end: USETIME is 1 without a time
// and 0 with one.
TEST_F(AppointmentForm, SavingChecksTheInputInOrderAndStopsAtTheFirstFault) {
  const struct {
    const char* name;
    bool kind;
    const char* subject;
    int dayOffset;
    bool fixedTime;
    const char* time;    // typed into the start time
    const char* bubble;  // empty: saved
  } cases[] = {
      {"no kind", false, "Anrufen", 0, false, "", "btn_outside:Terminart eingeben."},
      {"yesterday", true, "Anrufen", -1, false, "", "trm_datum:Termin liegt in der Vergangenheit."},
      {"today, an hour ago", true, "Anrufen", 0, true, "13:00", "trm_time:Termin liegt in der Vergangenheit."},
      {"today without time", true, "Anrufen", 0, false, "", ""},
      {"today, later", true, "Anrufen", 0, true, "16:15", ""},
      {"no subject", true, "  ", 1, false, "", "trm_betreff:Betreff eingeben."},
      {"fixed time left empty", true, "Anrufen", 1, true, "", "trm_time:Uhrzeit fehlt."},
      {"fixed time not a time", true, "Anrufen", 1, true, "25:99", "trm_time:Uhrzeit fehlt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bubbles.clear();
    const int before = appointments();
    openForm();
    startNew(c.kind ? form->btn_phone : nullptr, c.subject);
    form->trm_datum->setDate(kToday.addDays(c.dayOffset));
    if (c.fixedTime) form->chk_usetime->click();
    // Set after the click because switching the time on puts in a suggested time; the empty string
    // then removes it again.
    if (c.fixedTime) form->trm_time->setText(QString::fromLatin1(c.time));
    const bool saved = form->btn_napClick();
    const bool shouldSave = QByteArray(c.bubble).isEmpty();
    EXPECT_EQ(saved, shouldSave);
    EXPECT_EQ(bubbles, shouldSave ? QStringList() : QStringList{QString::fromUtf8(c.bubble)});
    EXPECT_EQ(appointments(), before + (shouldSave ? 1 : 0));
    EXPECT_EQ(form->currentPage(), shouldSave ? Tfrm_termin::ListPage : Tfrm_termin::EditPage);
    // A refused save leaves the edit open, so it is reverted with a scripted Yes before the form
    // is released.
    if (!shouldSave) {
      ScriptedMessages messages;
      messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
      EXPECT_TRUE(form->RevertEdit());
    }
    form.reset();
  }
  // The phone kind follows the time: 2 without one, 0 with one.
  EXPECT_EQ(rowsOf(QStringLiteral("select ART || '|' || USETIME || '|' || coalesce(UHRZEIT, '') from TERMIN order by "
                                  "TERMIN_UD")),
            (QStringList{QStringLiteral("2|1|00:00:00.0000"), QStringLiteral("0|0|16:15:00.0000")}));
}

// The clock stands at 14:00, so the row starts at 14:30 and ends at 15:00 on 11 June, the day
// after kToday. VISITED starts at 1, the value an appointment also gets when it is handed to
// another user. Owner and creator are both the current user.
TEST_F(AppointmentForm, ASavedAppointmentTellsWhenItWillRemindAndFiresItsEvents) {
  openForm();
  startNew(form->btn_outside, "Besuch vor Ort");
  form->trm_datum->setDate(kToday.addDays(1));
  form->trm_ap2->setCurrentIndex(form->trm_ap2->findData(person));
  form->trm_note->setPlainText(QStringLiteral("Muster mitbringen"));
  ASSERT_TRUE(form->btn_napClick());
  EXPECT_EQ(said, QStringList{QStringLiteral("Write:Du wirst am Dienstag, den 11. Juni an Besuch vor Ort erinnert.")});
  EXPECT_TRUE(events.contains(QStringLiteral("Termin.OnBeforeNew")));
  EXPECT_TRUE(events.contains(QStringLiteral("Termin.OnNew")));
  // The outside kind has a fixed time: the next half hour after 14:00.
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRESS_IDV || '|' || AP || '|' || INHABER || '|' || CREATOR || '|' || "
                                  "VISITED || '|' || ART || '|' || USETIME || '|' || DATUM || '|' || UHRZEIT || '|' "
                                  "|| ENDDATE || '|' || ENDTIME || '|' || BESCHREIBUNG from TERMIN")),
            QStringList{QStringLiteral("%1|%2|%3|%3|1|3|0|2030-06-11|14:30:00.0000|2030-06-11|15:00:00.0000|Muster "
                                       "mitbringen")
                            .arg(address)
                            .arg(person)
                            .arg(currentUser())});
  ASSERT_EQ(form->trm_grid->topLevelItemCount(), 1);
  const QTreeWidgetItem* row = form->trm_grid->topLevelItem(0);
  EXPECT_EQ(row->text(Tfrm_termin::ColTime), QStringLiteral("14:30"));
  EXPECT_EQ(row->text(Tfrm_termin::ColPerson), QStringLiteral("Eva Muster"));
  ASSERT_EQ(row->childCount(), 1);
  EXPECT_EQ(row->child(0)->text(0), QStringLiteral("Muster mitbringen"));
}

// At 23:45 the next half hour is 0:00 of the following day, so the date must move with the time or
// the appointment would lie almost a day in the past. The phone button gives kind 2 while no time
// is set, which turns into kind 0 once there is one.
TEST_F(AppointmentForm, SwitchingTheTimeOnAtQuarterToMidnightMovesTheAppointmentToTomorrow) {
  clock = QDateTime(kToday, QTime(23, 45));
  openForm();
  startNew(form->btn_phone);
  EXPECT_EQ(form->chosenKind(), 2);
  form->chk_usetime->click();
  EXPECT_EQ(form->trm_time->time(), QTime(0, 0));
  EXPECT_EQ(form->trm_datum->date(), kToday.addDays(1));
  EXPECT_EQ(form->chosenKind(), 0);
  EXPECT_TRUE(events.contains(QStringLiteral("Termin.OnTypChange")));
  ASSERT_TRUE(form->btn_napClick());
  EXPECT_EQ(rowsOf(QStringLiteral("select DATUM || '|' || UHRZEIT || '|' || ART from TERMIN")),
            QStringList{QStringLiteral("2030-06-11|00:00:00.0000|0")});

  // Off again: a to-do without time, the phone kind without time.
  form->SpeedButton16Click();
  form->chk_usetime->click();
  EXPECT_FALSE(form->trm_time->isEnabled());
  EXPECT_EQ(form->chosenKind(), 2);
}

// Both rows start with the opposite of the value expected at the end: mine goes from 1 to 0 when
// its owner saves it unchanged, given from 0 to 1 when it gets a new owner. A save that left
// VISITED alone would fail both checks.
TEST_F(AppointmentForm, GivingAnAppointmentToAnotherUserMarksItUnseenAndSavingUnchangedMarksItSeen) {
  const int other = secondUser();
  const int mine = appointment("Angebot", currentUser(), 1);
  const int given = appointment("Rückruf", currentUser(), 0);
  openForm();
  for (int id : {mine, given}) {
    ASSERT_TRUE(form->selectAppointment(id));
    form->SpeedButton16Click();
    ASSERT_EQ(form->currentPage(), Tfrm_termin::EditPage);
    EXPECT_TRUE(form->lbl_changed->text().startsWith(QStringLiteral("Geändert von Anna Admin am ")))
        << form->lbl_changed->text().toStdString();
    if (id == given) form->trm_worker->setCurrentIndex(form->trm_worker->findData(other));
    ASSERT_TRUE(form->btn_napClick());
  }
  EXPECT_EQ(intOf(QStringLiteral("select VISITED from TERMIN where TERMIN_UD = %1").arg(mine)), 0);
  EXPECT_EQ(rowsOf(QStringLiteral("select VISITED || '|' || INHABER from TERMIN where TERMIN_UD = %1").arg(given)),
            QStringList{QStringLiteral("1|%1").arg(other)});
}

// Index -1 takes the owner selection away. Unlike the checks that show a bubble, this one reports
// through a message box, and the edit stays open so that an owner can still be picked.
TEST_F(AppointmentForm, AnAppointmentWithoutOwnerIsNotSavedAndTheUserIsTold) {
  openForm();
  startNew(form->btn_task);
  form->trm_worker->setCurrentIndex(-1);
  {
    ScriptedMessages messages;
    messages.expect(ui::mrOk, QStringLiteral("keinen Mitarbeiter"));
    EXPECT_FALSE(form->btn_napClick());
  }
  EXPECT_EQ(appointments(), 0);
  EXPECT_EQ(form->currentPage(), Tfrm_termin::EditPage);
  EXPECT_TRUE(form->editing());
}

// The two foreign rows are inserted after new_terminClick() but before the save. A key taken when
// the edit starts would be lower than theirs or clash with them, so a key above second shows that
// it is drawn at the save. currentTerminId() must then return that same key.
TEST_F(AppointmentForm, TheKeyOfANewAppointmentComesFromTheDatabaseWhileAnotherUserInsertsToo) {
  openForm();
  startNew(form->btn_task, "Mein Termin");
  // Another user saves two appointments while this one is still being typed.
  const int first = appointment("Fremd 1", currentUser());
  const int second = appointment("Fremd 2", currentUser());
  ASSERT_TRUE(form->btn_napClick());
  const int mine = intOf(QStringLiteral("select TERMIN_UD from TERMIN where BETREFF = 'Mein Termin'"));
  EXPECT_GT(mine, second);
  EXPECT_NE(mine, first);
  EXPECT_EQ(form->currentTerminId(), mine);
  EXPECT_EQ(appointments(), 3);
}

// The option is set before the form is built, because the button's caption is compared right
// afterwards. With the option off the button deletes without writing a contact. After No the row
// stays selected, so the second click asks about the same appointment.
TEST_F(AppointmentForm, DeletingAsksWithTheSubjectAndOnlyYesDeletes) {
  options.AppProtocol = false;
  const int id = appointment("Angebot schreiben", currentUser());
  openForm();
  EXPECT_EQ(form->SpeedButton2->text(), QStringLiteral("Löschen"));
  ASSERT_TRUE(form->selectAppointment(id));
  ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("Möchten Sie den Termin \"Angebot schreiben\" wirklich löschen?"));
  form->SpeedButton2Click();
  EXPECT_EQ(appointments(), 1);
  messages.expect(ui::mrYes, QStringLiteral("\"Angebot schreiben\""));
  form->SpeedButton2Click();
  EXPECT_EQ(appointments(), 0);
  EXPECT_EQ(form->trm_grid->topLevelItemCount(), 0);
  EXPECT_FALSE(form->SpeedButton2->isEnabled());
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from KONTAKT")), 0);
}

// With the option on, the same button has another caption and asks another question. On Yes the
// appointment's subject becomes GRUND of a new contact at the same address, and the appointment
// row goes.
TEST_F(AppointmentForm, WithTheProtocolOptionDoneWritesAContactBeforeTheAppointmentGoes) {
  options.AppProtocol = true;
  const int id = appointment("Angebot schreiben", currentUser());
  openForm();
  EXPECT_EQ(form->SpeedButton2->text(), QStringLiteral("Erledigt"));
  ASSERT_TRUE(form->selectAppointment(id));
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Wurde dieser Termin erledigt?"));
  form->SpeedButton2Click();
  EXPECT_EQ(appointments(), 0);
  EXPECT_EQ(rowsOf(QStringLiteral("select GRUND || '|' || ERGEBNIS || '|' || ADRESS_ID from KONTAKT")),
            QStringList{QStringLiteral("Angebot schreiben|Erledigt|%1").arg(address)});
  EXPECT_TRUE(events.contains(QStringLiteral("Termin.OnDelete")));
}

// The calendar function's return value decides the message: 0 reports success, -1 a missing
// Outlook. Without a time the form asks first, and No stops it before the function is called.
// Clicking the outside kind gives the appointment a time, so the last copy runs without that
// question.
TEST_F(AppointmentForm, TheCalendarCopyTellsTheOutcomeAndAsksFirstWithoutATime) {
  openForm();
  QStringList copied;
  int answer = 0;
  // The form built above copies through its context; a second one records.
  AppointmentFormContext c;
  c.data = &data();
  c.session = &session();
  c.options = &options;
  c.management = management.get();
  c.now = [this] { return clock; };
  // The end time comes before the start time in this parameter list. answer is captured by
  // reference, so the test can change the outcome between two clicks.
  c.exportToCalendar = [&](const QString& subject, bool allDay, const QString&, const QString& location,
                           const QTime& endTime, const QDate&, const QTime& startTime, const QDate& startDate) {
    copied << subject + u'|' + QString::number(allDay) + u'|' + location + u'|' + startDate.toString(Qt::ISODate) +
                  u'|' + startTime.toString() + u'|' + endTime.toString();
    return answer;
  };
  // The first form is destroyed only after this one is built. Both share the management object
  // made by openForm(), which is why that call is needed here.
  form = std::make_unique<Tfrm_termin>(c);
  form->FillWorkerList();
  startNew(form->btn_task, "Unterlagen senden");
  ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("keine Uhrzeit festgelegt"));
  form->Button1Click();
  EXPECT_TRUE(copied.isEmpty());
  messages.expect(ui::mrYes, QStringLiteral("keine Uhrzeit festgelegt"))
      .expect(ui::mrOk, QStringLiteral("Termin wurde erfolgreich übertragen."));
  form->Button1Click();
  // Without a time the entry is still not marked as all-day (0), and start and end both arrive as
  // 00:00:00.
  EXPECT_EQ(copied, QStringList{QStringLiteral("Unterlagen senden|0|Termin GmbH|2030-06-10|00:00:00|00:00:00")});
  answer = -1;
  form->btn_outside->click();
  messages.expect(ui::mrOk, QStringLiteral("Microsoft(R) Outlook ist nicht installiert."));
  form->Button1Click();
  EXPECT_EQ(copied.size(), 2);
}

// Declining makes close() return false and leaves the edit running. After Yes the edit is dropped
// without storing a row, and the closing form fires OnEnd.
TEST_F(AppointmentForm, ClosingWhileEditingAsksAndDecliningKeepsTheFormOpen) {
  openForm();
  form->show();
  startNew(form->btn_task);
  ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("Änderungen zurücksetzen?"));
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->editing());
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->editing());
  EXPECT_EQ(appointments(), 0);
  EXPECT_TRUE(events.contains(QStringLiteral("Termin.OnEnd")));
}

// Declining the second question keeps both old rows but still starts the new appointment, so the
// first round has to be reverted. After two Yes answers the old rows go at once, and the count is
// 0 because the new appointment is open but not yet stored.
TEST_F(AppointmentForm, WithTheOptionANewAppointmentOffersToDeleteTheOldOnesAfterASecondYes) {
  options.delengs = true;
  appointment("Alt 1", currentUser());
  appointment("Alt 2", currentUser());
  openForm();
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Möchten Sie die noch bestehenden Termine löschen ?"))
        .expect(ui::mrNo, QStringLiteral("Sind Sie sicher?"));
    form->new_terminClick();
    EXPECT_EQ(appointments(), 2);
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    ASSERT_TRUE(form->RevertEdit());
  }
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Möchten Sie die noch bestehenden Termine löschen ?"))
      .expect(ui::mrYes, QStringLiteral("Sind Sie sicher?"));
  form->new_terminClick();
  EXPECT_EQ(appointments(), 0);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from KONTAKT")), 0) << "no contacts for the deleted ones";
  EXPECT_EQ(form->currentPage(), Tfrm_termin::EditPage);
}

// The rights list holds an edit entry but none for deleting. A list with a row would otherwise
// enable the delete button, so the withheld mark has to win over that, and the reload checks that
// it lasts.
TEST_F(AppointmentForm, AControlWithheldByTheRightsStaysDisabledWhenTheListHasRows) {
  appointment("Angebot", currentUser());
  database::TvmCommonUserRights rights;
  rights.Rights = {QStringLiteral("#003#ENGADD"), QStringLiteral("#003#ENGEDIT"),
                   QStringLiteral("#003#ENGPRINTDETAIL")};
  AppointmentFormContext c = makeContext();
  c.rights = &rights;
  form = std::make_unique<Tfrm_termin>(c);
  // The constructor already loads the list, so the first checks need no LoadAppointments().
  ASSERT_EQ(form->trm_grid->topLevelItemCount(), 1);
  EXPECT_TRUE(form->SpeedButton16->isEnabled());
  EXPECT_TRUE(database::isWithheld(form->SpeedButton2));
  EXPECT_FALSE(form->SpeedButton2->isEnabled()) << "no right to delete";
  form->LoadAppointments();
  EXPECT_FALSE(form->SpeedButton2->isEnabled()) << "a reload does not enable it again";
  EXPECT_FALSE(form->btn_print->isEnabled()) << "the details report waits for the printed reports";
}

// Runs the real opener twice with a context source in place of the main window. The QPointer
// watches the form kept by the first call and turns null by itself when the second call deletes
// it. That happens before the source is asked for another context, as makeContext() requires.
TEST_F(AppointmentForm, TheOpenerPreselectsThePersonOfANewAppointmentAndReleasesTheKeptFormNextTime) {
  setAppointmentFormContextSource([this] { return makeContext(); });
  int changed = 0;
  setAppointmentsChangedHandler([&changed] { ++changed; });
  bool saved = false;
  // Registered before the call, since ShowAppointments() does not return until its form is closed;
  // the callback therefore has to close the form itself.
  core::testing::whenModal<Tfrm_termin>([&saved](Tfrm_termin& shown) {
    shown.btn_task->click();
    shown.trm_betreff->setText(QStringLiteral("Rückruf"));
    saved = shown.btn_napClick();
    shown.close();
  });
  ShowAppointments(true, false, true, person);
  ASSERT_TRUE(saved);
  EXPECT_EQ(intOf(QStringLiteral("select AP from TERMIN")), person);
  EXPECT_EQ(changed, 1) << "the main window's list is told once the form closed";
  const QPointer<Tfrm_termin> kept = leftOverAppointmentForm();
  ASSERT_FALSE(kept.isNull()) << "a form of the New mode is kept";
  EXPECT_TRUE(kept->btn_cancel->isEnabled());

  // Starts as true so that only reading the disabled button can make it false. listed becomes 1
  // through the row saved in the first call.
  bool cancelEnabled = true;
  int listed = 0;
  core::testing::whenModal<Tfrm_termin>([&](Tfrm_termin& shown) {
    cancelEnabled = shown.btn_cancel->isEnabled();
    listed = shown.trm_grid->topLevelItemCount();
    shown.close();
  });
  ShowAppointments(false, false, false, -1);
  EXPECT_TRUE(kept.isNull()) << "the next call releases the kept form";
  EXPECT_EQ(leftOverAppointmentForm(), nullptr);
  EXPECT_FALSE(cancelEnabled);
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(changed, 2);
}

}  // namespace
}  // namespace velmora::contacts
