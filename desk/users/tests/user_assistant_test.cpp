// The user assistant: the first user of a tenant cannot be skipped, the
// checks of names and passwords, the rights of a new user, and what the
// removal pages collect for the caller's handover.

#include "desk/users/qa_user.h"
#include "desk/users/tests/users_fixture.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace velmora::desk {
namespace {

// Drives the assistant page by page through its real widgets, without a nested event loop: open
// shows it and returns, and the test clicks on from there. Every refusal lands in bubbles in the
// order shown, so a test can compare the whole sequence at once.
class UserAssistant : public testing::UsersFixture {
 protected:
  std::unique_ptr<Tqa_user> open(int mode) {
    auto assistant = std::make_unique<Tqa_user>(session(), data());
    // Keeps each hint as "object name|title" and drops the third argument. The lambda holds the
    // fixture's pointer, so an assistant must not outlive its test.
    assistant->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    assistant->setMode(mode);
    assistant->show();
    return assistant;
  }
  // Pages 0 to 2 with the names and the password typed twice.
  static void fillNewUser(Tqa_user& a, const QString& first, const QString& last, const QString& password) {
    type(a.vorname, first);
    type(a.nachname, last);
    // The first click leaves the names, the second passes the page between them and the password,
    // which needs no input here.
    a.btn_next->click();
    a.btn_next->click();
    type(a.kennwort, password);
    type(a.kennwort2, password);
    a.btn_next->click();
  }

