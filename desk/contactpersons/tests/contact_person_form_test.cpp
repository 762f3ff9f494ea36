// The contact-person form over a real tenant: a new person's priority and
// phone-index entries, the required surname, the birthday appointment, and
// the form behind EditContactPerson.

#include "core/forms/tests/modal_helper.h"
#include "core/services/velm_services.h"
#include "database/datamodule/anniversary.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/session/concurrent_change.h"
#include "desk/contactpersons/birthday_reminder.h"
#include "desk/contactpersons/contact_person_commands.h"
#include "desk/contactpersons/contact_person_editor_form.h"
#include "desk/contactpersons/frm_ansprechpartner.h"
#include "desk/sidepages/contact_person_editor.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/testing/fake_telephony_addon.h"
#include "platform/dataset/widgets/db_date_edit.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>

#include <stdexcept>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;

// Gives the tests a form over the fixture's database with birthday appointments switched on.
// Input-check bubbles are collected in a list instead of being shown, so a test can compare them
// as text.
class ContactPersonForm : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    options().AddBirthday = true;
  }
  void TearDown() override {
    // The editor is set through a free function and may hold a lambda that captures a test's
    // locals by reference, so it is emptied after each test, while the fixture is still up.
    setContactPersonEditor({});
    DataModuleFixture::TearDown();
  }
  core::TvelmOptions& options() { return subSystem().InternalOptions(); }

  std::unique_ptr<Tfrm_Ansprechpartner> openForm() {
    auto form = std::make_unique<Tfrm_Ansprechpartner>(data(), session(), options());
    // Each bubble is kept as "control|title", for example "nachname|Nachname eingeben."; the
    // longer text is dropped. Without a control the part before the bar is empty.
    form->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    return form;
  }
  // Replaces the whole content, because the insert overwrites the selection; an empty text
  // therefore empties the field.
  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }
  // A new person of the current address typed into the form and saved.
  void addPerson(const QString& nachname, const QString& durchwahl) {
    // Each person gets a fresh form, since a form is made for one showing. The buttons work
    // without the form being shown, so no modal loop is needed here.
    auto form = openForm();
    form->BeginNew();
    type(form->nachname, nachname);
    type(form->ap_tel, durchwahl);
    form->btn_save->click();
    EXPECT_TRUE(form->saved());
  }
  // The birthday appointments as "AP|date|subject".
  QStringList birthdayAppointments() const {
    return rowsOf(QStringLiteral("select AP, DATUM, BETREFF from TERMIN where ART = 6 order by DATUM"));
  }

  QStringList bubbles;
};

// The offscreen picture of the form for the README, when asked for.
void keepScreenshot(QWidget& form) {
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) form.grab().save(QDir(folder).filePath(QStringLiteral("contact-person-form.png")));
}

TEST_F(ContactPersonForm, NewPersonsGetTheirPriorityAndTheirNumberInThePhoneIndex) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"), QStringLiteral("089 1234"));
  addPerson(QStringLiteral("Erste"), QStringLiteral("089 1234-11"));
  addPerson(QStringLiteral("Zweite"), QStringLiteral("089 1234-12"));
  addPerson(QStringLiteral("Dritte"), QString());
  // Ordered by AP_ID, the rows come in the order of saving: the first two persons get 1 and 2, and
  // the third, saved without a number, gets N.
  EXPECT_EQ(rowsOf(QStringLiteral("select NACHNAME, PRIOR from AP where ADRESS_ID = %1 order by AP_ID").arg(adressId)),
            (QStringList{QStringLiteral("Erste|1"), QStringLiteral("Zweite|2"), QStringLiteral("Dritte|N")}));
  // A caller on a person's direct line is recognised.
  const QStringList persons =
      rowsOf(QStringLiteral("select AP_ID from AP where ADRESS_ID = %1 order by AP_ID").arg(adressId));
  // The index holds the number with digits only, so "089 1234-11" is found as 089123411. LINK1_ID
  // is the person and LINK2_ID the address; persons[0] is "Erste" because both queries sort by
  // AP_ID.
  EXPECT_EQ(rowsOf(QStringLiteral("select LINK1_ID, LINK2_ID from OBJLINKZ where OBJZID = 3 and WERT = '089123411'")),
            QStringList{persons[0] + u'|' + QString::number(adressId)});
  // Two entries for three persons: the empty number of "Dritte" makes none.
  EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from OBJLINKZ where OBJZID = 3")), QStringList{QStringLiteral("2")});
}

