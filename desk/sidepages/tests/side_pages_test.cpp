// The side pages of the main window over a real tenant, with the window, the
// address card and the data-field part: the contact persons with their
// delete, the data-field values and the phone campaign, their buttons and
// popups, and the order of the pages.

#include "desk/sidepages/side_pages.h"

#include "core/services/velm_services.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datamodule/data_module.h"
#include "database/session/tests/session_fixture.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafielddesk/data_field_desk.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/sidepages/campaign_page.h"
#include "desk/sidepages/contact_person_editor.h"
#include "desk/sidepages/contact_person_page.h"
#include "desk/sidepages/data_field_page.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/telephony_window.h"
#include "desk/telephony/testing/fake_telephony_addon.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace velmora::desk {
namespace {

using ui::testing::ScriptedMessages;

// waits() compares tooltips with this text, so it has to stay equal to what
// setNotYetAvailableNotice puts on a command.
constexpr const char* kNotice = "In dieser Version noch nicht verfügbar.";

// Gives each test one firm, the window with its card and the attached side pages. Test rows are
// mostly written through execAsOtherUser and results are read back with committedRows, so a test
// can compare what was committed with what the window's datasets and buttons show.
class SidePagesTest : public database::testing::SessionFixture {
 protected:
  // The order follows the dependencies: the login comes before the datasets, the window and the
  // datasets before the card, and the card is attached before the pages are built. The data-field
  // desk comes just before attachSidePages because its sql() is passed in.
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP, ADRART) values ('Firma', 0, 'Kunde')"));
    firm = intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"));
    data = std::make_unique<database::TDATA>(session(), subSystem());
    data->ActivateDatasets(true);
    procedures = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    // With administrator rights the window's rights do not hold a command back, so a disabled
    // command points to the page's own rule or to a missing part.
    fakeSession.rights.Admin = true;
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(*data, session(), subSystem().InternalOptions());
    card->attachTo(*window);
    window->resize(1280, 900);
    window->show();
    fields = new TDataFieldDesk(*window, *card, *data, session(), &fakeSession.rights, QStringLiteral("DE_DE"));
    pages = attachSidePages(*window, *card, *data, session(), fields->sql());
  }
  // Runs SetUp backwards: the card goes before the window, both go before the datasets they show,
  // and the session they all work in is closed last. The side pages belong to the window and go
  // with it, so the raw pointers in pages are not deleted here.
  void TearDown() override {
    card.reset();
    window.reset();
    procedures.reset();
    data.reset();
    SessionFixture::TearDown();
  }

  // Reads from the tenant file and not through the window's datasets, so a change the page has not
  // committed does not show up here.
  QStringList rowsOf(const QString& sql) const { return db::testing::committedRows(tenantFile(), sql); }
  // An empty result gives 0, because value(0) then returns an empty string and toInt cannot
  // convert it.
  int intOf(const QString& sql) const { return rowsOf(sql).value(0).toInt(); }
  // Adds a contact person of the firm together with one appointment that refers to it, and returns
  // the new AP_ID. The id is read back as the highest one, which relies on ids that grow and on no
  // other insert in between. A page that is already loaded needs showFirm() to list the person.
  int person(const char* vorname) const {
    execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR) values (%1, '%2', 'Muster', "
                                   "'N')")
                        .arg(firm)
                        .arg(QLatin1String(vorname)));
    const int ap = intOf(QStringLiteral("select max(AP_ID) from AP"));
    execAsOtherUser(
        QStringLiteral("insert into TERMIN (ADRESS_IDV, AP, BETREFF) values (%1, %2, 'Besuch')").arg(firm).arg(ap));
    return ap;
  }
  // The card on the firm, its pages loaded.
  void showFirm() {
    // Moving the dataset is not enough for the tests: the card's handler is called directly so
    // that its pages are loaded when this returns.
    ASSERT_TRUE(data->GotoAdresse(firm));
    card->Ds_KdrDataChange();
  }
  // Looks a command up by component name, which covers buttons and menu entries alike. enabled()
  // and tip() use the result unchecked, so the name must exist in the window.
  QObject* command(const char* name) const { return window->component(QLatin1String(name)); }
  bool enabled(const char* name) const { return command(name)->property("enabled").toBool(); }
  QString tip(const char* name) const { return command(name)->property("toolTip").toString(); }
  // Whether the command says it waits for a later part.
  bool waits(const char* name) const { return !enabled(name) && tip(name) == QString::fromUtf8(kNotice); }

  testing::FakeSession fakeSession;
  std::unique_ptr<database::TDATA> data;
  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
  TDataFieldDesk* fields = nullptr;
  SidePages pages;
  int firm = -1;
};

