// The data-field part of the main window over a real tenant, with the
// window and the address card: values that follow the current address, a
// change that starts "Adresse ändern", a new address, the rights to see a
// group, the standard desktop's layout, handing a group to another address,
// the customer-information menus and the value form of one such field.

#include "desk/datafielddesk/data_field_desk.h"

#include "core/controls/band_bar.h"
#include "core/controls/speed_button.h"
#include "core/forms/tests/modal_helper.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datamodule/data_module.h"
#include "database/session/tests/session_fixture.h"
#include "database/storedproc/stored_procedures.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafieldforms/frm_eigenschaft.h"
#include "desk/datafieldforms/qv_datenfelder.h"
#include "desk/datafields/field_controls.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/gruppen.h"
#include "desk/desktops/active_desktops.h"
#include "desk/desktops/tests/memory_layout_documents.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/quicksearch/qv_merkmalquickserach.h"
#include "desk/quicksearch/qv_quicksearch.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using database::TFieldTyp;
using ui::testing::ScriptedMessages;

class DataFieldDeskTest : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    for (const char* firma : {"Alpha GmbH", "Beta KG"})
      execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP, ADRART) values ('%1', 0, 'Kunde')")
                          .arg(QString::fromUtf8(firma)));
    data = std::make_unique<database::TDATA>(session(), subSystem());
    data->ActivateDatasets(true);
    procedures = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    fakeSession.rights.Admin = true;
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(*data, session(), subSystem().InternalOptions());
    card->saving().duplicateCheck = [](const QString&, const DuplicateQuery&, int) -> unsigned char {
      return dcNoDuplicate;
    };
    card->attachTo(*window);
    window->resize(1280, 900);
    window->show();
    desk = new TDataFieldDesk(*window, *card, *data, session(), &fakeSession.rights, QStringLiteral("DE_DE"));
    alpha = idOf("Alpha GmbH");
    beta = idOf("Beta KG");
  }
  void TearDown() override {
    card.reset();
    window.reset();
    procedures.reset();
    data.reset();
    SessionFixture::TearDown();
  }

  int idOf(const char* firma) const {
    return sqlValue(QStringLiteral("select ADRESS_ID from ADRESSE where FIRMA = '%1'").arg(QString::fromUtf8(firma)))
        .toInt();
  }
  db::Value sqlValue(const QString& sql) const {
    db::Statement statement(*session().IBOTransaction(), sql);
    db::Cursor cursor = statement.openCursor();
    return cursor.fetch() ? cursor.value(0) : db::Value();
  }
  int define(const char* group, const char* caption, TFieldTyp kind = TFieldTyp::ftText) {
    database::TDatenfeld f;
    f.Caption = QString::fromUtf8(caption);
    f.Groupname = QString::fromUtf8(group);
    f.FieldTyp = kind;
    desk->sql().InsertField(f);
    return f.Tag;
  }
  void twoGroups() {
    desk->sql().AddGroup("Technik");
    desk->sql().AddGroup("Vertrag");
    modell = define("Technik", "Modell");
    laufzeit = define("Vertrag", "Laufzeit");
  }
  void valueAt(int adressId, int field, const char* value) {
    const int previous = desk->sql().RefID;
    desk->sql().RefID = adressId;
    desk->sql().WriteValue(field, QString::fromUtf8(value), QString());
    desk->sql().RefID = previous;
  }
  QLineEdit* edit(const char* group) const {
    return desk->groups()->groupNamed(QString::fromUtf8(group))->Frame->findChild<QLineEdit*>("text0");
  }
  QStringList bands() const {
    QStringList names;
    for (int band = 0; band < card->CoolBar1->bandCount(); ++band) {
      QString caption;
      desk->groups()->GetGroupCaption(card->CoolBar1->imageIndex(band), caption);
      names.append(caption);
    }
    return names;
  }

  testing::FakeSession fakeSession;
  std::unique_ptr<database::TDATA> data;
  std::unique_ptr<database::Tdb_STOREDPROC> procedures;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
  TDataFieldDesk* desk = nullptr;
  int alpha = -1, beta = -1, modell = -1, laufzeit = -1;
};

