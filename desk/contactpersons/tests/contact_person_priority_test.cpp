// The priorities of an address's contact persons as the main window's
// "1.", "2." and "keine" set them: the rule across several persons, and a
// post that another user spoils.

#include "desk/contactpersons/contact_person_priority.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;

class ContactPersonPriority : public DataModuleFixture {
 protected:
  // The address's persons' priorities in the order they were made.
  QString priorities(int adressId) const {
    return rowsOf(QStringLiteral("select PRIOR from AP where ADRESS_ID = %1 order by AP_ID").arg(adressId)).join(u',');
  }
  // The card's list of the address with the person as its current row.
  void selectInList(int adressId, int apId) {
    data().DoSQL_AP(adressId, QStringLiteral("PRIOR"));
    ASSERT_TRUE(data().SQL_AP->Locate(QStringLiteral("AP_ID"), apId));
  }
};

TEST_F(ContactPersonPriority, SettingAPriorityKeepsOneFirstAndOneSecond) {
  struct Case {
    const char* name;
    QStringList before;  // priorities of the persons, in the order they were made
    int chosen;          // index of the person whose priority is set
    QChar prior;
    const char* after;
  };
  const Case cases[] = {
      {"a second 1 pushes the first down and the 2 out", {"1", "2", "N"}, 2, u'1', "2,N,1"},
      {"a second 1 without a 2", {"1", "N", "N"}, 1, u'1', "2,1,N"},
      {"the 2 becomes the 1", {"1", "2", "N"}, 1, u'1', "2,1,N"},
      {"a second 2 pushes the other 2 out", {"1", "2", "N"}, 2, u'2', "1,N,2"},
      {"a single 1 changes nobody else", {"2", "N"}, 1, u'1', "2,1"},
      {"keine changes nobody else", {"1", "2", "N"}, 0, u'N', "N,2,N"},
      {"the one person", {"N"}, 0, u'1', "1"},
  };
  const int other = newAddress(QStringLiteral("Nebenan"));
  newContactPerson(other, QStringLiteral("Fremd"), QStringLiteral("1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int adressId = newAddress(QString::fromLatin1(c.name));
    std::vector<int> persons;
    for (const QString& prior : c.before) persons.push_back(newContactPerson(adressId, QStringLiteral("P"), prior));
    selectInList(adressId, persons[std::size_t(c.chosen)]);
    EXPECT_EQ(SetContactPersonPriority(data(), c.prior), PrioritySetResult::Set);
    EXPECT_EQ(priorities(adressId), QString::fromLatin1(c.after));
    EXPECT_TRUE(data().SQL_AP->Active()) << "the list is open again";
  }
  EXPECT_EQ(priorities(other), QStringLiteral("1")) << "other addresses keep their persons' priorities";
}

TEST_F(ContactPersonPriority, AnotherUsersChangeLeavesEveryPersonAsItWas) {
  const int adressId = newAddress(QStringLiteral("Muster GmbH"));
  newContactPerson(adressId, QStringLiteral("Erste"), QStringLiteral("1"));
  const int second = newContactPerson(adressId, QStringLiteral("Zweite"), QStringLiteral("2"));
  selectInList(adressId, second);
  // The colleague saves the person between our read and our post.
  data().AP->events.BeforePost = [this, second](dataset::Dataset&) {
    execAsOtherUser(QStringLiteral("update AP set VORNAME = 'Geändert' where AP_ID = %1").arg(second));
  };
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Die Priorität kann nicht gesetzt werden"));
  EXPECT_EQ(SetContactPersonPriority(data(), u'1'), PrioritySetResult::ConcurrentChange);
  data().AP->events.BeforePost = nullptr;
  EXPECT_EQ(priorities(adressId), QStringLiteral("1,2"));
  EXPECT_EQ(data().AP->State(), dataset::DatasetState::dsBrowse);
}

}  // namespace
}  // namespace velmora::desk
