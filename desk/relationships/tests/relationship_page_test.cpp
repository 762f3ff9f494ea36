// The page "Beziehungen" in the main window over a real tenant, offscreen:
// relating two addresses through the dialog and jumping between them (the
// card moves, and from the partner the reverse row leads back), a
// relationship to a contact person opening that person, a change from the
// partner's side through the dialog, deleting after the question, the
// enabling of the commands and the main menu's entry.

#include "desk/relationships/relationship_page.h"

#include "core/forms/tests/modal_helper.h"
#include "database/datamodule/data_module.h"
#include "database/session/tests/session_fixture.h"
#include "database/strings/direct_mru.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/mainwindow/window_attachments.h"
#include "desk/relationships/qv_relationships.h"
#include "desk/relationships/relationships_module.h"
#include "desk/sidepages/contact_person_editor.h"
#include "platform/dataset/dataset.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

// Starts each test on the card of Alpha GmbH, in a shown window over a tenant with two companies,
// the address Carla, three relationship types and three contact persons. The tests work the page's
// buttons and actions. A handler armed beforehand answers the modal dialog, and the tests then
// compare the shown list, the current address or the committed rows.
class RelationshipPageTest : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // A fatal failure in SetUp skips the test body but still runs TearDown, so TearDown must cope
    // with window, card and data still being null.
    ASSERT_TRUE(logIn());
    for (const char* firma : {"Alpha GmbH", "Beta AG"})
      execAsOtherUser(
          QStringLiteral("insert into ADRESSE (FIRMA, TYP) values ('%1', 0)").arg(QString::fromUtf8(firma)));
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, FIRMA2, TYP) values ('Carla', 'Conrad', 2)"));
    for (const char* type : {"Lieferant", "Kunde", "Partner"})
      execAsOtherUser(
          QStringLiteral("insert into STRINGS (OBJECT, ID, STR1) values (58, 3, '%1')").arg(QString::fromUtf8(type)));
    // The ids are read back as committed values, which works because the inserts above are already
    // committed on their own.
    alpha = idOf("Alpha GmbH");
    beta = idOf("Beta AG");
    carla = idOf("Carla");
    otto = contactPerson(beta, "Otto", "Zander");
    paula = contactPerson(beta, "Paula", "Muster");
    // Carla's own contact person, used for the jump that must move the card and open nobody.
    carlaOwn = contactPerson(carla, "Carla", "Conrad", "REF");

    data = std::make_unique<database::TDATA>(session(), subSystem());
    data->ActivateDatasets(true);
    // Registration has to come before attachRegisteredParts(), which puts what is registered into
    // this window. Without it relationshipPageOf() below would have no page to find.
    registerRelationshipsModule();
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(*data, session(), subSystem().InternalOptions());
    card->attachTo(*window);
    attachRegisteredParts(*window);
    window->resize(1280, 800);
    window->show();
    page = relationshipPageOf(*window);
    ASSERT_NE(page, nullptr);
    // relate() always starts from the current address, so a test that doesn't move relates from
    // Alpha.
    ASSERT_TRUE(data->GotoAdresse(alpha));
  }
  void TearDown() override {
    // The editor set by a test captures that test's local variables by reference. They are gone by
    // now, so it is dropped first.
    setContactPersonEditor({});
    // The card was built on data and attached to the window, so it goes before both of them.
    card.reset();
    window.reset();
    data.reset();
    // Both registries outlive the fixture. Clearing them lets the next test in the same process
    // register the module afresh.
    clearRegisteredMainWindowCommands();
    clearMainWindowAttachments();
    SessionFixture::TearDown();
  }

  // The name goes into the SQL text as it stands, so it must not contain a quote.
  int idOf(const char* firma) const {
    return db::testing::committedValue(
               tenantFile(),
               QStringLiteral("select ADRESS_ID from ADRESSE where FIRMA = '%1'").arg(QString::fromUtf8(firma)))
        .toInt();
  }
  // Returns the highest AP_ID as the new person's key. That holds only while keys ascend and
  // nobody else inserts between the two statements.
  int contactPerson(int adressId, const char* vorname, const char* nachname, const char* apFirma = "") const {
    execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, APFIRMA) values "
                                   "(%1, '%2', '%3', 'N', '%4')")
                        .arg(adressId)
                        .arg(QString::fromUtf8(vorname), QString::fromUtf8(nachname), QString::fromUtf8(apFirma)));
    return db::testing::committedValue(tenantFile(), QStringLiteral("select max(AP_ID) from AP")).toInt();
  }
  // The stored rows: "ID1|ID2|ID3|RELSHIP" in key order.
  QStringList stored() const {
    // Reads committed rows, so a dialog that wrote but did not commit would show up as a
    // difference.
    return db::testing::committedRows(
        tenantFile(), QStringLiteral("select ID1, ID2, ID3, RELSHIP from RELATIONSHIP order by RELATIONSHIP_ID"));
  }
  // Builds the text stored() gives for one row. With ids 2 and 1, row(2, 1, -1, "Partner") is
  // "2|1|-1|Partner", where -1 stands for no contact person.
  QString row(int id1, int id2, int id3, const char* relship) const {
    return QStringLiteral("%1|%2|%3|%4").arg(id1).arg(id2).arg(id3).arg(QString::fromUtf8(relship));
  }

  void showPage() { window->favinfo->setCurrentWidget(page); }
  // The list as shown: "Firma / Name|Beziehung" per row.
  QStringList shownList() const {
    // The columns are found by their titles, so moving a column doesn't break the tests, while
    // renaming one does.
    const QAbstractItemModel& model = *page->cxGridDBTableView2->model();
    int name = -1, type = -1;
    for (int c = 0; c < model.columnCount(); ++c) {
      const QString title = model.headerData(c, Qt::Horizontal).toString();
      if (title == QLatin1String("Firma / Name")) name = c;
      if (title == QLatin1String("Beziehung")) type = c;
    }
    QStringList rows;
    // Only the name is trimmed; the type must match exactly.
    for (int r = 0; r < model.rowCount(); ++r)
      rows << model.index(r, name).data().toString().trimmed() + QLatin1Char('|') +
                  model.index(r, type).data().toString();
    return rows;
  }
  void selectRow(int r) { page->cxGridDBTableView2->selectRow(r); }

  // Picks by the text shown, so the order of the types in the list does not matter.
  static void choose(database::tvelmDirectMRU& list, const char* type) {
    list.setCurrentIndex(list.findText(QString::fromUtf8(type)));
  }
  // The dialog's answer: the partner picked by typing in "Firma oder
  // Person", the two types, "Weiter".
  void answerDialog(const TQuickSearchResult& partner, const char* relship, const char* relshipReturn) {
    // Must be called before the dialog is opened, because the click that opens it doesn't return
    // until the handler has closed it. The partner is captured by copy: the handler runs after
    // this method has returned, when a temporary passed by the caller is already gone.
    whenModal<Tqv_relationships>([this, partner, relship, relshipReturn](Tqv_relationships& dialog) {
      // Taken before anything is entered, so it is the text the dialog opened with.
      introduction = dialog.text1->text();
      // The search is replaced before the key is pressed. Whatever is typed then finds this
      // partner, so the letter B has no meaning of its own.
      dialog.quickSearch = [partner](const QString&) { return std::make_unique<TQuickSearchResult>(partner); };
      QTest::keyClick(dialog.AdressName, Qt::Key_B);
      choose(*dialog.relship, relship);
      choose(*dialog.relshipreturn, relshipReturn);
      dialog.Button7->click();
    });
  }
  // When the click returns the dialog is closed, so the caller can read the list at once.
  void relate(const TQuickSearchResult& partner, const char* relship, const char* relshipReturn) {
    answerDialog(partner, relship, relshipReturn);
    page->Button5->click();
  }
  // Acts on the current row. A disabled QAction ignores trigger(), so without a usable row nothing
  // would move.
  void jump() { page->ZurAdressespringen1->trigger(); }

  // The offscreen picture of the page for the README, when asked for.
  void keepScreenshot() {
    // With the variable unset or empty the test writes no file.
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    window->grab().save(QDir(folder).filePath(QStringLiteral("relationship-page.png")));
  }

  // Serves only the window; data and card work on the real session of the base fixture.
  testing::FakeSession fakeSession;
  std::unique_ptr<database::TDATA> data;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
  // Not owned: it is a tab of the window and is gone once the window is reset.
  RelationshipPage* page = nullptr;
  int alpha = -1, beta = -1, carla = -1, otto = -1, paula = -1, carlaOwn = -1;
  QString introduction;  // text1 of the last dialog answered
};

