// The address types editor over a real tenant: the rename of a type and its
// addresses as one unit (under every failing client call, against another
// user's lock and change), saving, discarding and deleting as the user
// meets them, and the main window's commands that open it.

#include "core/forms/tests/modal_helper.h"
#include "core/log/command_line.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/rights/withheld_controls.h"
#include "database/session/concurrent_change.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/masterdata/address_type_writes.h"
#include "desk/masterdata/qv_adressart.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;
using database::testing::programLog;
using ui::testing::ScriptedMessages;

const QString kName = QStringLiteral("ADRARTBEZ");
const QString kAskRevert = QStringLiteral("Änderungen zurücksetzen?");

class AddressTypes : public DataModuleFixture {
 protected:
  void TearDown() override {
    db::FaultInjector::disarm();
    DataModuleFixture::TearDown();
  }

  // Two types, three addresses and a contact person of "Kunde", one address
  // of "Lieferant"; written by another user before the data module opens.
  void seed() const {
    for (const char* type : {"Kunde", "Lieferant"})
      execAsOtherUser(QStringLiteral("insert into ADRART (ADRARTBEZ) values ('%1')").arg(QLatin1String(type)));
    for (const char* firma : {"A", "B", "C"})
      execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, ADRART, TYP) values ('%1', 'Kunde', 0)")
                          .arg(QLatin1String(firma)));
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, ADRART, TYP) values ('D', 'Lieferant', 0)"));
    execAsOtherUser(
        QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, APADRART) "
                       "select ADRESS_ID, 'Paula', 'Muster', 'N', 'Kunde' from ADRESSE where FIRMA = 'A'"));
  }

  // The types and everything that refers to one by its name, as another
  // connection sees them: "ADRART|name", "AP|type" and "FIRMA|type".
  QString stored() const {
    QStringList rows =
        rowsOf(QStringLiteral("select 'ADRART', ADRARTBEZ from ADRART union all "
                              "select FIRMA, ADRART from ADRESSE union all "
                              "select 'AP', APADRART from AP"));
    rows.sort();
    return rows.join(u' ');
  }
  static QString storedWith(const QString& customerType) {
    QStringList rows{QStringLiteral("A|") + customerType, QStringLiteral("ADRART|") + customerType,
                     QStringLiteral("ADRART|Lieferant"),  QStringLiteral("AP|") + customerType,
                     QStringLiteral("B|") + customerType, QStringLiteral("C|") + customerType,
                     QStringLiteral("D|Lieferant")};
    rows.sort();
    return rows.join(u' ');
  }

  std::unique_ptr<Tqv_adressart> openEditor() {
    auto form = std::make_unique<Tqv_adressart>(data(), session());
    form->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    data().hooks.reloadAddressTypes = [this] { ++reloads; };
    form->show();
    return form;
  }

  // Clicks the type's row in the grid.
  static void selectType(Tqv_adressart& form, const QString& name) {
    QTableView& grid = *form.cxGrid1DBTableView1;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
      for (int column = 0; column < grid.model()->columnCount(); ++column)
        if (!grid.isColumnHidden(column) && grid.model()->index(row, column).data().toString() == name)
          grid.selectRow(row);
  }

  static void type(dataset::DBEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);  // an edit by the user
  }

  QString currentType() { return data().DB_ADRART->fieldByName(kName).asString(); }
  static bool onEditPage(const Tqv_adressart& form) {
    return form.area_view->currentIndex() == 1 && form.area_btn->currentIndex() == 1;
  }

  QStringList bubbles;
  int reloads = 0;
};

// --- the writes apart from the window ---

