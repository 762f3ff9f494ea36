// The industries form over a real tenant: new, change and delete as the
// user meets them, the required name, "Alles löschen" with its two
// questions, leaving while editing, and another user's change.

#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/session/tests/session_fixture.h"
#include "desk/industries/frm_branche.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace velmora::desk {
namespace {

using ui::testing::ScriptedMessages;

const QString kAskRevert = QStringLiteral("Änderungen zurücksetzen?");

// Gives each test a logged-in session and records what the form reports: bubbles as
// "control|title", and in reloads how often industriesChanged ran.
class IndustriesForm : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // A fatal failure here keeps the test body from running without a login.
    ASSERT_TRUE(logIn());
  }

  // Opens the form without a parent and with show() instead of exec(), so the call returns and the
  // test itself clicks through the form. The bubble is replaced by a recorder, and no import
  // callback is set.
  std::unique_ptr<Tfrm_branche> openForm() {
    auto form = std::make_unique<Tfrm_branche>(session());
    form->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    form->industriesChanged = [this] { ++reloads; };
    form->show();
    return form;
  }

  // BRANCHE as another connection sees it: "name|description", sorted.
  QStringList stored() const {
    // Read over a separate connection, so only committed rows appear. A missing description
    // becomes an empty text, giving for example "Handel|".
    QStringList rows = db::testing::committedRows(
        tenantFile(), QStringLiteral("select BRANCHE, coalesce(BESCHREIBUNG, '') from BRANCHE"));
    // The query has no order of its own, so the rows are sorted to make comparisons stable.
    rows.sort();
    return rows;
  }

  // Selecting everything first makes the insert replace the old content instead of adding to it.
  static void type(dataset::DBEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }
  // Both page books must agree; one of them alone on the edit page counts as false.
  static bool onEditPage(const Tfrm_branche& form) {
    return form.area_view->currentIndex() == 1 && form.area_btn->currentIndex() == 1;
  }
  // Makes the named row the dataset's current one, which is the row that change and delete work
  // on.
  void selectIndustry(const QString& name) { ASSERT_TRUE(session().BRANCHE->Locate(QStringLiteral("BRANCHE"), name)); }

  QStringList bubbles;
  int reloads = 0;
};

// Follows one industry from an empty table through a refused save, a save, a change and a delete
// back to an empty table. After each step the committed rows are compared, not just the form.
TEST_F(IndustriesForm, NewChangeAndDeleteWithARequiredName) {
  ScriptedMessages messages;
  auto form = openForm();
  EXPECT_FALSE(form->btn_edit->isEnabled()) << "nothing to change in an empty list";
  EXPECT_FALSE(form->btn_del->isEnabled());

  form->btn_new->click();
  ASSERT_TRUE(onEditPage(*form));
  // Only the description is filled in, so the save fails on the missing name alone.
  type(form->beschreibung, QStringLiteral("ohne Namen"));
  form->btn_save->click();
  EXPECT_EQ(bubbles, QStringList{QStringLiteral("branche|Branchenbezeichnung eingeben.")});
  EXPECT_TRUE(onEditPage(*form)) << "the input stays for the name";
  EXPECT_TRUE(stored().isEmpty());

  type(form->branche, QStringLiteral("Maschinenbau"));
  form->btn_save->click();
  EXPECT_FALSE(onEditPage(*form));
  // The description typed before the refused save is stored too, which shows that the refusal kept
  // the input.
  EXPECT_EQ(stored(), QStringList{QStringLiteral("Maschinenbau|ohne Namen")});
  EXPECT_TRUE(form->btn_edit->isEnabled());

  selectIndustry(QStringLiteral("Maschinenbau"));
  form->btn_edit->click();
  ASSERT_TRUE(onEditPage(*form));
  type(form->beschreibung, QStringLiteral("Anlagen"));
  form->btn_save->click();
  EXPECT_EQ(stored(), QStringList{QStringLiteral("Maschinenbau|Anlagen")});

  selectIndustry(QStringLiteral("Maschinenbau"));
  // The first answer is No and the row must survive; the second run answers Yes to the same
  // question.
  messages.expect(ui::mrNo, QStringLiteral("Möchtest Du die Branche \"Maschinenbau\" wirklich löschen?"));
  form->btn_del->click();
  EXPECT_EQ(stored().size(), 1);
  messages.expect(ui::mrYes, QStringLiteral("\"Maschinenbau\""));
  form->btn_del->click();
  EXPECT_TRUE(stored().isEmpty());
  // The last row is gone, so the button is disabled again without reopening the form.
  EXPECT_FALSE(form->btn_del->isEnabled());
}

