// The rights editor over a real tenant: granting and taking back rights
// and groups, what "Weiter" and "Abbruch" leave in the Strings table (also
// when a write fails), and profiles that move between users and interface
// languages by identifier.

#include "database/logindialogs/file_choice.h"
#include "database/session/tests/session_fixture.h"
#include "desk/userrights/qv_userrights.h"
#include "desk/userrights/rights_list_view.h"
#include "desk/userrights/user_rights_module.h"
#include "desk/users/user_rights_editor.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "platform/ui/translate.h"
#include "platform/ui/translation_catalogue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace velmora::desk {
namespace {

using database::testing::SessionFixture;
using ui::testing::ScriptedMessages;

// The SQL in AFailedWeiterStoresNothingAndKeepsTheDialogOpen spells this id out as 7, so both must
// change together.
constexpr int kUser = 7;
constexpr int kOtherUser = 8;

// The offscreen picture of the editor for the README, when asked for.
void keepScreenshot(QWidget& dialog) {
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) dialog.grab().save(QDir(folder).filePath(QStringLiteral("user-rights.png")));
}

// Each test starts logged in to a tenant without granted rights, granted groups or data-field
// groups. Rows are prepared and checked outside the dialog, so a test sees what the dialog really
// committed.
class RightsEditor : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    // Kind 3 holds the rights, 4 the user's groups and 23 the data-field groups. Rows left in the
    // tenant would upset the exact list comparisons below.
    execAsOtherUser(QStringLiteral("delete from STRINGS where OBJECT in (3, 4, 23)"));
  }
  void TearDown() override {
    // The chooser and the translations are program-wide. The profile test installs a chooser that
    // refers to its own local variables, so it must be gone before another test could call it.
    database::setFileChooserForTesting({});
    ui::clearTranslationCatalogue();
    SessionFixture::TearDown();
  }

  // Uses the program's own preparation, but show() instead of exec(), so the test keeps control
  // and can click and compare step by step. Rows meant to be loaded must be granted before this
  // call.
  std::unique_ptr<Tqv_userrights> open(int userId, const QString& name = QStringLiteral("Berta Beispiel")) {
    auto form = std::make_unique<Tqv_userrights>();
    prepareUserRightsEditor(*form, session(), userId, name);
    form->show();
    return form;
  }

  // The texts go between quotes unescaped, so a caption with an apostrophe would break the
  // statement. Caption and identifier are filled in by one arg call, which keeps a percent sign in
  // the caption from being taken for a place marker.
  void grant(int object, int userId, const QString& caption, const QString& identifier) const {
    execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1, STR2) values (%1, %2, '%3', '%4')")
                        .arg(object)
                        .arg(userId)
                        .arg(caption, identifier));
  }

  // "caption|identifier" of the user's committed rows of the kind, by identifier.
  QStringList stored(int userId, int object = 3) const {
    // Uncommitted work does not show up here. Because of the order by STR2, expected lists stand
    // in identifier order: #003#ENGADD comes before #003#NEWORDER, whatever order the dialog
    // shows.
    return db::testing::committedRows(tenantFile(), QStringLiteral("select STR1, STR2 from STRINGS where OBJECT = %1 "
                                                                   "and ID = %2 order by STR2, STR1")
                                                        .arg(object)
                                                        .arg(userId));
  }

  static QStringList shown(const QTreeWidget* view) {
    QStringList texts;
    for (int i = 0; i < view->topLevelItemCount(); ++i) texts << view->topLevelItem(i)->text(0);
    return texts;
  }
  // Replaces the selection by exactly these captions. A caption must match one row; a failed
  // ASSERT marks the test as failed but returns from this helper only, so the calling test runs
  // on.
  static void select(QTreeWidget* view, const QStringList& captions) {
    view->clearSelection();
    for (const QString& caption : captions) {
      const QList<QTreeWidgetItem*> found = view->findItems(caption, Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1) << caption.toStdString();
      found.constFirst()->setSelected(true);
    }
  }
};

TEST_F(RightsEditor, AddingSkipsARightWhoseIdentifierIsHeldAndStoresOnlyOnWeiter) {
  // Stored under another interface language: the caption differs, the identifier is the same.
  grant(3, kUser, QStringLiteral("Create order"), QStringLiteral("#003#NEWORDER"));
  auto form = open(kUser);
  EXPECT_EQ(form->info1->text(), QStringLiteral("Rechte für Berta Beispiel"));
  EXPECT_EQ(form->info2->text(), QStringLiteral("Gruppen für Berta Beispiel"));
  EXPECT_EQ(shown(form->ListView2), QStringList{QStringLiteral("Create order")});

  // "Auftrag erstellen" has the identifier #003#NEWORDER, which the user already holds as "Create
  // order", so of the two selected rights one is new.
  select(form->ListView1, {QStringLiteral("Auftrag erstellen"), QStringLiteral("Termin erstellen")});
  form->Button1->click();
  // The second click finds both identifiers held and must add nothing: the list stays at two
  // entries.
  form->Button1->click();
  EXPECT_EQ(shown(form->ListView2), (QStringList{QStringLiteral("Create order"), QStringLiteral("Termin erstellen")}));
  EXPECT_EQ(stored(kUser), QStringList{QStringLiteral("Create order|#003#NEWORDER")}) << "nothing stored before Weiter";

  form->Button5->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // The caption of the held right stays "Create order"; storing does not bring it into the current
  // language.
  EXPECT_EQ(stored(kUser), (QStringList{QStringLiteral("Termin erstellen|#003#ENGADD"),
                                        QStringLiteral("Create order|#003#NEWORDER")}));
}