// Neither the appointment page nor "Beziehungen" is among the tabs here, so this also covers the
// skipping of missing pages: the four remaining ones must close up to places 0 to 3.
TEST_F(SidePagesTest, ThePagesStandInTheirOrder) {
  QStringList captions;
  for (int i = 0; i < window->favinfo->count(); ++i) captions << window->favinfo->tabText(i);
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Ansprechpartner"), QStringLiteral("Volltextsuche"),
                                   QStringLiteral("Datenfelder"), QStringLiteral("Telefonaktion")}));
}

// Without rows nothing works on a person; with rows delete and the popup's
// entries do, while the commands of the contact-person form and of later
// parts wait with their notice.
TEST_F(SidePagesTest, ContactPersonCommandsFollowTheRowsAndTheWaitingParts) {
  showFirm();
  ContactPersonPage& page = *pages.contactPersons;
  // The firm has no contact person yet, so there is nothing to delete.
  EXPECT_FALSE(page.btn_ap_del->isEnabled());
  person("Anna");
  showFirm();
  EXPECT_TRUE(page.btn_ap_del->isEnabled());
  // A row is there now, but no contact-person form is registered, so these two stay disabled with
  // the notice instead of being merely disabled.
  for (const char* name : {"btn_ap_edit", "Button1"}) EXPECT_TRUE(waits(name)) << name;
  page.pop_AnsprechpartnerPopup();
  // Deleting needs no later part, so it is the one entry checked here that a row alone enables.
  EXPECT_TRUE(enabled("Lschen1"));
  for (const char* name : {"ndernAnzeigen1", "Prioritt1", "N110", "AlsAdressehinzufgen1", "Verschieben1",
                           "Nachrichtschreiben1", "EMailschreiben1"})
    EXPECT_TRUE(waits(name)) << name;

  {
    // The entry point without a form says so and edits nothing.
    ScriptedMessages boxes;
    boxes.expect(ui::mrOk, QString::fromUtf8(kNotice));
    EXPECT_FALSE(EditContactPerson(true));
  }

  // A registered form enables editing; the edit opens it on the row's person.
  std::vector<std::pair<bool, int>> opened;
  // The callback reads the id from AP, while the list on the page is SQL_AP. The recorded pair
  // therefore shows that the page has moved AP to the list's person before it opens the form.
  setContactPersonEditor([&](bool existing) {
    opened.emplace_back(existing, data->AP->fieldByName(QStringLiteral("AP_ID")).value().toInt());
    return true;
  });
  // The registration is global and the callback refers to locals of this test. The guard removes
  // it even when an ASSERT leaves the test early.
  const auto unregister = qScopeGuard([] { setContactPersonEditor(nullptr); });
  // Registering a form does not by itself touch the buttons in this test; the page's rule is run
  // again to pick it up.
  page.ds_apDataChange();
  ASSERT_TRUE(page.btn_ap_edit->isEnabled());
  // The notice has to go along with the disabled state, or a working button would still claim to
  // be unavailable.
  EXPECT_TRUE(page.btn_ap_edit->toolTip().isEmpty());
  const int anna = data->SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt();
  QTest::mouseClick(page.btn_ap_edit, Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::pair<bool, int>>{{true, anna}}));

  // The master data's operations enable the priority and "Als Adresse
  // hinzufügen"; each works on the current row.
  QString calls;
  // The first callback takes the priority letter, the second adds the person as an address. Both
  // append to one string, so the order of the calls is checked as well.
  setContactPersonOperations({[&](QChar priority) { calls += priority; }, [&] { calls += QLatin1Char('A'); }});
  const auto unregisterOperations = qScopeGuard([] { setContactPersonOperations({}); });
  // The popup handler works out the state of the entries, so it has to run again after each
  // registration.
  page.pop_AnsprechpartnerPopup();
  for (const char* name : {"Prioritt1", "N110", "N23", "keine1", "AlsAdressehinzufgen1"})
    EXPECT_TRUE(enabled(name)) << name;
  for (const char* name : {"N110", "N23", "keine1", "AlsAdressehinzufgen1"})
    qobject_cast<QAction*>(command(name))->trigger();
  // N110 passes '1', N23 passes '2' and keine1 passes 'N'; the 'A' comes from
  // AlsAdressehinzufgen1.
  EXPECT_EQ(calls, QStringLiteral("12NA"));

  // "Verschieben..." runs the window's registered command of that name.
  registerMainWindowCommand(QStringLiteral("Verschieben1"), [&](Tfrm_kdr1&) { calls += QLatin1Char('V'); });
  // This registry is global too, and the command in it writes to the local string, so it is
  // cleared before the string goes away.
  const auto unregisterMove = qScopeGuard([] { clearRegisteredMainWindowCommands(); });
  page.pop_AnsprechpartnerPopup();
  ASSERT_TRUE(enabled("Verschieben1"));
  qobject_cast<QAction*>(command("Verschieben1"))->trigger();
  EXPECT_EQ(calls, QStringLiteral("12NAV"));
}

