// The users form over a real tenant: the delete rules, the removal of a
// user who owns addresses and appointments through the assistant (also
// while another connection holds one of them), the password rules of new
// and edited users, the rights letters and the last administrator's flag.

#include "core/forms/tests/modal_helper.h"
#include "desk/users/frm_mitarbeiter.h"
#include "desk/users/qa_user.h"
#include "desk/users/tests/users_fixture.h"
#include "desk/users/user_rights_editor.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/statement.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace velmora::desk {
namespace {

using ui::testing::ScriptedMessages;

// Only the fixed beginning of the question, as the rest names the user.
const QString kAskDelete = QStringLiteral("Soll der Mitarbeiter");
const QString kNotDeleted = QStringLiteral("Der Mitarbeiter wurde nicht gelöscht.");

// Opens the form beside the fixture's own session, so a test can move the users table to a record
// and then press the form's buttons. Hints are gathered in bubbles and calls of usersChanged are
// counted in closes. Messages and the modal assistant have to be scripted before the click that
// raises them, because that click returns only after they are answered.
class UsersForm : public testing::UsersFixture {
 protected:
  // Both callbacks hold the fixture's pointer, so the form has to be destroyed before the fixture;
  // the tests keep it in a local variable.
  std::unique_ptr<Tfrm_mitarbeiter> openForm() {
    auto form = std::make_unique<Tfrm_mitarbeiter>(session(), data());
    form->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    form->usersChanged = [this] { ++closes; };
    form->show();
    return form;
  }
  // Page 1 of area_view is the edit page; a save that is refused leaves the form on it.
  static bool onEditPage(const Tfrm_mitarbeiter& form) { return form.area_view->currentIndex() == 1; }

  // The assistant of the delete: choose the substitute, and on the
  // appointment page (when it comes) the given option.
  void answerAssistant(int substitute, bool deleteAppointments, QStringList* offered = nullptr) {
    // The handler runs later, inside the delete click, when answerAssistant has long returned. It
    // therefore copies its parameters; offered is copied as a pointer only, so the caller's list
    // must live until that click is done.
    core::testing::whenModal<Tqa_user>([=](Tqa_user& assistant) {
      for (int row = 0; row < assistant.userlist3->count(); ++row) {
        const int id = assistant.userlist3->item(row)->data(Qt::UserRole).toInt();
        if (offered) *offered << assistant.userlist3->item(row)->text();
        // Compared by id, since two users may carry the same name. Without a match the selection
        // stays as the assistant set it.
        if (id == substitute) assistant.userlist3->setCurrentRow(row);
      }
      assistant.btn_next->click();
      // After the click the assistant has either closed, when there are no appointments to decide
      // on, or moved to WChange2. Only the second case has an option to set and needs another
      // click.
      if (assistant.isVisible() && assistant.scr->currentIndex() == Tqa_user::WChange2) {
        (deleteAppointments ? assistant.rb_delete : assistant.rb_handover)->setChecked(true);
        assistant.btn_next->click();
      }
    });
  }

