// The list manager over a real tenant: a list made by hand needs a name and
// starts as no action list; a list is renamed, given an owner and made an
// action list; deleting asks first; opening ends with "retry" and the
// chosen list; removing a campaign and deleting the addresses act on the
// addresses the list's selection finds when the button is pressed.

#include "contacts/campaigns/list_work_types.h"
#include "contacts/listmanager/qv_kdrliste.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/db_check_box.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

class ListManager : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    data();
  }

  // The bubble hook is replaced so that a refused input is recorded instead of shown. It captures
  // the fixture, so the view must not outlive the test. The view has to be shown, since a child of
  // a hidden window reports isVisible() as false and the visibility checks would fail.
  std::unique_ptr<Tqv_kdrliste> openManager() {
    auto view = std::make_unique<Tqv_kdrliste>(session());
    view->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    view->show();
    return view;
  }

  // Quotes in the selection are doubled so that a condition such as ORT = 'Berlin' survives inside
  // the SQL literal; the name is inserted as it is and must hold no quote. Neither text may
  // contain a percent sign followed by a digit, because the last arg() replaces the lowest marker
  // still present.
  int storedList(const QString& name, const QString& sql, int listart = 0) {
    execAsOtherUser(QStringLiteral("insert into AKTION (AKTION_NAME, \"SQL\", LISTART, MITARBEITER, AKLIST) "
                                   "values ('%1', '%2', %3, -1, 1)")
                        .arg(name, QString(sql).replace(u'\'', QLatin1String("''")))
                        .arg(listart));
    // The highest id is taken for the row just inserted, which relies on ids that rise and on no
    // other insert in between.
    return intOf(QStringLiteral("select max(AKTION_ID) from AKTION"));
  }

  // Real key events are sent, because setText() would not emit textEdited as typing does; the
  // selection makes the new text replace the old one.
  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  // Tries the rows one after the other until the view reports the wanted id, so tests need not
  // know the sort order. The fatal assertions need a void function and leave just this helper, not
  // the calling test.
  static void selectRow(Tqv_kdrliste& view, int aktionId) {
    ASSERT_TRUE(view.grid->model() != nullptr);
    for (int row = 0; row < view.grid->model()->rowCount(); ++row) {
      view.grid->selectRow(row);
      if (view.currentAktionId() == aktionId) return;
    }
    FAIL() << "no row for list " << aktionId;
  }

  // One entry per refused input, as "object name|title"; the bubble's longer text is dropped.
  QStringList bubbles;
};

TEST_F(ListManager, AListMadeByHandNeedsANameAndIsStoredWithItsOwnerAsNoActionList) {
  const int worker = currentUser();
  auto view = openManager();
  EXPECT_FALSE(view->btn_edit->isEnabled());
  view->btn_newapClick();
  ASSERT_EQ(view->currentPage(), Tqv_kdrliste::EditPage);
  // The new list is not stored yet, so there is nothing to open; the button is enabled when a
  // stored list is edited.
  EXPECT_FALSE(view->btn_kdropen->isEnabled());
  view->Button5Click();
  EXPECT_EQ(bubbles, QStringList{"AKTION_NAME|Bezeichung eingeben."});
  // The refusal keeps the record in edit mode, so the name can be typed and the same record stored
  // below.
  EXPECT_TRUE(view->isEditing());

  type(view->AKTION_NAME, QStringLiteral("Messe 2027"));
  const int index = view->mitarbeiter->findData(worker);
  ASSERT_GE(index, 0);
  view->mitarbeiter->setCurrentIndex(index);
  // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
  // the test emits it itself.
  Q_EMIT view->mitarbeiter->activated(index);
  view->Button5Click();
  EXPECT_EQ(view->currentPage(), Tqv_kdrliste::OverviewPage);
  // CREATED is compared inside the query, so the expected row holds "true" and no date. AKLIST 1
  // is the value of a list that is no action list.
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME, MITARBEITER, AKLIST, LISTART, CREATED = current_date "
                                  "from AKTION")),
            QStringList{QStringLiteral("Messe 2027|%1|1|0|true").arg(worker)});
  EXPECT_TRUE(view->btn_edit->isEnabled());
}

TEST_F(ListManager, AListIsRenamedAndMadeAnActionListAndZurueckAsksBeforeItForgets) {
  ScriptedMessages messages;
  const int id = storedList(QStringLiteral("Kunden"), QStringLiteral("select ADRESS_ID from ADRESSE"));
  auto view = openManager();
  selectRow(*view, id);
  view->btn_editClick();
  ASSERT_TRUE(view->isEditing());
  EXPECT_TRUE(view->btn_kdropen->isEnabled());
  EXPECT_FALSE(view->Button1->isVisible());  // no phone campaign
  type(view->AKTION_NAME, QStringLiteral("Stammkunden"));
  // The flag is stored inverted: the row was inserted with AKLIST 1 and shows an empty box, and
  // ticking it stores the 0 expected below.
  ASSERT_FALSE(view->aklist->isChecked());
  view->aklist->click();

  // The answer has to be queued before the click that raises the question. "No" keeps the typed
  // name and the ticked box, and both are stored by the following Button5Click.
  messages.expect(ui::mrNo, QStringLiteral("Änderungen zurücksetzen?"));
  view->btn_zurueck->click();
  EXPECT_TRUE(view->isEditing());
  view->Button5Click();
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME, AKLIST, UPDATED = current_date from AKTION")),
            QStringList{"Stammkunden|0|true"});

  // The list is looked up again by its id, so the test does not depend on which row is current
  // after storing.
  selectRow(*view, id);
  view->btn_editClick();
  type(view->AKTION_NAME, QStringLiteral("Verworfen"));
  // "Yes" drops the edit and returns to the overview; the table still holds the name stored
  // before.
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  view->btn_zurueck->click();
  EXPECT_EQ(view->currentPage(), Tqv_kdrliste::OverviewPage);
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME from AKTION")), QStringList{"Stammkunden"});
}