  QStringList bubbles;
};

TEST_F(UserAssistant, TheFirstUserCannotBeSkippedAndIsAnAdministrator) {
  auto a = open(0);
  EXPECT_FALSE(a->btn_cancel->isVisible()) << "no \"Abbruch\" in mode 0";
  // Both ways out are tried: reject() is what Escape calls, close() is what the window frame
  // calls.
  a->reject();
  a->close();
  EXPECT_TRUE(a->isVisible()) << "the window stays until the user exists";

  fillNewUser(*a, QStringLiteral("Erik"), QStringLiteral("Erster"), QStringLiteral("start"));
  EXPECT_FALSE(a->isVisible());
  EXPECT_EQ(a->result(), QDialog::Accepted);
  EXPECT_EQ(levOf(a->createdUser()), QStringLiteral("A")) << "the rights page is skipped";
  EXPECT_TRUE(logsIn(QStringLiteral("Erik Erster"), QStringLiteral("start")));
}

TEST_F(UserAssistant, NamesAndPasswordsAreCheckedBeforeAUserIsCreated) {
  auto a = open(4);
  // Six clicks follow but only four bubbles: the clicks with an empty first name, an empty last
  // name, two different passwords and two empty ones are refused, while the two clicks after the
  // last name pass their pages.
  a->btn_next->click();
  type(a->vorname, QStringLiteral("Nina"));
  a->btn_next->click();
  type(a->nachname, QStringLiteral("Neu"));
  a->btn_next->click();
  a->btn_next->click();
  type(a->kennwort, QStringLiteral("eins"));
  type(a->kennwort2, QStringLiteral("zwei"));
  a->btn_next->click();
  // Two empty fields are equal, so the comparison of the passwords lets them through and the
  // refusal now comes from the check for an empty one, reported at kennwort instead of kennwort2.
  type(a->kennwort, QString());
  type(a->kennwort2, QString());
  a->btn_next->click();
  EXPECT_EQ(
      bubbles,
      (QStringList{QStringLiteral("vorname|Vorname eingeben!"), QStringLiteral("nachname|Nachname eingeben!"),
                   QStringLiteral("kennwort2|Kennwort ungültig"), QStringLiteral("kennwort|Kennwort eingeben!")}));
  EXPECT_EQ(a->scr->currentIndex(), Tqa_user::Neu_Berechtigung) << "an empty password needs the explicit choice";
  // NAME holds the first name, so this finds the user if any of the refused clicks had already
  // written a row.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from WORKER where NAME = 'Nina'")), 0);

  a->c_nopassword->setChecked(true);
  a->btn_next->click();
  ASSERT_EQ(a->scr->currentIndex(), Tqa_user::Choose_Profil);
  EXPECT_TRUE(a->c_admin->isChecked());
  a->c_admin->click();  // "Ja" unchecked: no rights letters at all
  a->btn_next->click();
  EXPECT_EQ(a->result(), QDialog::Accepted);
  // levOf turns a NULL in LEV into an empty text, so both ways of storing no letters pass.
  EXPECT_EQ(levOf(a->createdUser()), QString());
  EXPECT_TRUE(logsIn(QStringLiteral("Nina Neu"), QString()));
  EXPECT_EQ(rowsOf(QStringLiteral("select NAME, VORNAME from WORKER where MITARBEITER_ID = %1").arg(a->createdUser())),
            QStringList{QStringLiteral("Nina|Neu")})
      << "the first name in NAME, the last name in VORNAME";

  auto cancelled = open(4);
  cancelled->btn_cancel->click();
  EXPECT_EQ(cancelled->result(), QDialog::Rejected);
}

TEST_F(UserAssistant, RemovalCollectsTheSubstituteAndTheAppointmentChoice) {
  const int leaving = addUser(QStringLiteral("Gustav"), QStringLiteral("Geht"));
  const int substitute = addUser(QStringLiteral("Berta"), QStringLiteral("Bleibt"));
  giveAddresses(leaving, 1);
  // Picks the substitute by the id in Qt::UserRole, not by the shown name, and checks on the way
  // that no row carries the leaving user.
  const auto chooseBerta = [&](Tqa_user& a) {
    for (int row = 0; row < a.userlist3->count(); ++row) {
      EXPECT_NE(a.userlist3->item(row)->data(Qt::UserRole).toInt(), leaving) << "never offered";
      if (a.userlist3->item(row)->data(Qt::UserRole).toInt() == substitute) a.userlist3->setCurrentRow(row);
    }
  };

  // The assistant gets no user id; mode 2 works on the current record of the users table, so the
  // selection has to come before open.
  selectUser(leaving);
  auto addressesOnly = open(2);
  EXPECT_EQ(addressesOnly->userlist2->text(), QStringLiteral("Gustav Geht"));
  chooseBerta(*addressesOnly);
  addressesOnly->btn_next->click();
  EXPECT_EQ(addressesOnly->result(), QDialog::Accepted) << "without appointments page 5 is skipped";
  EXPECT_EQ(addressesOnly->handover().substituteId, substitute);
  EXPECT_EQ(countOf(QStringLiteral("select count(*) from ADRESSE where SERVICENUMMER = %1"), leaving), 1)
      << "the assistant itself writes nothing";

  // From here on the leaving user owns an appointment, which is what brings up the appointment
  // page. The insert needs an existing address, given above.
  giveAppointment(leaving);
  // The same user serves both rounds because the assistant only collects the choice. The first
  // round leaves the preselected handover as it is, the second switches to deletion.
  for (const bool deleting : {false, true}) {
    SCOPED_TRACE(deleting ? "Termine löschen" : "Termine hinterlegen");
    selectUser(leaving);
    auto a = open(2);
    chooseBerta(*a);
    a->btn_next->click();
    ASSERT_EQ(a->scr->currentIndex(), Tqa_user::WChange2);
    EXPECT_EQ(a->rb_handover->text(), QStringLiteral("Termine Berta Bleibt hinterlegen"));
    EXPECT_TRUE(a->rb_handover->isChecked());
    if (deleting) a->rb_delete->setChecked(true);
    a->btn_next->click();
    EXPECT_EQ(a->result(), QDialog::Accepted);
    EXPECT_EQ(a->handover().appointments,
              deleting ? database::AppointmentHandling::Delete : database::AppointmentHandling::HandOver);
  }

  selectUser(leaving);
  auto back = open(2);
  back->btn_back->click();
  EXPECT_EQ(back->result(), QDialog::Rejected) << "\"Zurück\" on the removal pages cancels";
}

}  // namespace
}  // namespace velmora::desk