// Priority order and name order disagree in these two rows: Zander has priority 1, Albers priority
// 2. By name or by position ("Einkauf" before "Leitung") Albers comes first, so the first row
// tells whether the sort changed.
TEST_F(SidePagesTest, TheSortBoxOrdersTheContactPersons) {
  for (const char* values : {"'Zander', '1', 'Leitung'", "'Albers', '2', 'Einkauf'"})
    execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, NACHNAME, PRIOR, POSI) values (%1, %2)")
                        .arg(firm)
                        .arg(QLatin1String(values)));
  showFirm();
  const auto firstName = [this] {
    // Goes to the first row explicitly, since a new sort may leave the current row elsewhere.
    data->SQL_AP->First();
    return data->SQL_AP->fieldByName(QStringLiteral("NACHNAME")).asString();
  };
  const struct {
    int index;
    const char* first;
  } cases[] = {{1, "Albers"}, {2, "Albers"}, {0, "Zander"}};
  // Index 0 comes last on purpose of the check: Zander must return to the top after two sorts that
  // put Albers there, which a box that ignores index 0 would not do.
  for (const auto& c : cases) {
    window->ap_sort->setCurrentIndex(c.index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    Q_EMIT window->ap_sort->activated(c.index);
    EXPECT_EQ(firstName(), QLatin1String(c.first)) << c.index;
  }
}

// Two persons with one appointment each are needed here: one to delete, and one to show that the
// delete stays within the chosen person. The same button is answered first with No and then with
// Yes.
TEST_F(SidePagesTest, DeletingAContactPersonRemovesItsAppointmentsAndListsTheRest) {
  const int anna = person("Anna");
  const int otto = person("Otto");
  showFirm();
  selectContactPerson(*window, anna);
  // The delete works on the current row, so a wrong selection would make the later checks
  // meaningless; the test stops here in that case.
  ASSERT_EQ(data->SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt(), anna);
  {
    ScriptedMessages boxes;
    boxes.expect(ui::mrNo, QStringLiteral("Möchten Sie den Ansprechpartner \" Anna Muster\""));
    pages.contactPersons->btn_ap_del->click();
  }
  EXPECT_EQ(rowsOf(QStringLiteral("select count(*) from AP")), QStringList{QStringLiteral("2")}) << "No keeps it";
  {
    ScriptedMessages boxes;
    boxes.expect(ui::mrYes, QStringLiteral("und all seine Termine wirklich löschen?"));
    pages.contactPersons->btn_ap_del->click();
  }
  EXPECT_EQ(rowsOf(QStringLiteral("select AP_ID from AP")), QStringList{QString::number(otto)});
  // Anna's appointment went with her, and Otto's is the one left.
  EXPECT_EQ(rowsOf(QStringLiteral("select AP from TERMIN")), QStringList{QString::number(otto)});
  data->SQL_AP->FetchAll();
  EXPECT_EQ(data->SQL_AP->RecordCount(), 1) << "the list shows the rest";
}