// Both buttons run through the same steps and differ in the expected result and rows. The button
// is kept as a pointer to member because each pass opens its own form.
TEST_F(RightsEditor, RemovalsAreStoredByWeiterAndUndoneByAbbruch) {
  const struct {
    const char* name;
    QPushButton* Tqv_userrights::*button;
    QDialog::DialogCode result;
    QStringList stored;
  } cases[] = {
      {"Weiter", &Tqv_userrights::Button5, QDialog::Accepted, {"Termin löschen|#003#ENGDEL"}},
      {"Abbruch",
       &Tqv_userrights::Button6,
       QDialog::Rejected,
       {"Termin löschen|#003#ENGDEL", "Auftrag erstellen|#003#NEWORDER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The "Weiter" pass leaves one row behind, so the table is emptied to let the "Abbruch" pass
    // start from the same two rows.
    execAsOtherUser(QStringLiteral("delete from STRINGS where OBJECT = 3"));
    grant(3, kUser, QStringLiteral("Auftrag erstellen"), QStringLiteral("#003#NEWORDER"));
    grant(3, kUser, QStringLiteral("Termin löschen"), QStringLiteral("#003#ENGDEL"));
    auto form = open(kUser);
    select(form->ListView2, {QStringLiteral("Auftrag erstellen")});
    form->Button2->click();
    EXPECT_EQ(shown(form->ListView2), QStringList{QStringLiteral("Termin löschen")});
    EXPECT_EQ(stored(kUser).size(), 2) << "removing writes nothing yet";
    (form.get()->*c.button)->click();
    EXPECT_EQ(form->result(), c.result);
    EXPECT_EQ(stored(kUser), c.stored);
  }
}

// The user holds NEWORDER; the dialog swaps it for ENGADD. Storing therefore needs an insert,
// which can succeed, and a delete, which the lock below makes fail, so the test shows that the
// insert does not survive alone.
TEST_F(RightsEditor, AFailedWeiterStoresNothingAndKeepsTheDialogOpen) {
  grant(3, kUser, QStringLiteral("Auftrag erstellen"), QStringLiteral("#003#NEWORDER"));
  auto form = open(kUser);
  select(form->ListView1, {QStringLiteral("Termin erstellen")});
  form->Button1->click();
  select(form->ListView2, {QStringLiteral("Auftrag erstellen")});
  form->Button2->click();

  // Another user holds the row that is to be deleted.
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  auto lock = std::make_unique<db::Transaction>(other);
  // Setting STR1 to itself changes no value but makes this open transaction the owner of the row
  // version, so the dialog's delete of the row conflicts until the transaction ends.
  db::Statement(*lock, QStringLiteral("update STRINGS set STR1 = STR1 where OBJECT = 3 and ID = 7")).execute();
  {
    ScriptedMessages messages;
    // The failure must be reported with this text; the script also answers the message, which
    // would otherwise wait for a click.
    messages.expect(ui::mrOk, QStringLiteral("es wurde nichts geändert"));
    form->Button5->click();
  }
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), QDialog::Accepted);
  // Ends the other user's transaction and frees the row. It must happen before the second
  // "Weiter", which would fail again otherwise.
  lock.reset();
  EXPECT_EQ(stored(kUser), QStringList{QStringLiteral("Auftrag erstellen|#003#NEWORDER")})
      << "the right added before the failed delete is rolled back";

  // Nothing is selected again: the dialog kept its lists after the failure, so the same click now
  // stores them.
  form->Button5->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(stored(kUser), QStringList{QStringLiteral("Termin erstellen|#003#ENGADD")});
}