  QStringList bubbles;
  int closes = 0;
};

TEST_F(UsersForm, DeleteRefusesTheLoggedInUserAndTheLastAdministrator) {
  const int bernd = addUser(QStringLiteral("Bernd"), QStringLiteral("Berger"), QStringLiteral("A"));
  // Bernd is an administrator in both rounds. With Anna's letters set to "A" the refusal concerns
  // the logged-in user; with empty letters Bernd is the only administrator left, and it concerns
  // him.
  const struct {
    const char* name;
    const char* annasLev;
    bool target_is_anna;
    QString refusal;
  } cases[] = {
      {"the logged-in user", "A", true, QStringLiteral("Der angemeldete Benutzer kann nicht entfernt werden.")},
      {"the only administrator", "", false,
       QStringLiteral("Der Administrator kann nicht gelöscht werden, da es nur einen Administrator gibt.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    execAsOtherUser(QStringLiteral("update WORKER set LEV = '%1' where MITARBEITER_ID = %2")
                        .arg(QLatin1String(c.annasLev))
                        .arg(currentUser()));
    // The letters were changed through another connection, so the open users table has to be read
    // again before the form judges by them.
    reloadUsers();
    auto form = openForm();
    selectUser(c.target_is_anna ? currentUser() : bernd);
    ScriptedMessages messages;
    messages.expect(ui::mrOk, c.refusal);  // no question follows a refusal
    form->SpeedButton3->click();
    EXPECT_TRUE(exists(c.target_is_anna ? currentUser() : bernd));
  }

  // With two administrators one of them can go, at once and with its rights.
  execAsOtherUser(QStringLiteral("update WORKER set LEV = 'A' where MITARBEITER_ID = %1").arg(currentUser()));
  // One row each of OBJECT 3 and 4 under Bernd's id, so that the count at the end proves both
  // kinds are deleted with him.
  execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR2) values (3, %1, '#003#KMADD')").arg(bernd));
  execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1) values (4, %1, 'Technik')").arg(bernd));
  reloadUsers();
  auto form = openForm();
  selectUser(bernd);
  ScriptedMessages messages;
  // Answered with no first: the user must still exist, and the second click has to ask again
  // before it deletes.
  messages.expect(ui::mrNo, QStringLiteral("Soll der Mitarbeiter \"Bernd Berger\" gelöscht werden?"));
  form->SpeedButton3->click();
  EXPECT_TRUE(exists(bernd));
  messages.expect(ui::mrYes, kAskDelete);
  form->SpeedButton3->click();
  EXPECT_FALSE(exists(bernd));
  EXPECT_EQ(countOf(QStringLiteral("select count(*) from STRINGS where ID = %1 and OBJECT in (3, 4)"), bernd), 0);
}

TEST_F(UsersForm, AUserWhoOwnsDataIsRemovedThroughTheAssistantsHandover) {
  const struct {
    const char* name;
    bool deleteAppointments;
    int substitutesAppointments;
  } cases[] = {
      {"appointments handed over", false, 1},
      {"\"Termine löschen \"", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round creates both users anew. The Berta of the first round is still there in the
    // second, so the substitute is chosen and everything counted by id, never by name.
    const int leaving = addUser(QStringLiteral("Gustav"), QStringLiteral("Geht"));
    const int substitute = addUser(QStringLiteral("Berta"), QStringLiteral("Bleibt"));
    giveAddresses(leaving, 2);
    // The appointment hangs on the lowest ADRESS_ID, whoever owns that address; the checks below
    // go by INHABER alone.
    giveAppointment(leaving);
    execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR2) values (3, %1, '#003#KMADD')").arg(leaving));
    auto form = openForm();
    selectUser(leaving);
    QStringList offered;
    // Has to be set up before the click: the question, the assistant and the removal all run
    // inside SpeedButton3->click().
    answerAssistant(substitute, c.deleteAppointments, &offered);
    ScriptedMessages messages;
    messages.expect(ui::mrYes, kAskDelete);
    form->SpeedButton3->click();

    EXPECT_FALSE(offered.contains(QStringLiteral("Gustav Geht"))) << "the leaving user is no substitute";
    EXPECT_TRUE(offered.contains(QStringLiteral("Berta Bleibt")));
    EXPECT_FALSE(exists(leaving));
    // Both addresses move to the substitute in either round; the choice on the assistant's page
    // concerns the appointments only.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1"), substitute), 2);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from TERMIN where INHABER = %1"), substitute),
              c.substitutesAppointments);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from TERMIN where INHABER = %1"), leaving), 0);
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from STRINGS where ID = %1 and OBJECT in (3, 4)"), leaving), 0)
        << "the rights rows go with the user";
    // Locate on the session's own table fails only if the form has read the users again after the
    // removal.
    EXPECT_FALSE(session().Mitarbeiter->Locate(QStringLiteral("MITARBEITER_ID"), leaving)) << "the list follows";
  }
}