// Covers both ways out of an incomplete input: saving is refused and leaves the form open with AP
// still in edit state, then cancelling asks and discards. The table has to be empty after each
// step.
TEST_F(ContactPersonForm, WithoutASurnameTheBubblePointsAtItAndNothingIsSaved) {
  newAddress(QStringLiteral("Muster GmbH"));
  auto form = openForm();
  form->show();
  form->BeginNew();
  type(form->vorname, QStringLiteral("Paula"));
  form->btn_save->click();
  EXPECT_EQ(bubbles, QStringList{QStringLiteral("nachname|Nachname eingeben.")});
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isEditing()) << "the input stays";
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP")), 0);

  ui::testing::ScriptedMessages messages;
  // The answer is set up before the click, because the question comes up while the click is being
  // handled. Yes discards the input and closes the form with Rejected.
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  form->btn_cancel->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP")), 0);
}

TEST_F(ContactPersonForm, AnotherUsersChangeEndsTheEditWithTheSharedMessage) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"));
  const int apId = newContactPerson(adressId, QStringLiteral("Paula"), QStringLiteral("1"));
  ASSERT_TRUE(data().AP_SetId(apId));
  auto form = openForm();
  form->show();
  form->BeginEdit();
  type(form->nachname, QStringLiteral("Meins"));
  // The other user's update has to fall between BeginEdit and the save: the form then posts from a
  // row that has changed underneath it.
  execAsOtherUser(QStringLiteral("update AP set NACHNAME = 'Kollege' where AP_ID = %1").arg(apId));

  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, database::concurrentChangeMessage());
  form->btn_save->click();
  EXPECT_FALSE(form->isVisible());
  // The form closes with Accepted although nothing was posted, so the result alone does not tell
  // whether the person was saved; saved() does. The typed "Meins" is lost and the colleague's name
  // stays.
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_FALSE(form->saved());
  EXPECT_FALSE(form->isEditing());
  EXPECT_EQ(rowsOf(QStringLiteral("select NACHNAME from AP")), QStringList{QStringLiteral("Kollege")});
}

TEST_F(ContactPersonForm, PartnerEventsFrameTheFormAndAFailingScriptStopsNothing) {
  newAddress(QStringLiteral("Muster GmbH"));
  QStringList fired;
  auto form = openForm();
  form->scriptEvent = [&fired](const QString& event) {
    // Recorded before the throw, so that OnUpdate appears in the list as well.
    fired << event;
    if (event == QLatin1String("OnUpdate")) throw std::runtime_error("Skriptfehler");
    return event != QLatin1String("OnInit");
  };
  form->connectScripts();
  form->BeginNew();
  type(form->nachname, QStringLiteral("Muster"));
  form->btn_save->click();
  EXPECT_EQ(fired, (QStringList{QStringLiteral("OnLoad"), QStringLiteral("OnInit"), QStringLiteral("OnUpdate"),
                                QStringLiteral("OnEnd")}));
  EXPECT_TRUE(form->saved());
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP")), 1);
}

// Saves the same person three times: with the birthday used, used again, and unused. The
// appointment has to appear once, stay single, and then go away.
TEST_F(ContactPersonForm, TheBirthdayGivesOneAppointmentOnTheNextAnniversary) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"));
  const int apId = newContactPerson(adressId, QStringLiteral("Paula"));
  const QDate born(1980, 3, 14);
  // The expected date depends on the day the test runs, so it is computed with the same helper
  // instead of being written down. The age follows from it: an anniversary on 2027-03-14 gives
  // 2027 - 1980 = 47.
  const QDate next = database::nextAnniversary(false, born, QDate::currentDate());
  QStringList said;
  data().hooks.assistantSays = [&](const QString& gesture, const QString& text) { said << gesture + u'|' + text; };
  // A failed ASSERT in here leaves only the lambda, not the test. Each call makes AP_SetId find
  // the person again and opens a new form, as one form serves one showing.
  auto saveWithBirthday = [&](bool used) {
    ASSERT_TRUE(data().AP_SetId(apId));
    auto form = openForm();
    form->BeginEdit();
    form->chkusebith->setChecked(used);
    form->birthday->setDate(born);
    form->btn_save->click();
    ASSERT_TRUE(form->saved());
  };

  saveWithBirthday(true);
  const QString expected = QStringLiteral("%1|%2|Paula Muster feiert heute ihren/seinen %3.Geburtstag!")
                               .arg(apId)
                               .arg(next.toString(Qt::ISODate))
                               .arg(next.year() - 1980);
  EXPECT_EQ(birthdayAppointments(), QStringList{expected});
  // Compared after the first save only; later saves may add to the list without being checked.
  EXPECT_EQ(
      said,
      QStringList{
          QStringLiteral("Blink|Erinnere am %1 an den Geburtstag.").arg(next.toString(QStringLiteral("dd.MM.yyyy")))});
  EXPECT_EQ(rowsOf(QStringLiteral("select USEGEBURTSTAG from AP")), QStringList{QStringLiteral("0")});

  saveWithBirthday(true);
  EXPECT_EQ(birthdayAppointments(), QStringList{expected}) << "saving again makes no second one";

  // Unchecking removes the appointment made earlier and stores USEGEBURTSTAG as 1, the opposite of
  // what the column's name suggests.
  saveWithBirthday(false);
  EXPECT_TRUE(birthdayAppointments().isEmpty());
  EXPECT_EQ(rowsOf(QStringLiteral("select USEGEBURTSTAG from AP")), QStringList{QStringLiteral("1")});
}