TEST_F(IndustriesForm, AllesLoeschenEmptiesTheTableOnlyAfterTwoYes) {
  struct Case {
    const char* name;
    // One answer per question that should appear: a first No must end the command before the
    // second question, so that case lists a single answer.
    std::vector<ui::ModalResult> answers;
    bool emptied;
  };
  const Case cases[] = {
      {"first No", {ui::mrNo}, false},
      {"second No", {ui::mrYes, ui::mrNo}, false},
      {"two Yes", {ui::mrYes, ui::mrYes}, true},
  };
  // Inserted once before the loop and never touched by it. Its number 7 is the BRANCHE_ID that
  // each case gives to "Handel", so the last check can tell whether deleting the industries
  // changed the address.
  execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, BRANCHE, TYP) values ('A', 7, 0)"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same two rows, whatever the case before it left behind.
    execAsOtherUser(QStringLiteral("delete from BRANCHE"));
    execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE_ID, BRANCHE) values (7, 'Handel')"));
    execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE) values ('Bau')"));
    // The rows were written by another user, so the session has to read its data again before the
    // form opens.
    session().RefreshDatabases();
    auto form = openForm();
    ScriptedMessages messages;
    messages.expect(c.answers[0], QStringLiteral("alle Branchenbezeichnungen löschen"));
    if (c.answers.size() > 1) messages.expect(c.answers[1], QStringLiteral("Sind Sie sich sicher?"));
    form->Allesloeschen1->trigger();
    EXPECT_EQ(stored().isEmpty(), c.emptied);
    // Compares the session's own dataset as well, since the delete statement does not go through
    // it.
    EXPECT_EQ(session().BRANCHE->IsEmpty(), c.emptied) << "the list shows what is stored";
  }
  EXPECT_EQ(db::testing::committedRows(tenantFile(), QStringLiteral("select BRANCHE from ADRESSE")),
            QStringList{QStringLiteral("7")})
      << "the addresses keep their industry numbers";
}

// Tries leaving in three ways: closing with No, "Zurück" with Yes, and closing from the list.
TEST_F(IndustriesForm, LeavingWhileEditingAsksAndNoKeepsTheFormOpen) {
  ScriptedMessages messages;
  auto form = openForm();
  form->btn_new->click();
  type(form->branche, QStringLiteral("Handel"));

  messages.expect(ui::mrNo, kAskRevert);
  form->reject();  // the title bar's close
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(onEditPage(*form));
  // The refused close returns before the callback is run, so nothing has been counted yet.
  EXPECT_EQ(reloads, 0);

  messages.expect(ui::mrYes, kAskRevert);
  form->btn_cancel->click();
  EXPECT_FALSE(onEditPage(*form));
  EXPECT_TRUE(form->isVisible()) << "\"Zurück\" returns to the list";

  // No question is scripted here because "Zurück" has already ended the edit.
  form->btn_close->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(reloads, 1) << "the main window reads its industry lists again";
  EXPECT_TRUE(stored().isEmpty());
}

// The order creates the conflict: the form starts editing the row, the other user then commits a
// change to it, and only afterwards is the form saved.
TEST_F(IndustriesForm, AnotherUsersChangeEndsTheEditWithTheSharedMessage) {
  execAsOtherUser(QStringLiteral("insert into BRANCHE (BRANCHE) values ('Handel')"));
  session().RefreshDatabases();
  ScriptedMessages messages;
  auto form = openForm();
  selectIndustry(QStringLiteral("Handel"));
  form->btn_edit->click();
  type(form->branche, QStringLiteral("Handel (meins)"));
  execAsOtherUser(QStringLiteral("update BRANCHE set BRANCHE = 'Handel (Kollege)'"));

  messages.expect(ui::mrOk, database::concurrentChangeMessage());
  form->btn_save->click();
  EXPECT_FALSE(form->isVisible());
  // The form closes by accept() here, although the user's own change was not stored.
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(stored(), QStringList{QStringLiteral("Handel (Kollege)|")});
  // The name is looked up in the session's dataset, where it can only be found if the rows were
  // read after the other user's update.
  EXPECT_TRUE(session().BRANCHE->Locate(QStringLiteral("BRANCHE"), QStringLiteral("Handel (Kollege)")))
      << "the session read its data again";
}

}  // namespace
}  // namespace velmora::desk