TEST_F(UsersForm, AFailedHandoverChangesNothingAndKeepsTheUser) {
  const int leaving = addUser(QStringLiteral("Gustav"), QStringLiteral("Geht"));
  const int substitute = addUser(QStringLiteral("Berta"), QStringLiteral("Bleibt"));
  giveAddresses(leaving, 2);
  giveAppointment(leaving);
  // Another user edits one of the leaving user's addresses meanwhile.
  db::ConnectionParams params;
  // A second connection to the same tenant file, so its open change conflicts with the form's work
  // as another user's would.
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  // Stays uncommitted while the form works, so the changed row is held until the rollback below.
  db::Transaction otherWork(other);
  // Only "Firma 1" is held and "Firma 0" stays free. A handover that kept the part it could do
  // would leave the user with one address instead of two.
  db::Statement(
      otherWork,
      QStringLiteral("update ADRESSE set ORT = 'x' where SERVICENUMMER = %1 and FIRMA = 'Firma 1'").arg(leaving))
      .execute();

  auto form = openForm();
  selectUser(leaving);
  answerAssistant(substitute, false);
  ScriptedMessages messages;
  // Two messages in this order: the question before the assistant, then the notice once the
  // handover has failed.
  messages.expect(ui::mrYes, kAskDelete);
  messages.expect(ui::mrOk, kNotDeleted);
  form->SpeedButton3->click();
  EXPECT_EQ(messages.shown().back().kind, ui::MessageKind::Warning);
  // Ends the other connection's change before the counts, so they show only what the form itself
  // left behind.
  otherWork.rollback();

  EXPECT_TRUE(exists(leaving));
  // Still two addresses and one appointment: nothing was moved, not even the rows that nobody
  // held.
  EXPECT_EQ(countOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1"), leaving), 2);
  EXPECT_EQ(countOf(QStringLiteral("select count(*) from TERMIN where INHABER = %1"), leaving), 1);
}

TEST_F(UsersForm, ANewUserGetsAPasswordOrTheNoPasswordChoice) {
  auto form = openForm();
  form->btn_nap->trigger();
  ASSERT_TRUE(onEditPage(*form));
  type(form->edt_vorname, QStringLiteral("Nina"));
  // The first name alone is not enough. Each refused save adds one bubble, so value(0) belongs to
  // the missing last name and value(1) to the missing password.
  form->SpeedButton1->click();
  EXPECT_EQ(bubbles.value(0), QStringLiteral("edt_nachname|Nachname eingeben."));
  type(form->edt_nachname, QStringLiteral("Neu"));
  form->SpeedButton1->click();
  EXPECT_EQ(bubbles.value(1), QStringLiteral("edit_code|Kennwort eingeben."));
  EXPECT_TRUE(onEditPage(*form)) << "an empty password saves nothing";
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from WORKER where NAME = 'Nina'")), 0);

  // The same empty password is accepted once the box is checked; nothing else on the page has
  // changed since the refusal.
  form->chk_nopassword->setChecked(true);
  form->SpeedButton1->click();
  EXPECT_FALSE(onEditPage(*form));
  EXPECT_TRUE(logsIn(QStringLiteral("Nina Neu"), QString())) << "chosen on purpose";

  // A second new user in the same form, this time with a password. His login with an empty one
  // must fail, so the choice made for Nina has not carried over to him.
  form->btn_nap->trigger();
  type(form->edt_vorname, QStringLiteral("Paul"));
  type(form->edt_nachname, QStringLiteral("Pass"));
  type(form->edit_code, QStringLiteral("geheim"));
  form->SpeedButton1->click();
  EXPECT_TRUE(logsIn(QStringLiteral("Paul Pass"), QStringLiteral("geheim")));
  EXPECT_FALSE(logsIn(QStringLiteral("Paul Pass"), QString()));
}

TEST_F(UsersForm, EditingKeepsThePasswordAndWritesTheRightsLettersInOrder) {
  const int bernd = addUser(QStringLiteral("Bernd"), QStringLiteral("Berger"));
  auto form = openForm();
  selectUser(bernd);
  form->SpeedButton16->click();
  ASSERT_TRUE(onEditPage(*form));
  EXPECT_TRUE(form->edit_code->text().isEmpty()) << "the stored password is never shown";
  type(form->DBEdit2, QStringLiteral("Vertrieb"));
  // Clicked in another order than the letters are written.
  form->chk_admin->setChecked(true);
  form->chk_del->setChecked(true);
  form->chk_edit->setChecked(true);
  form->SpeedButton1->click();
  // Checked as administrator, delete, edit, but stored as "RDA" with the A last: the order comes
  // from the form, not from the clicks.
  EXPECT_EQ(levOf(bernd), QStringLiteral("RDA"));
  EXPECT_TRUE(logsIn(QStringLiteral("Bernd Berger"), QStringLiteral("pw"))) << "empty edit: password kept";

  selectUser(bernd);
  form->SpeedButton16->click();
  // Opening the user again has to turn the stored letters back into the same three boxes.
  EXPECT_TRUE(form->chk_admin->isChecked() && form->chk_del->isChecked() && form->chk_edit->isChecked());
  for (QCheckBox* box : {form->chk_admin, form->chk_del, form->chk_edit}) box->setChecked(false);
  // A typed password replaces the old one, unlike the empty field of the first save. Both logins
  // are tried, because the new one alone would not show that "pw" has stopped working.
  type(form->edit_code, QStringLiteral("neu"));
  form->SpeedButton1->click();
  EXPECT_EQ(levOf(bernd), QString()) << "all unchecked: empty letters";
  EXPECT_TRUE(logsIn(QStringLiteral("Bernd Berger"), QStringLiteral("neu")));
  EXPECT_FALSE(logsIn(QStringLiteral("Bernd Berger"), QStringLiteral("pw")));
}

TEST_F(UsersForm, TheLastAdministratorKeepsTheFlag) {
  // Anna may hold other letters besides the A, so the test compares with what was stored and not
  // with a fixed text.
  const QString stored = levOf(currentUser());
  ASSERT_TRUE(stored.contains(u'A'));
  auto form = openForm();
  selectUser(currentUser());
  form->SpeedButton16->click();
  form->chk_admin->setChecked(false);
  {
    // The script lives for this one save only; the question of the next block gets its own.
    ScriptedMessages messages;
    messages.expect(ui::mrOk, QStringLiteral("einzige Administrator"));
    form->SpeedButton1->click();
  }
  EXPECT_EQ(levOf(currentUser()), stored);
  // The refused save leaves the form in editing, with the box still unchecked, so the change has
  // to be discarded next.
  EXPECT_TRUE(onEditPage(*form));
  {
    // Editing has to end here, since addUser below closes and reopens the users table that the
    // form works on.
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    form->apl->click();
  }

  // Once another user is an administrator, the flag may go.
  addUser(QStringLiteral("Bernd"), QStringLiteral("Berger"), QStringLiteral("A"));
  selectUser(currentUser());
  form->SpeedButton16->click();
  form->chk_admin->setChecked(false);
  form->SpeedButton1->click();
  // Only the A goes, the other letters stay. The copy is needed because QString::remove changes
  // the text it is called on.
  EXPECT_EQ(levOf(currentUser()), QString(stored).remove(u'A'));
}

TEST_F(UsersForm, ClosingWhileEditingAsksAndNoKeepsTheFormOpen) {
  ScriptedMessages messages;
  auto form = openForm();
  form->btn_nap->trigger();
  messages.expect(ui::mrNo, QStringLiteral("Änderungen zurücksetzen?"));
  // The first reject() is answered with no and must neither hide the form nor call usersChanged;
  // the second, answered with yes, does both exactly once.
  form->reject();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(closes, 0);
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  form->reject();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(closes, 1) << "rights and user lists are read again";
}

TEST_F(UsersForm, TheRightsButtonOpensTheRegisteredEditorForTheChosenUser) {
  const int bernd = addUser(QStringLiteral("Bernd"), QStringLiteral("Berger"));
  // The temporary form ends with this statement. The registry is shared by the whole process, so
  // this holds only while no earlier test has left an editor registered.
  EXPECT_FALSE(openForm()->UserRightsBtn1->isEnabled()) << "no editor registered";

  QStringList opened;
  // The editor writes to the local list by reference and therefore has to be removed again before
  // the test ends.
  setUserRightsEditor([&](int userId, const QString& userName) {
    opened << QString::number(userId) + u'|' + userName;
    return true;
  });
  // A new form is opened after the registration, and its button is now enabled.
  auto form = openForm();
  selectUser(bernd);
  ASSERT_TRUE(form->UserRightsBtn1->isEnabled());
  form->UserRightsBtn1->click();
  setUserRightsEditor({});
  EXPECT_EQ(opened, QStringList{QString::number(bernd) + QStringLiteral("|Bernd Berger")});
}

}  // namespace
}  // namespace velmora::desk