// Calls the reminder function directly, because it takes the current day as an argument and the
// form does not. With today 2026-06-01 and a birth on 1990-06-01, the anniversary that falls on
// today is skipped: the date becomes 2027-06-01 and the age 2027 - 1990 = 37.
TEST_F(ContactPersonForm, ABirthdayOnTodayIsRememberedNextYear) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"));
  const QDate today(2026, 6, 1);
  BirthdayPerson person;
  person.adressId = adressId;
  person.apId = newContactPerson(adressId, QStringLiteral("Paula"));
  person.vorname = QStringLiteral("Paula");
  person.nachname = QStringLiteral("Muster");
  person.useBirthday = true;
  person.birthday = QDate(1990, 6, 1);
  updateBirthdayReminder(data(), person, today);
  EXPECT_EQ(rowsOf(QStringLiteral("select DATUM, BETREFF from TERMIN where ART = 6")),
            QStringList{QStringLiteral("2027-06-01|Paula Muster feiert heute ihren/seinen 37.Geburtstag!")});
}

TEST_F(ContactPersonForm, EditContactPersonOpensTheRegisteredFormOnTheCurrentPerson) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"));
  const int apId = newContactPerson(adressId, QStringLiteral("Paula"), QStringLiteral("2"));
  // Fills the columns straight in the database, before AP_SetId makes the person current, so that
  // the form starts from these values.
  execAsOtherUser(
      QStringLiteral("update AP set TITEL = 'Dr.', POSI = 'Einkaufsleiterin', APABTEILUNG = 'Einkauf', "
                     "DURCHWAHL = '089 1234-17', APTELEFAX = '089 1234-99', APHANDY = '0170 555', "
                     "APEMAIL = 'p.muster@muster.de', ZUERREICHEN = 'vormittags', USEGEBURTSTAG = 0, "
                     "GEBURTSTAG = '1980-03-14'"));
  registerContactPersonForm({}, options());
  ASSERT_TRUE(hasContactPersonEditor());

  ASSERT_TRUE(data().AP_SetId(apId));
  QString shownPrior;
  bool shownBirthday = false;
  // Has to be set up before EditContactPerson, which blocks until the form closes. What the form
  // shows is copied into locals, because it is checked only after the form has ended.
  core::testing::whenModal<Tfrm_Ansprechpartner>([&](Tfrm_Ansprechpartner& form) {
    shownPrior = form.ap_prior->currentText();
    shownBirthday = form.chkusebith->isChecked() && form.birthday->isEnabled();
    form.ap_anrede->setCurrentIndex(1);
    // Setting the index from code does not emit activated, the signal of a user's choice, so the
    // slot is called directly. The index 1 ends up as GESCHLECHT 1 below.
    form.ap_anredeChange();
    type(form.nachname, QStringLiteral("Muster-Berg"));
    keepScreenshot(form);
    form.btn_save->click();
  });
  EXPECT_TRUE(EditContactPerson(true));
  EXPECT_EQ(shownPrior, QStringLiteral("2."));
  EXPECT_TRUE(shownBirthday) << "USEGEBURTSTAG 0 shows the birthday as used";
  EXPECT_EQ(rowsOf(QStringLiteral("select NACHNAME, GESCHLECHT, PRIOR from AP")),
            QStringList{QStringLiteral("Muster-Berg|1|2")});
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from TERMIN where ART = 6")), 1) << "the used birthday is remembered";
  // SQL_AP is a different dataset from the one the form edits, so finding the new surname there
  // shows that the list took up the change.
  EXPECT_TRUE(data().SQL_AP->Locate(QStringLiteral("NACHNAME"), QStringLiteral("Muster-Berg")))
      << "the address's list shows the change";
}