TEST_F(AddressTypes, ARenameIsOneUnitWhicheverClientCallFails) {
  seed();
  database::TDATA& d = data();
  dataset::Dataset& types = *d.DB_ADRART;
  int failures = 0;
  for (int n = 1; n < 500; ++n) {
    types.Close();
    types.Open();
    ASSERT_TRUE(types.Locate(kName, QStringLiteral("Kunde")));
    types.Edit();
    types.fieldByName(kName).setValue(QStringLiteral("Vertragskunde"));
    db::FaultInjector::failCall(n, {db::isc::networkError});
    const AddressTypeWrite written = saveAddressType(d, session(), QStringLiteral("Kunde"));
    if (db::FaultInjector::pending()) {  // the save needs fewer than n calls
      db::FaultInjector::disarm();
      EXPECT_EQ(written.result, AddressTypeWriteResult::Done);
      EXPECT_EQ(stored(), storedWith(QStringLiteral("Vertragskunde")));
      break;
    }
    ++failures;
    if (types.State() != dataset::DatasetState::dsBrowse) types.Cancel();
    const QString seen = stored();
    const bool renamed = seen == storedWith(QStringLiteral("Vertragskunde"));
    EXPECT_TRUE(renamed || seen == storedWith(QStringLiteral("Kunde"))) << "call " << n << ": " << seen.toStdString();
    // Only a failure after the commit (reading the list again) leaves the
    // rename done, and then the save says so.
    EXPECT_EQ(written.result == AddressTypeWriteResult::Done, renamed) << "call " << n;
    if (written.result != AddressTypeWriteResult::Done) {
      EXPECT_EQ(written.result, AddressTypeWriteResult::Failed) << "call " << n;
    }
    if (renamed) {
      execAsOtherUser(QStringLiteral("update ADRART set ADRARTBEZ = 'Kunde' where ADRARTBEZ = 'Vertragskunde'"));
      execAsOtherUser(QStringLiteral("execute procedure ADRART_UPDATE('Kunde', 'Vertragskunde')"));
    }
  }
  EXPECT_GT(failures, 3);
  EXPECT_TRUE(programLog().contains(QStringLiteral("error while changing adressart")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("sp_UpdateAdrArt execution failed.")));
}

// Another user has one of the "Kunde" addresses open for writing: a rename
// has to wait for it, a save that keeps the name does not touch the addresses.
TEST_F(AddressTypes, OnlyANewNameReachesTheAddresses) {
  seed();
  const struct {
    const char* name;
    const char* newName;
    AddressTypeWriteResult result;
  } cases[] = {
      {"name kept", "Kunde", AddressTypeWriteResult::Done},
      {"name changed", "Stammkunde", AddressTypeWriteResult::ConcurrentChange},
  };
  database::TDATA& d = data();
  dataset::Dataset& types = *d.DB_ADRART;
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  for (const auto& c : cases) {
    db::Transaction open(other);
    db::Statement(open, QStringLiteral("update ADRESSE set FIRMA = 'A' where FIRMA = 'A'")).execute();
    ASSERT_TRUE(types.Locate(kName, QStringLiteral("Kunde")));
    types.Edit();
    types.fieldByName(kName).setValue(QString::fromUtf8(c.newName));
    EXPECT_EQ(saveAddressType(d, session(), QStringLiteral("Kunde")).result, c.result) << c.name;
    EXPECT_EQ(stored(), storedWith(QStringLiteral("Kunde"))) << c.name;
    if (types.State() != dataset::DatasetState::dsBrowse) types.Cancel();
    open.rollback();
  }
}

// --- the editor as the user meets it ---

TEST_F(AddressTypes, RenamingKundeToVertragskundeRenamesEveryAddressOfIt) {
  seed();
  auto form = openEditor();
  selectType(*form, QStringLiteral("Kunde"));
  ASSERT_EQ(currentType(), QStringLiteral("Kunde"));
  form->btn_edit->click();
  ASSERT_TRUE(onEditPage(*form));
  EXPECT_EQ(form->bez->text(), QStringLiteral("Kunde"));
  type(form->bez, QStringLiteral("Vertragskunde"));
  form->btn_save->click();

  EXPECT_FALSE(onEditPage(*form));
  EXPECT_EQ(stored(), storedWith(QStringLiteral("Vertragskunde")));
  EXPECT_TRUE(data().DB_ADRART->Locate(kName, QStringLiteral("Vertragskunde")));
  EXPECT_FALSE(data().DB_ADRART->Locate(kName, QStringLiteral("Kunde")));
}