// The person went meanwhile at another workstation: after the question
// nothing is written (its appointment stays) and the list shows what is left.
TEST_F(SidePagesTest, APersonAnotherUserDeletedIsOnlyAsked) {
  // The person is loaded into the list first and deleted behind its back afterwards, so the button
  // still works on a row that no longer exists in the database.
  const int anna = person("Anna");
  showFirm();
  execAsOtherUser(QStringLiteral("delete from AP where AP_ID = %1").arg(anna));
  ScriptedMessages boxes;
  boxes.expect(ui::mrYes, QStringLiteral("wirklich löschen?"));
  pages.contactPersons->btn_ap_del->click();
  // One box means the question alone: no further message follows about the missing person.
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(rowsOf(QStringLiteral("select AP from TERMIN")), QStringList{QString::number(anna)});
  // The list was read again after the answer, and its empty state has reached the delete button
  // too.
  EXPECT_TRUE(data->SQL_AP->IsEmpty());
  EXPECT_FALSE(pages.contactPersons->btn_ap_del->isEnabled());
}

// Adds helpers that define fields and write values through the desk's own sql() object, the same
// one the data-field page was given.
class DataFieldPageTest : public SidePagesTest {
 protected:
  // Creates a text field in a group and returns its Tag, which is read after InsertField. The
  // delete test finds the same number as EIGENSCHAFT_ID in VADREIG.
  int define(const char* group, const char* caption) {
    database::TDatenfeld f;
    f.Caption = QString::fromUtf8(caption);
    f.Groupname = QString::fromUtf8(group);
    f.FieldTyp = database::TFieldTyp::ftText;
    fields->sql().InsertField(f);
    return f.Tag;
  }
  void value(int field, const char* text, const char* group) const {
    // RefID names the address that WriteValue writes for, so it is set before every write and does
    // not depend on an earlier call.
    fields->sql().RefID = firm;
    fields->sql().WriteValue(field, QString::fromUtf8(text), QString::fromUtf8(group));
  }
  QStringList values() const {
    return rowsOf(
        QStringLiteral("select EIGENSCHAFT_ID, WERT from VADREIG where ADRESS_ID = %1 order by WERT").arg(firm));
  }
  // The refresh is posted and not run at once; without processEvents the buttons would still show
  // the state before the change.
  void refreshed() {
    pages.dataFields->postRefresh();
    QCoreApplication::processEvents();
  }
};

// Two groups with three values let both deletes be told apart: removing the single value "24"
// leaves the two of "Technik", and removing the group of "rot" then takes "X1" along.
TEST_F(DataFieldPageTest, ButtonsFollowTheValuesAndDeleteOneOrTheGroup) {
  fields->sql().AddGroup("Technik");
  fields->sql().AddGroup("Vertrag");
  const int modell = define("Technik", "Modell");
  const int farbe = define("Technik", "Farbe");
  const int laufzeit = define("Vertrag", "Laufzeit");
  showFirm();
  window->favinfo->setCurrentWidget(pages.dataFields->TabSheet1);
  QCoreApplication::processEvents();
  DataFieldPage& page = *pages.dataFields;
  // Adding must work on an empty page, while editing and deleting need a value to work on.
  EXPECT_TRUE(page.btn_ki_add->isEnabled()) << "the first value needs it";
  for (QPushButton* button : {page.btn_ki_edit, page.btn_ki_del, page.btn_ki_delgrp})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

  value(modell, "X1", "Technik");
  value(farbe, "rot", "Technik");
  value(laufzeit, "24", "Vertrag");
  refreshed();
  ASSERT_EQ(values().size(), 3);
  for (QPushButton* button : {page.btn_ki_add, page.btn_ki_edit, page.btn_ki_del, page.btn_ki_delgrp})
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

  // One value: the current row ("24" of "Vertrag" once located).
  ASSERT_TRUE(data->VEIGENSCHAFT->Locate(QStringLiteral("WERT"), QStringLiteral("24")));
  {
    ScriptedMessages boxes;
    boxes.expect(ui::mrYes, QStringLiteral("Möchten Sie diese Information löschen?"));
    page.btn_ki_del->click();
  }
  // Each row is joined with '|'. "rot" is expected before "X1", so the database must not sort WERT
  // by plain character codes, where capitals come first.
  EXPECT_EQ(values(), (QStringList{QStringLiteral("%1|rot").arg(farbe), QStringLiteral("%1|X1").arg(modell)}));

  // The group of the current row, with its name in the question.
  ASSERT_TRUE(data->VEIGENSCHAFT->Locate(QStringLiteral("WERT"), QStringLiteral("rot")));
  {
    ScriptedMessages boxes;
    boxes.expect(ui::mrYes, QStringLiteral("alle Informationen der Gruppe \"Technik\" für dieses Adressprofil"));
    page.btn_ki_delgrp->click();
  }
  EXPECT_TRUE(values().isEmpty());
  refreshed();
  EXPECT_FALSE(page.btn_ki_del->isEnabled());
}