// With the telephony service enabled the form's call buttons dial the
// person's extension and mobile for the current address.
TEST_F(ContactPersonForm, TheCallButtonsDialThroughTheTelephonyService) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"));
  const int apId = newContactPerson(adressId, QStringLiteral("Paula"), QStringLiteral("1"));
  execAsOtherUser(QStringLiteral("update AP set DURCHWAHL = '089 1234-17', APHANDY = '0170 555'"));
  // Replaces the telephony service's surroundings with the fixture's data and a telephony that
  // reports itself ready. The factory has to be registered before CreateStandardServices runs.
  core::registerServiceFactory(QStringLiteral("TAO"), [this] {
    TTapiServices::Context context;
    context.transaction = [this] { return session().IBOTransaction(); };
    context.telephonyReady = [] { return true; };
    context.currentAdressId = [this] { return data().CurrentAdressId(); };
    context.priorityContactPerson = [this](int id) { return data().GetApIdByPrior(id, QLatin1Char('1')); };
    return std::make_unique<TTapiServices>(context);
  });
  core::CreateStandardServices();
  testing::FakeTelephonyAddon addon;
  testing::ScopedTelephonyAddon registered(addon);
  // The factory captures this fixture and must not outlive the test. The guard is declared after
  // the add-on's registration and so runs before it ends: the services are freed while the fake
  // add-on is still registered.
  const auto cleanUp = qScopeGuard([] {
    core::FreeStandardServices();
    core::registerServiceFactory(QStringLiteral("TAO"), {});
  });
  registerContactPersonForm({}, options());
  ASSERT_TRUE(data().AP_SetId(apId));
  // Both start with the value that fails the checks below, so the test cannot pass if the form
  // never opens.
  bool callable = false, emptiedCallable = true;
  core::testing::whenModal<Tfrm_Ansprechpartner>([&](Tfrm_Ansprechpartner& form) {
    callable = form.btn_call_tel->isEnabled() && form.btn_call_handy->isEnabled();
    form.btn_call_tel->click();
    form.btn_call_handy->click();
    // An emptied number field has nothing to call.
    form.ap_handy->clear();
    emptiedCallable = form.btn_call_handy->isEnabled();
    // Closes the form; otherwise its modal loop would keep EditContactPerson from returning.
    form.btn_save->click();
  });
  EditContactPerson(true);
  EXPECT_TRUE(callable);
  EXPECT_FALSE(emptiedCallable);
  // The numbers reach the add-on as they stand in the fields, with blanks and hyphen, unlike the
  // digits-only form in the phone index.
  EXPECT_EQ(addon.calls, (QStringList{QStringLiteral("MakeCall 089 1234-17"), QStringLiteral("MakeCall 0170 555")}));
  // Despite its name, AdrID is compared with the person's AP_ID. Paula is found through
  // GetApIdByPrior because she was created with priority 1.
  EXPECT_EQ(addon.call.NextPerson.AdrID, apId) << "the call names the address's priority contact person";
}

// The window's commands: editing opens the form on the list's current
// person; without persons the question offers a new one, and a new one
// reads the list again.
TEST_F(ContactPersonForm, TheWindowsCommandsOpenTheFormOnTheListsPerson) {
  std::vector<std::pair<bool, int>> opened;
  // Stands in for the form and notes how it was opened. For an existing person it reads AP, not
  // the list, so the test sees whether the command moved AP to the list's person; -1 marks a new
  // one.
  setContactPersonEditor([&](bool existing) {
    opened.emplace_back(existing, existing ? data().AP->fieldByName(QStringLiteral("AP_ID")).value().toInt() : -1);
    if (!existing)
      execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, NACHNAME, PRIOR) values (%1, 'Neu', '1')")
                          .arg(data().CurrentAdressId()));
    return true;
  });
  const int empty = newAddress(QStringLiteral("Leer GmbH"));
  ASSERT_TRUE(data().GotoAdresse(empty));
  data().DoSQL_AP(empty, QStringLiteral("PRIOR"));
  {
    ui::testing::ScriptedMessages boxes;
    boxes.expect(ui::mrYes, QStringLiteral("Es ist noch kein Ansprechpartner angelegt. Möchten Sie jetzt einen "
                                           "Ansprechpartner anlegen?"));
    EditContactPersonCommand(data());
  }
  EXPECT_EQ(opened, (std::vector<std::pair<bool, int>>{{false, -1}}));
  EXPECT_EQ(data().SQL_AP->RecordCount(), 1) << "the new person is in the list";

  const int firm = newAddress(QStringLiteral("Muster GmbH"));
  const int paula = newContactPerson(firm, QStringLiteral("Paula"), QStringLiteral("1"));
  ASSERT_TRUE(data().GotoAdresse(firm));
  data().DoSQL_AP(firm, QStringLiteral("PRIOR"));
  // Drops the first part's entry. This address already has a person, so the edit command opens her
  // directly, without the question.
  opened.clear();
  EditContactPersonCommand(data());
  NewContactPersonCommand(data());
  EXPECT_EQ(opened, (std::vector<std::pair<bool, int>>{{true, paula}, {false, -1}}));
}

}  // namespace
}  // namespace velmora::desk