TEST_F(RelationshipPageTest, ThePageComesRightAfterAnsprechpartner) {
  QTabWidget& pages = *window->favinfo;
  // The position is measured from the neighbouring tab, so pages added further left don't break
  // the test.
  const int contacts = pages.indexOf(window->findChild<QWidget*>(QStringLiteral("tab_ansprechpartner")));
  EXPECT_EQ(pages.indexOf(page), contacts + 1);
  EXPECT_EQ(pages.tabText(contacts + 1), QStringLiteral("Beziehungen"));
}

TEST_F(RelationshipPageTest, RelateTwoAddressesAndJumpBetweenThem) {
  showPage();
  // With an empty list there is no row to delete (Button6) or to change (Button7).
  EXPECT_FALSE(page->Button6->isEnabled());
  EXPECT_FALSE(page->Button7->isEnabled());
  // An AP id of -1 relates to the address itself, not to one of its contact persons.
  relate({QStringLiteral("Beta AG"), beta, -1}, "Lieferant", "Kunde");
  EXPECT_EQ(shownList(), QStringList{QStringLiteral("Beta AG|Lieferant")});
  // The card's name without a second line has no trailing blank in the text.
  EXPECT_TRUE(introduction.contains(QStringLiteral("Adresse Alpha GmbH verknüpfen"))) << introduction.toStdString();
  EXPECT_TRUE(page->Button6->isEnabled());
  EXPECT_TRUE(page->Button7->isEnabled());

  // No row was selected by hand: the test relies on the new relationship being the current row.
  jump();
  EXPECT_EQ(data->CurrentAdressId(), beta);
  EXPECT_EQ(window->favinfo->currentWidget(), page);
  // Seen from Beta, the same pair shows the return type "Kunde" and names Alpha as the partner.
  EXPECT_EQ(shownList(), QStringList{QStringLiteral("Alpha GmbH|Kunde")});
  jump();  // the reverse row leads back
  EXPECT_EQ(data->CurrentAdressId(), alpha);
  EXPECT_EQ(shownList(), QStringList{QStringLiteral("Beta AG|Lieferant")});

  // The main menu's entry opens the same dialog; the person's name shows.
  answerDialog({QStringLiteral("Paula Muster"), beta, paula}, "Partner", "Partner");
  QAction* menuEntry = window->action(QStringLiteral("Beziehung1"));
  // Fatal on purpose: a disabled entry would ignore the trigger and leave the armed handler
  // without a dialog.
  ASSERT_TRUE(menuEntry->isEnabled());
  menuEntry->trigger();
  EXPECT_EQ(shownList(), (QStringList{QStringLiteral("Beta AG|Lieferant"), QStringLiteral("Paula Muster|Partner")}));
  keepScreenshot();
}