TEST_F(DataFieldDeskTest, TheShownGroupsFollowTheCurrentAddressWithOneReadPerMove) {
  twoGroups();
  valueAt(alpha, modell, "X200");
  valueAt(alpha, laufzeit, "24 Monate");
  desk->InitGroups();
  desk->AlleGruppenanzeigen1Click();
  ASSERT_TRUE(data->GotoAdresse(alpha));
  EXPECT_EQ(edit("Technik")->text(), "X200");
  EXPECT_EQ(edit("Vertrag")->text(), "24 Monate");

  const int reads = desk->sql().valueCacheReads();
  ASSERT_TRUE(data->GotoAdresse(beta));
  EXPECT_EQ(desk->sql().valueCacheReads() - reads, 1);
  EXPECT_TRUE(edit("Technik")->text().isEmpty());
  EXPECT_EQ(desk->sql().RefID, beta);
}

TEST_F(DataFieldDeskTest, TypingStartsAnEditThatADiscardTakesBack) {
  twoGroups();
  valueAt(alpha, modell, "X200");
  desk->InitGroups();
  desk->AlleGruppenanzeigen1Click();
  ASSERT_TRUE(data->GotoAdresse(alpha));
  QLineEdit* model = edit("Technik");
  model->setFocus();
  QTest::keyClicks(model, "1");
  EXPECT_EQ(window->cardMode(), Tfrm_kdr1::kEdit);
  ScriptedMessages messages;
  messages.expect(ui::mrYes, "Änderungen zurücksetzen?");
  window->SpeedButton10Click();
  EXPECT_EQ(model->text(), "X200");

  QTest::keyClicks(model, "-Neu");
  window->Speichern1Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(desk->sql().GetFieldValue(modell, alpha), "X200-Neu");
}

TEST_F(DataFieldDeskTest, ANewAddressStartsEmptyAndKeepsWhatWasEnteredForIt) {
  twoGroups();
  valueAt(alpha, modell, "X200");
  desk->InitGroups();
  desk->AlleGruppenanzeigen1Click();
  ASSERT_TRUE(data->GotoAdresse(alpha));
  window->NeuerKunde1Click();
  EXPECT_TRUE(edit("Technik")->text().isEmpty());
  EXPECT_EQ(desk->sql().RefID, -1);
  for (auto [control, text] :
       {std::pair{card->Frame_Corp1->kdr_name, "Gamma AG"}, std::pair{card->Frame_Corp1->kdr_str, "Ring 1"},
        std::pair{card->Frame_Corp1->kdr_plz, "10115"}, std::pair{card->Frame_Corp1->kdr_ort, "Berlin"}}) {
    control->setFocus();
    control->insert(QString::fromUtf8(text));
  }
  card->kdr_adrart->setFocus();
  QTest::keyClicks(card->kdr_adrart->lineEdit(), "Kunde");
  edit("Vertrag")->setText("36 Monate");
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  const int gamma = data->CurrentAdressId();
  EXPECT_EQ(desk->sql().GetFieldValue(laufzeit, gamma), "36 Monate");
  EXPECT_EQ(desk->sql().GetFieldValue(modell, alpha), "X200") << "the address before keeps its value";
  EXPECT_EQ(edit("Vertrag")->text(), "36 Monate");
}

TEST_F(DataFieldDeskTest, AUserSeesOnlyTheGroupsAllowedToHim) {
  twoGroups();
  desk->InitGroups();
  desk->AlleGruppenausblenden1Click();
  fakeSession.rights.Admin = false;
  fakeSession.rights.AllowedGroups = {"Vertrag"};
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Sie haben unzureichende Benutzerrechte, um diese Gruppe anzusehen.");
  desk->AddGroupToView("Technik");
  desk->AddGroupToView("Vertrag");
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Vertrag"}));

  // The tabs above the bar: the refused group stays hidden, "Adresse" is
  // always allowed, an allowed group is shown with its name in bold.
  QTabBar& tabs = *desk->groupTab();
  auto tab = [&tabs](const char* caption) {
    for (int i = 0; i < tabs.count(); ++i)
      if (tabs.tabText(i) == QLatin1String(caption)) return i;
    return -1;
  };
  ASSERT_EQ(tabs.count(), 4);
  window->action("AlleGruppenausblenden1")->trigger();
  messages.expect(ui::mrOk, "Sie haben unzureichende Benutzerrechte, um diese Gruppe anzusehen.");
  desk->GroupTabChange(tab("Technik"));
  EXPECT_EQ(bands(), QStringList{"Adresse"});
  desk->GroupTabChange(tab("Adresse"));
  desk->GroupTabChange(tab("Vertrag"));
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Vertrag"}));
  EXPECT_TRUE(desk->groups()->groupNamed("Vertrag")->Frame->groupname->font().bold());
  EXPECT_FALSE(desk->groups()->groupNamed("Technik")->Frame->groupname->font().bold());
}