TEST_F(RightsEditor, AProfileMovesToAnotherUserAndLanguageByIdentifierAndReplacesTheRights) {
  const QString profile = tenantFolder() + QStringLiteral("/Vertrieb.upf");
  QList<database::FileRequest> requests;
  // Save and load get the same path, and each request is recorded, so the count tells whether the
  // dialog asked for a file at all.
  database::setFileChooserForTesting([&](const database::FileRequest& request) {
    requests << request;
    return profile;
  });
  grant(3, kUser, QStringLiteral("Auftrag erstellen"), QStringLiteral("#003#NEWORDER"));
  grant(3, kUser, QStringLiteral("Termin erstellen"), QStringLiteral("#003#ENGADD"));
  // The form is a temporary and is gone after this statement; the file alone carries the rights
  // over to the next form.
  open(kUser)->Button7->click();
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].kind, database::FileRequest::Save);
  EXPECT_EQ(requests[0].filter, QStringLiteral("Benutzerprofil|*.upf"));
  EXPECT_EQ(requests[0].folder, Tqv_userrights::profileFolder());
  {
    QFile file(profile);
    ASSERT_TRUE(file.open(QIODevice::Append | QIODevice::Text));
    // A profile line reads caption=identifier. This one names an identifier the system does not
    // have; loading must drop it, as the two-entry list after "Ja" shows.
    file.write("Ein alter Eintrag=#003#NOLONGERTHERE\n");
  }

  // From here captions are English while the file still holds the German ones, so a match by
  // caption would find nothing.
  ui::useTranslationMessages({{QStringLiteral("Auftrag erstellen"), QStringLiteral("Create order")},
                              {QStringLiteral("Termin erstellen"), QStringLiteral("Create appointment")}});
  // The second user's own right is not in the profile. It must outlast the "No" and disappear with
  // the "Yes", which tells replacing from adding.
  grant(3, kOtherUser, QStringLiteral("Einstellungen"), QStringLiteral("#003#EXTOPTIONS"));
  auto form = open(kOtherUser);
  const QString overwrite = QStringLiteral("Wenn Sie ein Benutzerprofil laden, werden diese überschrieben.");
  {
    ScriptedMessages messages;
    messages.expect(ui::mrNo, overwrite);
    form->Button8->click();
  }
  // The one request is the earlier save; the question about overwriting comes before the file
  // dialog.
  EXPECT_EQ(requests.size(), 1) << "No stops before the file is chosen";
  EXPECT_EQ(shown(form->ListView2), QStringList{QStringLiteral("Einstellungen")});
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, overwrite);
    form->Button8->click();
  }
  EXPECT_EQ(shown(form->ListView2),
            (QStringList{QStringLiteral("Create order"), QStringLiteral("Create appointment")}));
  form->Button5->click();
  // The loaded rights reach the table through "Weiter", and the row for #003#EXTOPTIONS is gone.
  EXPECT_EQ(stored(kOtherUser), (QStringList{QStringLiteral("Create appointment|#003#ENGADD"),
                                             QStringLiteral("Create order|#003#NEWORDER")}));
}

TEST_F(RightsEditor, TheGroupsTabIsEnabledOnlyWithDataFieldGroups) {
  {
    auto form = open(kUser);
    EXPECT_FALSE(form->PageControl1->isTabEnabled(1));
  }
  // The group names are read while the editor is being prepared, so these rows need a newly opened
  // form to show up.
  execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1) values (23, 0, 'Vertrieb')"));
  execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1) values (23, 0, 'Technik')"));
  auto form = open(kUser);
  ASSERT_TRUE(form->PageControl1->isTabEnabled(1));
  EXPECT_EQ(shown(form->ListView3), (QStringList{QStringLiteral("Vertrieb"), QStringLiteral("Technik")}));
  select(form->ListView3, {QStringLiteral("Technik")});
  form->Button3->click();
  // Adding the same group twice must leave one entry, as the single stored row confirms.
  form->Button3->click();
  // Brings the groups page to the front for the picture; the checks do not depend on it.
  form->PageControl1->setCurrentIndex(1);
  keepScreenshot(*form);
  form->Button5->click();
  // A group has no separate identifier, so its name is stored in both STR1 and STR2.
  EXPECT_EQ(stored(kUser, 4), QStringList{QStringLiteral("Technik|Technik")});
}

TEST_F(RightsEditor, TheUsersFormReachesTheEditorThroughTheRegisteredEntryPoint) {
  registerUserRightsModule();
  ASSERT_TRUE(hasUserRightsEditor());
  const struct {
    const char* name;
    QPushButton* Tqv_userrights::*button;
    bool result;
  } cases[] = {{"Weiter", &Tqv_userrights::Button5, true}, {"Abbruch", &Tqv_userrights::Button6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString label;
    // EditUserRights blocks in a modal exec(), so the clicks are queued beforehand and run from
    // the dialog's own event loop. The references in the lambda stay valid because the call
    // returns before the pass ends.
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<Tqv_userrights*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      label = form->info1->text();
      select(form->ListView1, {QStringLiteral("Einstellungen")});
      form->Button1->click();
      (form->*c.button)->click();
    });
    EXPECT_EQ(EditUserRights(kUser, QStringLiteral("Carl Chef")), c.result);
    EXPECT_EQ(label, QStringLiteral("Rechte für Carl Chef"));
  }
  // One row after both passes: "Weiter" stored it in the first, and in the second the right was
  // already held and "Abbruch" wrote nothing.
  EXPECT_EQ(stored(kUser), QStringList{QStringLiteral("Einstellungen|#003#EXTOPTIONS")});
  // The entry point is program-wide, so it is emptied again for the tests that follow.
  setUserRightsEditor({});
}

}  // namespace
}  // namespace velmora::desk