TEST_F(AddressTypes, AFailedRenameKeepsTheInputAndChangesNothing) {
  seed();
  ScriptedMessages messages;
  auto form = openEditor();
  selectType(*form, QStringLiteral("Kunde"));
  form->btn_edit->click();
  type(form->bez, QStringLiteral("Vertragskunde"));
  db::FaultInjector::failCall(1, {db::isc::networkError});
  messages.expect(ui::mrOk, QStringLiteral("Die Adressart konnte nicht gespeichert werden. Es wurde nichts geändert."));
  form->btn_save->click();

  EXPECT_TRUE(onEditPage(*form));
  EXPECT_TRUE(form->isEditing());
  EXPECT_EQ(form->bez->text(), QStringLiteral("Vertragskunde"));
  EXPECT_EQ(stored(), storedWith(QStringLiteral("Kunde")));
  EXPECT_TRUE(programLog().contains(QStringLiteral("error while changing adressart")));

  form->btn_save->click();  // once more, and it works
  EXPECT_FALSE(onEditPage(*form));
  EXPECT_EQ(stored(), storedWith(QStringLiteral("Vertragskunde")));
}

TEST_F(AddressTypes, ANewTenantStartsEmptyAndANameIsRequired) {
  auto form = openEditor();
  EXPECT_FALSE(form->btn_edit->isEnabled());
  EXPECT_FALSE(form->btn_del->isEnabled());
  EXPECT_FALSE(form->ndern1->isEnabled());

  form->btn_new->click();
  ASSERT_TRUE(onEditPage(*form));
  form->btn_save->click();
  type(form->bez, QStringLiteral("   "));
  form->btn_save->click();
  EXPECT_EQ(bubbles, QStringList(2, QStringLiteral("bez|Bezeichung eingeben.")));
  EXPECT_TRUE(onEditPage(*form));
  EXPECT_TRUE(form->isEditing());
  EXPECT_TRUE(rowsOf(QStringLiteral("select ADRARTBEZ from ADRART")).isEmpty());

  type(form->bez, QStringLiteral("Interessent"));
  form->btn_save->click();
  EXPECT_FALSE(onEditPage(*form));
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRARTBEZ from ADRART")), QStringList{QStringLiteral("Interessent")});
  EXPECT_TRUE(form->btn_edit->isEnabled());
  EXPECT_TRUE(form->btn_del->isEnabled());
}

TEST_F(AddressTypes, ClosingWhileANewTypeIsTypedAsksToDiscardIt) {
  ScriptedMessages messages;
  auto form = openEditor();
  form->btn_new->click();
  type(form->bez, QStringLiteral("Interes"));

  messages.expect(ui::mrNo, kAskRevert);
  form->btn_cancel->click();
  EXPECT_TRUE(onEditPage(*form));
  messages.expect(ui::mrNo, kAskRevert);
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->isEditing());
  EXPECT_EQ(form->bez->text(), QStringLiteral("Interes"));
  EXPECT_EQ(reloads, 0);

  messages.expect(ui::mrYes, kAskRevert);
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->isEditing());
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(rowsOf(QStringLiteral("select ADRARTBEZ from ADRART")).isEmpty());
}

TEST_F(AddressTypes, DeleteAsksAndTheAddressesKeepTheirTypeText) {
  seed();
  ScriptedMessages messages;
  auto form = openEditor();
  selectType(*form, QStringLiteral("Kunde"));
  messages.expect(ui::mrNo, QStringLiteral("Möchte Sie die Adressart \"Kunde\" wirklich löschen?"));
  QTest::keyClick(form->cxGrid1DBTableView1, Qt::Key_Delete);
  EXPECT_EQ(stored(), storedWith(QStringLiteral("Kunde")));

  messages.expect(ui::mrYes, QStringLiteral("\"Kunde\""));
  form->btn_del->click();
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRARTBEZ from ADRART")), QStringList{QStringLiteral("Lieferant")});
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRART from ADRESSE where FIRMA in ('A', 'B', 'C')")),
            QStringList(3, QStringLiteral("Kunde")));
  EXPECT_TRUE(form->btn_del->isEnabled());  // "Lieferant" is left
}