TEST_F(RelationshipPageTest, AJumpToAContactPersonOfACompanyOpensThatPerson) {
  // The outcome depends on the partner and on whether an editor is set: either the editor gets the
  // person, or the contacts page selects it, or only the card moves.
  const struct {
    const char* name;
    TQuickSearchResult partner;
    bool editor;
    int opened;       // the person the editor got; -1: not opened
    bool onContacts;  // the page "Ansprechpartner" is shown
  } cases[] = {
      {"no editor: selected on Ansprechpartner", {QStringLiteral("Paula Muster"), beta, paula}, false, -1, true},
      {"with the contact-person form", {QStringLiteral("Paula Muster"), beta, paula}, true, paula, false},
      {"a private person: only the card moves", {QStringLiteral("Carla Conrad"), carla, carlaOwn}, true, -1, false},
  };
  // The cases share one tenant, so Alpha's list grows by one row per case: one, two, then three.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The jump of the case before left another address current, and perhaps another page in front.
    ASSERT_TRUE(data->GotoAdresse(alpha));
    showPage();
    int opened = -1;
    setContactPersonEditor(c.editor ? std::function<bool(bool)>([&](bool existing) {
      EXPECT_TRUE(existing);
      // Read while the editor runs, which shows that the jump has already put AP on the right
      // person before calling it.
      opened = int(data->AP->fieldByName(QStringLiteral("AP_ID")).asInteger());
      return true;
    })
                                    : std::function<bool(bool)>());
    relate(c.partner, "Partner", "Partner");
    // The newest relationship is the last row. In the third case that is row 2 of three; the first
    // two rows both lead to Paula.
    selectRow(page->cxGridDBTableView2->model()->rowCount() - 1);
    page->cxGridDBTableView2DblClick();
    EXPECT_EQ(data->CurrentAdressId(), c.partner.AdressId);
    EXPECT_EQ(opened, c.opened);
    // Compared as truth values, so a case with false also fails if the contacts page comes to the
    // front unasked.
    EXPECT_EQ(window->favinfo->currentWidget() == window->findChild<QWidget*>(QStringLiteral("tab_ansprechpartner")),
              c.onContacts);
    if (c.onContacts) {
      EXPECT_EQ(data->SQL_AP->fieldByName(QStringLiteral("AP_ID")).asInteger(), paula);
    }
  }
}