// Adds helpers that set up a campaign in the database and pick it in the window's box as a user
// would.
class CampaignPageTest : public SidePagesTest {
 protected:
  // An address belongs to a campaign through its TELEFONAKTION column, so it can be in one
  // campaign at a time; there is no separate list of members to fill.
  int campaign(const char* name, std::initializer_list<int> addresses) const {
    execAsOtherUser(
        QStringLiteral("insert into AKTION (AKTION_NAME, LISTART) values ('%1', 1)").arg(QString::fromUtf8(name)));
    const int id = intOf(QStringLiteral("select max(AKTION_ID) from AKTION"));
    for (const int address : addresses)
      execAsOtherUser(
          QStringLiteral("update ADRESSE set TELEFONAKTION = %1 where ADRESS_ID = %2").arg(id).arg(address));
    return id;
  }
  void choose(int index) {
    QComboBox& box = *window->kdr_telaktion;
    // Opening the box comes first, as it does for a user, so that a campaign added after SetUp can
    // be found. Index 0 stands for no campaign and index 1 for the first one.
    pages.campaign->kdr_telaktionDropDown();
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
  }
};

TEST_F(CampaignPageTest, WithoutACampaignNothingWorksOnItsRows) {
  choose(0);
  CampaignPage& page = *pages.campaign;
  for (QPushButton* button : {page.ta_edit, page.ta_del, page.ta_options})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  page.popAktionPopup();
  for (const char* name : {"ZurAdressegehen1", "AdresseausTelefonaktionlschen1"}) EXPECT_FALSE(enabled(name)) << name;
  for (const char* name : {"AnrufenaufFestnetz1", "AnrufenaufHandy1"}) EXPECT_FALSE(enabled(name)) << name;
  // ta_options is disabled because no campaign is chosen, not because a part is missing, so it
  // must not carry the notice.
  EXPECT_FALSE(waits("ta_options"));
}

TEST_F(CampaignPageTest, AChosenCampaignListsItsAddressesGoesToThemAndReleasesThem) {
  execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP, TELEFON) values ('Zweite', 0, '0301234')"));
  const int second = intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"));
  // Both addresses are put into the campaign, so the list starts with two rows and one is left
  // after the release below.
  campaign("Frühjahr", {firm, second});
  choose(1);
  EXPECT_EQ(window->kdr_telaktion->currentText(), QStringLiteral("Frühjahr"));
  CampaignPage& page = *pages.campaign;
  data->SQL_AKTION_ADRESSE->FetchAll();
  ASSERT_EQ(data->SQL_AKTION_ADRESSE->RecordCount(), 2);
  EXPECT_TRUE(page.ta_edit->isEnabled());
  EXPECT_TRUE(page.ta_del->isEnabled());
  page.popAktionPopup();
  EXPECT_TRUE(enabled("ZurAdressegehen1"));
  EXPECT_FALSE(enabled("AnrufenaufFestnetz1")) << "no telephony service";

  ASSERT_TRUE(data->SQL_AKTION_ADRESSE->Locate(QStringLiteral("ADRESS_ID"), second));
  // Despite its name the button edits nothing here: it makes the row's address the current one.
  page.ta_edit->click();
  EXPECT_EQ(data->CurrentAdressId(), second);

  ASSERT_TRUE(data->SQL_AKTION_ADRESSE->Locate(QStringLiteral("ADRESS_ID"), firm));
  page.ta_del->click();
  // Releasing an address writes -1 to its TELEFONAKTION and keeps the address itself.
  EXPECT_EQ(rowsOf(QStringLiteral("select TELEFONAKTION from ADRESSE where ADRESS_ID = %1").arg(firm)),
            QStringList{QStringLiteral("-1")});
  data->SQL_AKTION_ADRESSE->FetchAll();
  EXPECT_EQ(data->SQL_AKTION_ADRESSE->RecordCount(), 1);

  // Back to no campaign: the list closes.
  choose(0);
  // Choosing no campaign closes the dataset instead of showing an empty list, so code that reads
  // it must check Active first.
  EXPECT_FALSE(data->SQL_AKTION_ADRESSE->Active());
  EXPECT_FALSE(page.ta_edit->isEnabled());
}

