// The contact form while another user works on the same tenant: what the
// other user changed, deleted or still holds is never overwritten, and the
// form says so with the shared concurrent-change message.
#include "contacts/contactform/tests/contact_form_fixture.h"
#include "database/session/concurrent_change.h"
#include "database/strings/direct_mru.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

// The other user's workstation: a connection of its own to the tenant, with
// a transaction that stays open while that user is still editing.
class OtherWorkstation {
 public:
  explicit OtherWorkstation(const QString& tenantFile) {
    db::ConnectionParams params;
    params.database = tenantFile;
    connection_.setParams(params);
    connection_.connect();
  }

  void run(const QString& sql) {
    db::Transaction work(connection_);
    db::Statement(work, sql).execute();
    work.commit();
  }
  void startEditing(const QString& sql) {
    editing_ = std::make_unique<db::Transaction>(connection_);
    db::Statement(*editing_, sql).execute();
  }
  void finishEditing() {
    editing_->commit();
    editing_.reset();
  }

 private:
  db::Connection connection_;
  std::unique_ptr<db::Transaction> editing_;
};

class ContactFormTwoUsers : public testing::ContactForm {
 protected:
  void SetUp() override {
    ContactForm::SetUp();
    other = std::make_unique<OtherWorkstation>(tenantFile());
    otherUser = newWorker(QStringLiteral("Bruno"), QStringLiteral("Berater"));
  }
  void TearDown() override {
    other.reset();
    ContactForm::TearDown();
  }

  int newWorker(const QString& name, const QString& firstName) {
    other->run(QStringLiteral("insert into WORKER (NAME, VORNAME, USERGROUP, LEV) values ('%1', '%2', 1, 'R')")
                   .arg(name, firstName));
    session().RefreshStammdata();
    return intOf(QStringLiteral("select max(MITARBEITER_ID) from WORKER"));
  }

  // A contact the other user recorded; returns its key.
  int othersContact(const char* reason) {
    other->run(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, ERGEBNIS, TELEFONKONTAKTER, "
                              "CREATED) values (%1, 'Telefonat', '%2', 'Erledigt', %3, current_date)")
                   .arg(address)
                   .arg(QString::fromUtf8(reason))
                   .arg(otherUser));
    return intOf(QStringLiteral("select max(KONTAKT_ID) from KONTAKT"));
  }

  QString reasonOf(int kontaktId) const {
    return rowsOf(QStringLiteral("select GRUND from KONTAKT where KONTAKT_ID = %1").arg(kontaktId)).value(0);
  }

  std::unique_ptr<OtherWorkstation> other;
  int otherUser = 0;
};

TEST_F(ContactFormTwoUsers, AnEditMeetingTheOtherUsersWorkIsRefusedAndKeepsIt) {
  const struct {
    const char* name;
    std::function<void(OtherWorkstation&, int kontaktId)> meanwhile;
    const char* reasonAfter;  // "": the row is gone
  } cases[] = {
      {"changed",
       [](OtherWorkstation& o, int id) {
         o.run(QStringLiteral("update KONTAKT set GRUND = 'Reklamation' where KONTAKT_ID = %1").arg(id));
       },
       "Reklamation"},
      {"deleted",
       [](OtherWorkstation& o, int id) { o.run(QStringLiteral("delete from KONTAKT where KONTAKT_ID = %1").arg(id)); },
       ""},
      {"still editing",
       [](OtherWorkstation& o, int id) {
         o.startEditing(QStringLiteral("update KONTAKT set GRUND = 'in Arbeit' where KONTAKT_ID = %1").arg(id));
       },
       "Anfrage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = othersContact("Anfrage");
    form->PrepareForm();
    form->selectContact(id);
    form->SpeedButton16Click();
    ASSERT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);
    ASSERT_EQ(form->editedContactId(), id);
    form->k_grund->setCurrentText(QStringLiteral("Angebot"));
    c.meanwhile(*other, id);
    {
      ScriptedMessages messages;
      messages.expect(ui::mrOk, database::concurrentChangeMessage());
      EXPECT_FALSE(form->saveClick());
    }
    EXPECT_EQ(form->currentPage(), Tfrm_kontakt::ListPage) << "the operation ends";
    EXPECT_EQ(reasonOf(id), QString::fromUtf8(c.reasonAfter));
    if (QLatin1String(c.name) == QLatin1String("still editing")) {
      other->finishEditing();
      EXPECT_EQ(reasonOf(id), QStringLiteral("in Arbeit")) << "the other user's edit went through";
    }
    // The refreshed list shows what the database holds now.
    form->PrepareForm();
    bool listed = false;
    for (int i = 0; i < form->cxGrid1->topLevelItemCount(); ++i)
      listed = listed || form->cxGrid1->topLevelItem(i)->text(6).toInt() == id;
    EXPECT_EQ(listed, *c.reasonAfter != '\0');
  }
}

TEST_F(ContactFormTwoUsers, AContactTheOtherUserChangedCannotBeDeletedAndKeepsItsDocuments) {
  const int id = othersContact("Anfrage");
  storedDocument(id);
  form->PrepareForm();
  other->run(QStringLiteral("update KONTAKT set GRUND = 'Auftrag erteilt' where KONTAKT_ID = %1").arg(id));
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Möchten Sie diesen Kontakt wirklich löschen?"));
    messages.expect(ui::mrOk, database::concurrentChangeMessage());
    form->DeleteKontakt();
  }
  EXPECT_EQ(reasonOf(id), QStringLiteral("Auftrag erteilt"));
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from VELMDOCS where ID2 = %1").arg(id)), 1)
      << "the documents stay with the contact that stays";
}

TEST_F(ContactFormTwoUsers, AnotherUsersContactIsEditedWithoutTakingItOver) {
  // Rights guard the form's commands, not whose contact it is: another
  // user's contact is edited like one's own, and keeps its user.
  const int id = othersContact("Anfrage");
  form->PrepareForm();
  EXPECT_TRUE(form->SpeedButton16->isEnabled());
  form->SpeedButton16Click();
  EXPECT_EQ(form->cb_user->currentText(), QStringLiteral("Bruno Berater"));
  form->k_grund->setCurrentText(QStringLiteral("Angebot"));
  ASSERT_TRUE(form->saveClick());
  EXPECT_EQ(
      rowsOf(QStringLiteral("select GRUND || '|' || TELEFONKONTAKTER from KONTAKT where KONTAKT_ID = %1").arg(id)),
      QStringList{QStringLiteral("Angebot|%1").arg(otherUser)});
}

TEST_F(ContactFormTwoUsers, TwoUsersRecordingContactsAtOnceEachKeepTheirOwn) {
  form->btn_napClick();
  const int mine = form->editedContactId();
  // The other user records one while this one is still open on the edit page.
  const int theirs = othersContact("Rückruf");
  EXPECT_NE(theirs, mine);
  fill("Besuch", "Messe", "Stand 4");
  ASSERT_TRUE(form->saveClick());
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKT_ID || '|' || KONTAKTART || '|' || GRUND || '|' || "
                                  "TELEFONKONTAKTER from KONTAKT order by KONTAKT_ID")),
            (QStringList{QStringLiteral("%1|Besuch|Messe|%2").arg(mine).arg(currentUser()),
                         QStringLiteral("%1|Telefonat|Rückruf|%2").arg(theirs).arg(otherUser)}));
  form->PrepareForm();
  EXPECT_EQ(form->cxGrid1->topLevelItemCount(), 2);
}

}  // namespace
}  // namespace velmora::contacts