TEST_F(DataFieldDeskTest, TheStandardDesktopKeepsItsArrangementInTheUsersLayoutFolder) {
  twoGroups();
  desk->InitGroups();
  desk->LadeSchemaCommon("Standard Desktop");
  EXPECT_EQ(bands(), QStringList{"Adresse"}) << "without a layout only the address";
  window->action("Infogruppeanzeigen1")->trigger();
  window->menu("GruppezurAnsichthinzufgen1")->actions().at(1)->trigger();  // "Vertrag"
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Infos", "Vertrag"}));
  window->action("Anordnungspeichern1")->trigger();
  EXPECT_TRUE(QFile::exists(QDir(layoutFolder()).filePath("Standard Desktop.dsk")));

  window->action("AlleGruppenausblenden1")->trigger();
  EXPECT_EQ(bands(), QStringList{"Adresse"});
  desk->LadeSchemaCommon("Standard Desktop");
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Infos", "Vertrag"}));
}

TEST_F(DataFieldDeskTest, AGroupIsHandedToAnAddressThatHasNoneOfItsValues) {
  twoGroups();
  valueAt(alpha, modell, "X200");
  desk->pickAddress = [this]() -> std::optional<PickedAddress> { return PickedAddress{beta, "Beta KG"}; };
  desk->InitGroups();
  desk->AlleGruppenanzeigen1Click();
  ASSERT_TRUE(data->GotoAdresse(alpha));
  QApplication::setActiveWindow(window.get());
  TGruppenModul& technik = *desk->groups()->groupNamed("Technik")->Frame;
  EXPECT_TRUE(technik.btncopy->isEnabled());
  technik.btncopyClick();
  EXPECT_EQ(desk->sql().GetFieldValue(modell, beta), "X200");
  EXPECT_EQ(sqlValue(QStringLiteral("select count(*) from VADREIG where ADRESS_ID = %1").arg(beta)).toInt(), 1);

  valueAt(alpha, modell, "X300");
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "der Adresse \"Beta KG\" bereits eine Zuweisung für diese Gruppe hinterlegt ist.");
  technik.btncopyClick();
  EXPECT_EQ(desk->sql().GetFieldValue(modell, beta), "X200");
}