// The calls of the card, the main window and the campaign page over the
// telephony service of the tenant and a registered add-on whose line is open.
class SidePagesTelephonyTest : public CampaignPageTest {
 protected:
  // The factory can be registered before the base SetUp because its callbacks reach the session
  // and the datasets through the fixture when they are called, not when they are stored.
  void SetUp() override {
    core::registerServiceFactory(QStringLiteral("TAO"), [this] {
      TTapiServices::Context context;
      context.transaction = [this] { return session().IBOTransaction(); };
      context.locateAddress = [this](int adressId) { return data->GotoAdresse(adressId); };
      context.telephonyReady = telephonyWindowReady;
      context.currentAdressId = [this] { return data->CurrentAdressId(); };
      // The contact person offered for an address is the one with priority '1'.
      context.priorityContactPerson = [this](int adressId) { return data->GetApIdByPrior(adressId, QLatin1Char('1')); };
      return std::make_unique<TTapiServices>(context);
    });
    CampaignPageTest::SetUp();
    // The services after the window, as the add-on: the window's telephony
    // follows them at the next change of the current address.
    core::setCtiOptionQuery([this] { return ctiOn; });
    core::CreateStandardServices();
    addon.open = true;
    setTelephonyAddon(&addon);
    execAsOtherUser(
        QStringLiteral("insert into ADRESSE (FIRMA, TYP, TELEFON, HANDY) values ('Ruf', 0, '040123', '0171999')"));
    caller = intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"));
  }
  // The window goes first, while the services and the add-on it uses still exist. The global
  // registrations are then undone because they point into this fixture and would outlive it.
  void TearDown() override {
    CampaignPageTest::TearDown();
    setTelephonyAddon(nullptr);
    core::FreeStandardServices();
    core::registerServiceFactory(QStringLiteral("TAO"), {});
    core::setCtiOptionQuery({});
  }
  // The window is told last, after dataset and card are on the caller: AddressDataChanged brings
  // the call commands in line with the current address and the telephony option.
  void showCaller() {
    ASSERT_TRUE(data->GotoAdresse(caller));
    card->Ds_KdrDataChange();
    window->AddressDataChanged();
  }

  // Read through the option query each time it is asked, so a test can switch telephony off in the
  // middle of its run.
  bool ctiOn = true;
  testing::FakeTelephonyAddon addon;
  int caller = -1;
};

// Two buttons and two menu entries must dial the same two numbers: TELEFON 040123 and HANDY
// 0171999, in turn.
TEST_F(SidePagesTelephonyTest, TheFramesCallButtonsAndTheMenuDialTheCurrentAddress) {
  showCaller();
  TFrame_Corp& frame = *card->Frame_Corp1;
  ASSERT_TRUE(frame.callphone->isEnabled());
  frame.callphone->click();
  frame.call_handy->click();
  window->action(QStringLiteral("Festnetzanrufen1"))->trigger();
  window->action(QStringLiteral("Handyanrufen1"))->trigger();
  EXPECT_EQ(addon.calls, (QStringList{QStringLiteral("MakeCall 040123"), QStringLiteral("MakeCall 0171999"),
                                      QStringLiteral("MakeCall 040123"), QStringLiteral("MakeCall 0171999")}));
  EXPECT_EQ(addon.call.FirstPerson.AdrID, caller);
  // The display name keeps the blank after the company name.
  EXPECT_EQ(addon.call.DisplayName, QStringLiteral("Ruf "));

  // A number field that is empty has nothing to call.
  ASSERT_TRUE(data->GotoAdresse(firm));
  card->Ds_KdrDataChange();
  window->AddressDataChanged();
  EXPECT_FALSE(frame.callphone->isEnabled());
  EXPECT_FALSE(frame.call_handy->isEnabled());

  // UseCTI off: the service is not enabled, nothing can call.
  ctiOn = false;
  // Showing the caller again makes the window read the switched option; the numbers are there, so
  // just the option can disable the buttons.
  showCaller();
  EXPECT_FALSE(frame.callphone->isEnabled());
  EXPECT_FALSE(card->Frame_PrivatePerson1->call_handy->isEnabled());
  EXPECT_FALSE(enabled("Festnetzanrufen1"));
}