TEST_F(AddressTypes, APostConflictShowsTheSharedMessageRefreshesAndCloses) {
  seed();
  ScriptedMessages messages;
  auto form = openEditor();
  selectType(*form, QStringLiteral("Kunde"));
  form->btn_edit->click();
  type(form->bez, QStringLiteral("Stammkunde"));
  execAsOtherUser(QStringLiteral("update ADRART set ADRARTBEZ = 'Bestandskunde' where ADRARTBEZ = 'Kunde'"));
  messages.expect(ui::mrOk, database::concurrentChangeMessage());
  form->btn_save->click();

  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(reloads, 1);
  // The other user's name stands; the addresses were not renamed.
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRARTBEZ from ADRART order by 1")),
            (QStringList{QStringLiteral("Bestandskunde"), QStringLiteral("Lieferant")}));
  EXPECT_EQ(rowsOf(QStringLiteral("select distinct ADRART from ADRESSE where FIRMA <> 'D'")),
            QStringList{QStringLiteral("Kunde")});
  // The session read its data again.
  EXPECT_TRUE(data().DB_ADRART->Locate(kName, QStringLiteral("Bestandskunde")));
}

// --- the main window's commands ---

class AddressTypesInTheMainWindow : public AddressTypes {
 protected:
  void SetUp() override {
    AddressTypes::SetUp();
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
  }
  void TearDown() override {
    card.reset();
    window.reset();
    AddressTypes::TearDown();
  }
  void openWindow() {
    fakeSession.rights.Admin = true;
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(data(), session(), subSystem().InternalOptions());
    card->attachTo(*window);
    window->show();
  }

  testing::FakeSession fakeSession;  // an administrator
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
};

TEST_F(AddressTypesInTheMainWindow, ANewTypeIsInTheCardsListAfterTheEditorCloses) {
  openWindow();
  EXPECT_EQ(card->kdr_adrart->count(), 0);
  bool reloadedBeforeClose = true;
  using core::testing::whenModal;
  whenModal<Tqv_adressart>([&](Tqv_adressart& form) {
    form.btn_new->click();
    type(form.bez, QStringLiteral("Interessent"));
    form.btn_save->click();
    reloadedBeforeClose = card->kdr_adrart->findText(QStringLiteral("Interessent")) >= 0;
    form.btn_back->click();
  });
  window->action(QStringLiteral("AdressArten1"))->trigger();
  EXPECT_FALSE(reloadedBeforeClose);
  EXPECT_GE(card->kdr_adrart->findText(QStringLiteral("Interessent")), 0);

  bool opened = false;
  whenModal<Tqv_adressart>([&](Tqv_adressart& form) {
    opened = true;
    form.btn_back->click();
  });
  window->action(QStringLiteral("Adressartenbearbeiten1"))->trigger();
  EXPECT_TRUE(opened);
}

TEST(AddressTypeCommands, FollowTheRightOfTheMasterData) {
  core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
  const struct {
    const char* name;
    QStringList rights;
    bool editorCommand;
  } cases[] = {
      {"with #003#STMADRART", {QStringLiteral("#003#STMADRART")}, true},
      {"without it", {}, false},
  };
  for (const auto& c : cases) {
    testing::FakeSession session;
    session.rights.Rights = c.rights;
    testing::FakeCard card;
    Tfrm_kdr1 window(session, &card);
    window.Stammdaten1Click();
    QAction* editor = window.action(QStringLiteral("AdressArten1"));
    EXPECT_EQ(editor->isEnabled(), c.editorCommand) << c.name;
    EXPECT_EQ(database::isWithheld(editor), !c.editorCommand) << c.name;
    EXPECT_NE(editor->toolTip(), QStringLiteral("In dieser Version noch nicht verfügbar.")) << c.name;
    // The entry of the address-type popup has no right of its own.
    EXPECT_TRUE(window.action(QStringLiteral("Adressartenbearbeiten1"))->isEnabled()) << c.name;
  }
}

TEST(AddressTypeCommands, WithoutTheDataModuleNothingOpensAndTheLogSaysWhy) {
  core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
  testing::FakeSession session;
  session.rights.Admin = true;
  testing::FakeCard card;
  Tfrm_kdr1 window(session, &card);
  window.action(QStringLiteral("AdressArten1"))->trigger();
  EXPECT_TRUE(
      programLog().contains(QStringLiteral("ShowAddressTypes: ohne Sitzung und Datenmodul keine Adressarten.")));
}

}  // namespace
}  // namespace velmora::desk