TEST_F(DataFieldDeskTest, TheCustomerInformationMenusListTheFieldsWithoutGroup) {
  desk->InitGroups();
  QMenu& main = *window->menu("Kundeninformation12");
  ASSERT_EQ(main.actions().size(), 1);
  EXPECT_FALSE(main.actions().front()->isEnabled());
  EXPECT_EQ(main.actions().front()->text(), "Keine Adressinformation");
  EXPECT_TRUE(window->menu("pop_kdrinfo")->actions().isEmpty());

  define("", "Herkunft");
  desk->RefreshDataFieldMenus();
  ASSERT_EQ(main.actions().size(), 1);
  EXPECT_EQ(main.actions().front()->text(), "Herkunft");
  EXPECT_EQ(window->menu("pop_kdrinfo")->actions().size(), 1);

  for (int i = 0; i < 32; ++i) define("", QStringLiteral("Merkmal %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8());
  desk->RefreshDataFieldMenus();
  ASSERT_EQ(main.actions().size(), 3);
  EXPECT_EQ(main.actions().at(2)->menu()->actions().size(), 33);

  // "Schnell finden..." picks the field by the attribute quick search and
  // enters its new value for the current address.
  QAction* quick = main.actions().at(0);
  ASSERT_TRUE(quick->isEnabled());
  ASSERT_TRUE(data->GotoAdresse(beta));
  whenModal<Tqv_merkmalquickserach>([](Tqv_merkmalquickserach& search) {
    QTest::keyClicks(search.searchtxt, "Merkmal 07");
    whenModal<Tfrm_Eigenschaft>([](Tfrm_Eigenschaft& form) {
      form.freieingabe->setText("Messe");
      form.Button1->click();
    });
    search.btn_add->click();
  });
  quick->trigger();
  const int merkmal07 =
      sqlValue("select EIGENSCHAFT_ID from EIGENSCHAFT where EIGENSCHAFT_NAME = 'Merkmal 07'").toInt();
  EXPECT_EQ(desk->sql().GetFieldValue(merkmal07, beta), "Messe");
}

TEST_F(DataFieldDeskTest, AGroupIsHandedToTheAddressOfTheQuickSearch) {
  ASSERT_TRUE(desk->pickAddress);
  whenModal<Tqv_quicksearch>([](Tqv_quicksearch& search) {
    QTest::keyClicks(search.searchtxt, "Beta");
    search.btn_weiter->click();
  });
  const std::optional<PickedAddress> picked = desk->pickAddress();
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->adressId, beta);
  EXPECT_TRUE(picked->text.startsWith("Beta KG"));
}

TEST_F(DataFieldDeskTest, TheValueFormStoresTheValueInBothStores) {
  const int herkunft = define("", "Herkunft");
  const int betrag = define("", "Betrag", TFieldTyp::ftMoney);
  const int datum = define("", "Erstkontakt", TFieldTyp::ftoDate);
  const int liste = define("", "Quelle", TFieldTyp::ftDropDown);
  ASSERT_TRUE(data->GotoAdresse(alpha));
  data->DoSql_VEigenschaft(alpha);
  auto stored = [this](int id) {
    return std::pair{
        sqlValue(
            QStringLiteral("select WERT from VADREIG where ADRESS_ID = %1 and EIGENSCHAFT_ID = %2").arg(alpha).arg(id))
            .toString(),
        desk->sql().GetFieldValue(id, alpha)};
  };

  whenModal<Tfrm_Eigenschaft>([](Tfrm_Eigenschaft& form) {
    EXPECT_EQ(form.scr_input->currentIndex(), Tfrm_Eigenschaft::pgFrei);
    form.freieingabe->setText("Messe");
    form.Button1->click();
  });
  EXPECT_TRUE(AddAdressInfo(*data, desk->sql(), herkunft, window.get()));
  EXPECT_EQ(stored(herkunft), (std::pair<QString, QString>{"Messe", "Messe"}));

  whenModal<Tfrm_Eigenschaft>([](Tfrm_Eigenschaft& form) {
    form.moneyedit->setText("12,5");
    form.Button1->click();
  });
  EXPECT_TRUE(AddAdressInfo(*data, desk->sql(), betrag, window.get()));
  EXPECT_EQ(stored(betrag), (std::pair<QString, QString>{"12.5", "12.5"}));

  QStringList bubbles;
  whenModal<Tfrm_Eigenschaft>([&bubbles](Tfrm_Eigenschaft& form) {
    form.bubble = [&bubbles](QWidget*, const QString& title, const QString&) { bubbles.append(title); };
    form.datumwert->setDate(QDate(2024, 3, 5));
    form.Button1->click();
    EXPECT_TRUE(form.isVisible()) << "an unchecked date is never saved";
    form.datumcheck->setChecked(true);
    form.Button1->click();
  });
  EXPECT_TRUE(AddAdressInfo(*data, desk->sql(), datum, window.get()));
  EXPECT_EQ(bubbles, QStringList{"Datum aktivieren"});
  EXPECT_EQ(stored(datum).first, "05.03.2024");

  ScriptedMessages messages;
  messages.expect(ui::mrNo, "Änderungen zurücksetzen?");
  messages.expect(ui::mrYes, "Änderungen zurücksetzen?");
  whenModal<Tfrm_Eigenschaft>([](Tfrm_Eigenschaft& form) {
    EXPECT_EQ(form.scr_input->currentIndex(), Tfrm_Eigenschaft::pgFrei) << "a list without presets takes free text";
    form.Button2->click();
    EXPECT_TRUE(form.isVisible()) << "No keeps the form open";
    form.Button2->click();
  });
  EXPECT_FALSE(AddAdressInfo(*data, desk->sql(), liste, window.get()));
  EXPECT_TRUE(stored(liste).first.isEmpty());
}

// The tenant's copy of a layout: saving replaces the user's own document, a
// workstation whose folder lacks the working file gets it back when the
// desktop is loaded, a layout the tenant does not hold hides all groups, and
// a copy the store refuses is reported.
TEST_F(DataFieldDeskTest, TheTenantKeepsTheLayoutThatALoadPutsBackIntoTheFolder) {
  testing::MemoryLayoutDocuments documents;
  desk->desktops().InitUserDesktops();
  ASSERT_EQ(documents.rows.size(), 3u);
  twoGroups();
  desk->InitGroups();
  desk->LadeSchemaCommon("Standard Desktop");
  window->menu("GruppezurAnsichthinzufgen1")->actions().at(1)->trigger();  // "Vertrag"
  window->action("Anordnungspeichern1")->trigger();
  EXPECT_EQ(documents.rows.size(), 3u) << "the user's document is replaced, none added";
  EXPECT_FALSE(documents.find({-2, session().UserManager().User(), "Standard Desktop"})->content.isEmpty());

  const QString file = QDir(layoutFolder()).filePath("Standard Desktop.dsk");
  ASSERT_TRUE(QFile::remove(file));
  window->action("AlleGruppenausblenden1")->trigger();
  desk->LadeSchemaCommon("Standard Desktop");
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Vertrag"}));

  documents.rows.clear();
  desk->LadeSchemaCommon("Standard Desktop");
  EXPECT_EQ(bands(), QStringList{"Adresse"}) << "a layout the tenant does not hold hides all groups";

  desk->desktops().InitUserDesktops();
  documents.refuseWrites = true;
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Die Anordnung konnte nicht in der Datenbank gespeichert werden.");
  window->action("Anordnungspeichern1")->trigger();
}

// A layout that names a group deleted meanwhile is shown without it, and
// the user is told to arrange and save his desktop again.
TEST_F(DataFieldDeskTest, ALayoutWithADeletedGroupIsCorrectedAndTheUserTold) {
  twoGroups();
  desk->InitGroups();
  desk->LadeSchemaCommon("Standard Desktop");
  window->menu("GruppezurAnsichthinzufgen1")->actions().at(1)->trigger();  // "Vertrag"
  window->action("Anordnungspeichern1")->trigger();
  ASSERT_TRUE(desk->sql().DelGroup("Vertrag"));
  desk->FreeGroups();
  desk->sql().RefreshDefinitions();
  desk->InitGroups();
  ScriptedMessages messages;
  messages.expect(ui::mrOk, "Es wurden Gruppen vom Desktop gelöscht! Ordnen Sie Ihren Desktop neu an");
  desk->LadeSchemaCommon("Standard Desktop");
  EXPECT_EQ(bands(), QStringList{"Adresse"});
}

// The three desktop entries are one radio group, also when the hidden
// second menu switches; each kind loads its own fixed layout, shows or
// hides the right side and names itself in "Anordnung speichern für ...".
TEST_F(DataFieldDeskTest, EachDesktopKindChecksItsEntryAndLoadsItsOwnLayout) {
  testing::MemoryLayoutDocuments documents;
  desk->desktops().InitUserDesktops();
  twoGroups();
  desk->InitGroups();
  window->action("KleinerDesktop1")->trigger();                            // "Großer Desktop"
  window->menu("GruppezurAnsichthinzufgen1")->actions().at(0)->trigger();  // "Technik"
  window->action("Anordnungspeichern1")->trigger();
  window->action("MiniDesktop1")->trigger();
  EXPECT_EQ(bands(), QStringList{"Adresse"}) << "the mini desktop's own layout";
  window->action("KleinerDesktop1")->trigger();
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Technik"}));

  struct Case {
    const char* entry;
    const char* checked;
    const char* saveCaption;
    bool rightSide;
  };
  for (const Case& c : {Case{"GroerDesktop1", "GroerDesktop1", "Anordnung speichern für Kleiner Desktop", true},
                        Case{"MiniDesktop2", "MiniDesktop1", "Anordnung speichern für Mini Desktop", false},
                        Case{"KleinerDesktop1", "KleinerDesktop1", "Anordnung speichern für Großer Desktop", false},
                        Case{"SmallDesktop", "GroerDesktop1", "Anordnung speichern für Kleiner Desktop", true},
                        Case{"MiniDesktop1", "MiniDesktop1", "Anordnung speichern für Mini Desktop", false}}) {
    SCOPED_TRACE(c.entry);
    window->action(c.entry)->trigger();
    QStringList checked;
    for (const char* entry : {"GroerDesktop1", "KleinerDesktop1", "MiniDesktop1"})
      if (window->action(entry)->isChecked()) checked.append(entry);
    EXPECT_EQ(checked, QStringList{c.checked});
    EXPECT_EQ(window->action("Anordnungspeichern1")->text(), c.saveCaption);
    EXPECT_EQ(window->move_right_panel->isVisible(), c.rightSide);
  }
}

// "Andere" lists the shared layouts; one chosen there is shown, yet "Anordnung
// speichern" still stores under the checked desktop's own name, and
// "Anordnung speichern unter" under the shared one.
TEST_F(DataFieldDeskTest, ASharedLayoutIsLoadedFromAndSavedUnderItsOwnEntries) {
  testing::MemoryLayoutDocuments documents;
  desk->desktops().InitUserDesktops();
  twoGroups();
  desk->InitGroups();
  QMenu& load = *window->menu("DesktopSchemas1");
  QMenu& saveAs = *window->menu("Anordnungspeichernunter1");
  EXPECT_FALSE(window->action("DesktopSchemas1")->isEnabled()) << "no shared layout yet";
  ASSERT_EQ(saveAs.actions().size(), 1);
  EXPECT_EQ(saveAs.actions().front()->text(), "Neue Anordnung...");

  const QString shared = QStringLiteral("Vertrieb's Nord/Süd");
  window->menu("GruppezurAnsichthinzufgen1")->actions().at(1)->trigger();  // "Vertrag"
  desk->askLayoutName = [&] { return std::optional<QString>(shared); };
  saveAs.actions().back()->trigger();
  ASSERT_NE(documents.find({-1, 0, shared}), nullptr);
  EXPECT_EQ(documents.find({-1, 0, shared})->id3, -session().UserManager().User());
  ASSERT_TRUE(window->action("DesktopSchemas1")->isEnabled()) << "both menus are filled again";
  ASSERT_EQ(load.actions().size(), 1);
  EXPECT_EQ(load.actions().front()->text(), shared);
  EXPECT_EQ(saveAs.actions().front()->text(), shared);

  window->action("GroerDesktop1")->trigger();
  EXPECT_EQ(bands(), QStringList{"Adresse"});
  load.actions().front()->trigger();
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Vertrag"}));
  EXPECT_EQ(desk->sharedScheme(), shared);
  window->menu("GruppezurAnsichthinzufgen1")->actions().at(0)->trigger();  // "Technik"
  const QByteArray sharedBefore = documents.find({-1, 0, shared})->content;
  window->action("Anordnungspeichern1")->trigger();
  EXPECT_EQ(documents.find({-1, 0, shared})->content, sharedBefore) << "not under the shared name";
  const QByteArray standard = documents.find({-2, session().UserManager().User(), "Standard Desktop"})->content;
  EXPECT_TRUE(standard.contains("Technik"));

  saveAs.actions().front()->trigger();
  EXPECT_TRUE(documents.find({-1, 0, shared})->content.contains("Technik"));
  window->action("AlleGruppenausblenden1")->trigger();
  desk->ReloadCurrentDesktop();
  EXPECT_EQ(bands(), (QStringList{"Adresse", "Vertrag", "Technik"})) << "the changed shared layout comes back";
}

TEST_F(DataFieldDeskTest, ANewSharedLayoutNeedsANameThatIsNoFixedLayout) {
  testing::MemoryLayoutDocuments documents;
  desk->InitGroups();
  QString typed;
  desk->askLayoutName = [&] { return std::optional<QString>(typed); };
  ScriptedMessages messages;
  for (const char* name : {"  ", "Big Desktop"}) {
    typed = QString::fromUtf8(name);
    messages.expect(ui::mrOk, typed.trimmed().isEmpty() ? "Bitte geben Sie einen Namen" : "\"Big Desktop\" gehört");
    window->action("NeueAnordnung1")->trigger();
  }
  desk->askLayoutName = [] { return std::optional<QString>(); };
  window->action("NeueAnordnung1")->trigger();
  EXPECT_TRUE(documents.rows.empty());
}

// The card caches the definitions; closing the administration reads them
// again, so a caption another user changed meanwhile shows up.
TEST_F(DataFieldDeskTest, ClosingTheAdministrationReadsTheDefinitionsAgain) {
  twoGroups();
  desk->InitGroups();
  desk->AlleGruppenanzeigen1Click();
  auto caption = [this] { return desk->groups()->groupNamed("Technik")->Frame->findChild<QLabel*>("label0")->text(); };
  ASSERT_EQ(caption(), "Modell");
  execAsOtherUser(
      QStringLiteral("update EIGENSCHAFT set EIGENSCHAFT_NAME = 'Baureihe' where EIGENSCHAFT_ID = %1").arg(modell));
  desk->AlleGruppenanzeigen1Click();
  EXPECT_EQ(caption(), "Modell") << "shown again from the cache";

  whenModal<Tqv_datenfelder>([](Tqv_datenfelder& form) { form.close(); });
  window->action("DatenfelderundGruppen1")->trigger();
  desk->AlleGruppenanzeigen1Click();
  EXPECT_EQ(caption(), "Baureihe");
}

}  // namespace
}  // namespace velmora::desk