// The firm has no mobile number and the caller has one, so one campaign covers both the call and
// the refusal.
TEST_F(SidePagesTelephonyTest, TheCampaignPageCallsTheRowsAddress) {
  campaign("Herbst", {firm, caller});
  choose(1);
  pages.campaign->popAktionPopup();
  ASSERT_TRUE(enabled("AnrufenaufHandy1"));
  ASSERT_TRUE(data->SQL_AKTION_ADRESSE->Locate(QStringLiteral("ADRESS_ID"), caller));
  window->action(QStringLiteral("AnrufenaufHandy1"))->trigger();
  // Dialling from the list first makes the row's address the current one.
  EXPECT_EQ(data->CurrentAdressId(), caller);
  EXPECT_EQ(addon.calls, QStringList{QStringLiteral("MakeCall 0171999")});

  // A row whose address has no such number says so and dials nothing.
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("keine Handynummer hinterlegt"));
  ASSERT_TRUE(data->SQL_AKTION_ADRESSE->Locate(QStringLiteral("ADRESS_ID"), firm));
  window->action(QStringLiteral("AnrufenaufHandy1"))->trigger();
  // The move to the row's address happens even when there is nothing to dial.
  EXPECT_EQ(data->CurrentAdressId(), firm);
  EXPECT_EQ(messages.shown().size(), 1u);
  // Still the one call from before, so the refused row added none.
  EXPECT_EQ(addon.calls, QStringList{QStringLiteral("MakeCall 0171999")});
}

TEST_F(SidePagesTelephonyTest, ANewAddressFromTheCallWindowGetsTheCallersNumber) {
  showCaller();
  addon.call.CallerId = QStringLiteral("040 777");
  window->telephonyEvents().velmTapiAddon1ProcessRequest(0);
  ASSERT_EQ(data->ADRESSE->State(), dataset::DatasetState::dsInsert);
  // The number is taken over as it came, with its blank.
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("TELEFON")).value().toString(), QStringLiteral("040 777"));
  // Leaves the insert state, so no half-entered address is pending when TearDown closes the
  // datasets.
  data->ADRESSE->Cancel();
}

// Request 9 of the call window opens the caller's contact person in the
// contact-person form.
TEST_F(SidePagesTelephonyTest, TheCallWindowOpensTheCallersContactPerson) {
  QList<int> edited;
  setContactPersonEditor([&](bool existing) {
    if (existing) edited << data->AP->fieldByName(QStringLiteral("AP_ID")).value().toInt();
    return false;
  });
  const auto forget = qScopeGuard([] { setContactPersonEditor({}); });
  // Anna is there so that Bernd is not the only row: an edit of whichever person happens to be
  // current could miss him.
  person("Anna");
  const int bernd = person("Bernd");
  showCaller();
  addon.call.FirstPerson.AdrID = firm;
  // For this request NextPerson.AdrID carries an AP_ID, while FirstPerson.AdrID carries the
  // address. The current address is the caller's at this point, so the request also has to move to
  // the firm.
  addon.call.NextPerson.AdrID = bernd;
  window->telephonyEvents().velmTapiAddon1ProcessRequest(9);
  EXPECT_EQ(data->CurrentAdressId(), firm);
  EXPECT_EQ(edited, QList<int>{bernd});
}

}  // namespace
}  // namespace velmora::desk