TEST_F(RelationshipPageTest, AChangeFromThePartnersSideIsPresetAndKeepsTheContactPerson) {
  showPage();
  relate({QStringLiteral("Paula Muster"), beta, paula}, "Lieferant", "Kunde");
  // From Beta the edited row is the reverse one, which names no contact person. Paula is known
  // only to Alpha's row.
  ASSERT_TRUE(data->GotoAdresse(beta));
  ASSERT_EQ(shownList(), QStringList{QStringLiteral("Alpha GmbH|Kunde")});
  QStringList preset;
  whenModal<Tqv_relationships>([&](Tqv_relationships& dialog) {
    // Read before anything is chosen, so these are the dialog's own presets: the partner, then
    // Beta's type, then Alpha's.
    preset << dialog.AdressName->text() << dialog.relshipText() << dialog.relshipReturnText();
    // Only Beta's type is changed; the return type stays at its preset "Lieferant".
    choose(*dialog.relship, "Partner");
    dialog.Button7->click();
  });
  page->Button7->click();
  EXPECT_EQ(preset, (QStringList{QStringLiteral("Alpha GmbH"), QStringLiteral("Kunde"), QStringLiteral("Lieferant")}));
  // Alpha's row still comes first and still names Paula, although the change was made from a
  // dialog showing only Alpha.
  EXPECT_EQ(stored(), (QStringList{row(alpha, beta, paula, "Lieferant"), row(beta, alpha, -1, "Partner")}));
  EXPECT_EQ(shownList(), QStringList{QStringLiteral("Alpha GmbH|Partner")});

  // "Zurück" changes nothing.
  whenModal<Tqv_relationships>([](Tqv_relationships& dialog) { dialog.Button6->click(); });
  page->Button7->click();
  // The same rows as before the second dialog, so leaving it wrote nothing.
  EXPECT_EQ(stored(), (QStringList{row(alpha, beta, paula, "Lieferant"), row(beta, alpha, -1, "Partner")}));
}

TEST_F(RelationshipPageTest, DeletingAsksAndRemovesThePairFromThePartnersSideToo) {
  showPage();
  relate({QStringLiteral("Beta AG"), beta, -1}, "Lieferant", "Kunde");
  ASSERT_TRUE(data->GotoAdresse(beta));
  ScriptedMessages messages;
  // The answer is set up before the click, because the question appears while the click is still
  // running.
  messages.expect(ui::mrNo, QStringLiteral("Möchten Sie diese Beziehung wirklich entfernen?"));
  page->Button6->click();
  // One relationship is two rows, and answering no keeps both.
  EXPECT_EQ(stored().size(), 2);
  messages.expect(ui::mrYes, QStringLiteral("Möchten Sie diese Beziehung wirklich entfernen?"));
  // The second attempt goes through the action instead of the button, so both ways to delete are
  // covered.
  page->Beziehunglschen1->trigger();
  // Beta's card was current, yet Alpha's row is gone as well.
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(shownList().isEmpty());
  // With the list empty again, the commands that need a row are disabled and only creating a new
  // one stays possible.
  EXPECT_FALSE(page->Button6->isEnabled());
  EXPECT_FALSE(page->ZurAdressespringen1->isEnabled());
  EXPECT_TRUE(page->NeueBeziehung1->isEnabled());
}

}  // namespace
}  // namespace velmora::desk