TEST_F(ListManager, DeletingAsksFirstAndOpeningEndsWithTheChosenList) {
  ScriptedMessages messages;
  const int keep = storedList(QStringLiteral("Behalten"), QStringLiteral("select ADRESS_ID from ADRESSE"));
  const int drop = storedList(QStringLiteral("Weg"), QStringLiteral("select ADRESS_ID from ADRESSE"));
  auto view = openManager();
  selectRow(*view, drop);
  messages.expect(ui::mrNo, QStringLiteral("Möchstest Du die Adressliste wirklich löschen?"));
  view->btn_delete->click();
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AKTION")), 2);
  messages.expect(ui::mrYes, QStringLiteral("Möchstest Du die Adressliste wirklich löschen?"));
  // No row is selected again here: after "No" the same list must still be the current one.
  view->btn_delete->click();
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_ID from AKTION")), QStringList{QString::number(keep)});

  selectRow(*view, keep);
  view->btn_editClick();
  // Nothing was changed on the edit page, so no question about resetting is scripted before the
  // list is opened.
  view->btn_kdropen->click();
  EXPECT_EQ(view->result(), Tqv_kdrliste::OpenListResult);
  EXPECT_EQ(view->chosenAktionId(), keep);
}

TEST_F(ListManager, CampaignRemovalAndDeletionActOnTheAddressesTheListFindsWhenAsked) {
  ScriptedMessages messages;
  const int berlin1 = newAddress(QStringLiteral("Meier"));
  const int berlin2 = newAddress(QStringLiteral("Schulz"));
  const int hamburg = newAddress(QStringLiteral("Lehmann"));
  // Lehmann is left out, so the stored selection finds two addresses at first and a third one
  // later.
  execAsOtherUser(
      QStringLiteral("update ADRESSE set ORT = 'Berlin' where ADRESS_ID in (%1, %2)").arg(berlin1).arg(berlin2));
  // LISTART 1 is what makes Button1 visible below; the list of the earlier test has 0 and hides
  // it.
  const int id = storedList(QStringLiteral("Aktion Berlin"),
                            QStringLiteral("SELECT ADRESSE.ADRESS_ID AS ADRESS_ID, ADRESSE.FIRMA AS FIRMA\n"
                                           "FROM ADRESSE\nWHERE ADRESSE.ORT = 'Berlin'"),
                            1);
  auto view = openManager();
  std::vector<int> removedKeys, deletedKeys;
  view->removeCampaign = [&](int aktionId, const std::vector<int>& keys, std::function<void(bool&)> step) {
    EXPECT_EQ(aktionId, id);
    EXPECT_TRUE(view->progress->isVisible());
    EXPECT_FALSE(view->btn_close->isEnabled());
    removedKeys = keys;
    bool go = true;
    for (std::size_t i = 0; i < keys.size(); ++i) step(go);
    return ListWorkResult{};
  };
  // This one reports no progress and just keeps the keys it was given.
  view->deleteAddresses = [&](const std::vector<int>& keys, std::function<void(bool&)>) {
    deletedKeys = keys;
    return ListWorkResult{};
  };

  selectRow(*view, id);
  view->btn_editClick();
  EXPECT_TRUE(view->Button1->isVisible());
  messages.expect(ui::mrOk, QStringLiteral("Telefonaktion erfolgreich gelöscht."));
  view->Button1->click();
  // The order counts as well: the keys are expected in the order in which the addresses were made.
  EXPECT_EQ(removedKeys, (std::vector<int>{berlin1, berlin2}));
  EXPECT_EQ(view->progress->value(), 2);
  EXPECT_FALSE(view->progress->isVisible());
  EXPECT_TRUE(view->btn_close->isEnabled());
  // Removing the campaign also ends the edit, so the list is selected again before the deletion.
  EXPECT_FALSE(view->isEditing());

  // Hamburg joins the selection: the deletion reads the keys anew.
  execAsOtherUser(QStringLiteral("update ADRESSE set ORT = 'Berlin' where ADRESS_ID = %1").arg(hamburg));
  selectRow(*view, id);
  messages.expect(ui::mrNo, QStringLiteral("alle Adressen dieser Liste unwiederruflich"));
  view->Button2Click();
  // After "No" the worker must not have run at all, so no keys were handed over.
  EXPECT_TRUE(deletedKeys.empty());
  messages.expect(ui::mrYes, QStringLiteral("alle Adressen dieser Liste unwiederruflich"));
  view->Button2Click();
  EXPECT_EQ(deletedKeys, (std::vector<int>{berlin1, berlin2, hamburg}));
  // A confirmed deletion closes the dialog as accepted, which sets it apart from opening a list
  // with OpenListResult.
  EXPECT_EQ(view->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace velmora::contacts
