// Moving a contact person to another address over a real tenant: which
// persons and hits are refused, the priorities of the target, the phone
// index, a failing post reported with nothing changed; and the standard
// industry import from the program folder.

#include "desk/toolsmenu/contact_person_move.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/quicksearch/quick_search.h"
#include "desk/toolsmenu/standard_industries.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/os/folders.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QFile>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;

// Runs moveContactPerson() with a scripted search in place of the user's: hitOf() supplies the
// answer and picks counts how often it was asked for.
class ContactPersonMoveTest : public DataModuleFixture {
 protected:
  void TearDown() override {
    // Disarmed before the base class cleans up, so that a fault still pending cannot strike the
    // fixture's own teardown.
    db::FaultInjector::disarm();
    DataModuleFixture::TearDown();
  }

  // Without an apId the hit stands for the address itself; with one it is a hit on a person, which
  // the move refuses.
  AddressPicker hitOf(int adressId, int apId = -1) {
    return [this, adressId, apId] {
      ++picks;
      auto hit = std::make_unique<TQuickSearchResult>();
      hit->AdressId = adressId;
      hit->ApId = apId;
      return hit;
    };
  }
  // The card's list of the address, on the person.
  void showPersons(int adressId) {
    data().DoSQL_AP(adressId, QStringLiteral("PRIOR"));
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(data().SQL_AP->IsEmpty());
  }
  // Asks the table with a select of its own, so the answer does not depend on what SQL_AP
  // currently holds.
  int addressOf(int apId) const { return intOf(QStringLiteral("select ADRESS_ID from AP where AP_ID = %1").arg(apId)); }

  int picks = 0;
};

// The rows share one person, so the order counts: every refusal must leave Paula at the old
// company for the next row, and the row that really moves her has to stay last.
TEST_F(ContactPersonMoveTest, OnlyACompanysPersonMovesAndOnlyToAnotherCompanyAddress) {
  const int company = newAddress(QStringLiteral("Alt GmbH"));
  const int target = newAddress(QStringLiteral("Neu GmbH"));
  // This address is the private one: its person is refused as OwnPerson although it carries no REF
  // mark.
  const int privatePerson = newAddress(QStringLiteral("Eva"), QString(), QString(), 1);
  const int person = newContactPerson(company, QStringLiteral("Paula"));
  const int marked = newContactPerson(company, QStringLiteral("Ref"), QStringLiteral("N"), QStringLiteral("REF"));
  const int own = newContactPerson(privatePerson, QStringLiteral("Eva"));
  const int other = newContactPerson(target, QStringLiteral("Otto"));

  const struct {
    const char* name;
    int from;
    int apId;
    AddressPicker pick;
    ContactPersonMove result;
    int addressAfter;
    // 0 where the refusal must come before the search is opened, 1 where the answer of the search
    // decides.
    int picksAfter;
  } cases[] = {
      {"a REF person is never taken", company, marked, hitOf(target), ContactPersonMove::OwnPerson, company, 0},
      {"a private address's own person", privatePerson, own, hitOf(target), ContactPersonMove::OwnPerson, privatePerson,
       0},
      {"cancelled search", company, person,
       [this] {
         ++picks;
         return std::unique_ptr<TQuickSearchResult>();
       },
       ContactPersonMove::Cancelled, company, 1},
      {"a person hit", company, person, hitOf(target, other), ContactPersonMove::PersonHit, company, 1},
      {"its own address", company, person, hitOf(company), ContactPersonMove::SameAddress, company, 1},
      {"another company", company, person, hitOf(target), ContactPersonMove::Moved, target, 1},
  };
  for (const auto& c : cases) {
    picks = 0;
    // Loaded anew for each row, since the row before may have shown another address.
    showPersons(c.from);
    // moveContactPerson() is given no person id; it takes the person the dataset stands on.
    ASSERT_TRUE(data().SQL_AP->Locate(QStringLiteral("AP_ID"), c.apId)) << c.name;
    EXPECT_EQ(moveContactPerson(data(), session(), c.pick).result, c.result) << c.name;
    EXPECT_EQ(addressOf(c.apId), c.addressAfter) << c.name;
    EXPECT_EQ(picks, c.picksAfter) << c.name;
    // Refused or moved, no edit may be left open on the list.
    EXPECT_EQ(data().SQL_AP->State(), dataset::DatasetState::dsBrowse) << c.name;
  }
}

// Otto already holds priority 1 at the target, so Paula arrives with N instead of her own 1, while
// Otto keeps his.
TEST_F(ContactPersonMoveTest, AMovedPersonTakesNoPriorityTheTargetHasAndItsNumbersFollow) {
  const int company = newAddress(QStringLiteral("Alt GmbH"));
  const int target = newAddress(QStringLiteral("Neu GmbH"));
  newContactPerson(target, QStringLiteral("Otto"), QStringLiteral("1"));
  const int person = newContactPerson(company, QStringLiteral("Paula"), QStringLiteral("1"));
  // Written past the session's dataset, and therefore before showPersons() loads the list.
  execAsOtherUser(QStringLiteral("update AP set DURCHWAHL = '030 1234' where AP_ID = %1").arg(person));
  showPersons(company);
  ASSERT_EQ(moveContactPerson(data(), session(), hitOf(target)).result, ContactPersonMove::Moved);
  EXPECT_EQ(rowsOf(QStringLiteral("select VORNAME, PRIOR from AP where ADRESS_ID = %1 order by VORNAME").arg(target)),
            (QStringList{QStringLiteral("Otto|1"), QStringLiteral("Paula|N")}));
  // The number is indexed without its blank, 030 1234 as 0301234, and the entry names the target
  // address, no longer the old company.
  EXPECT_EQ(phoneIndex(), QStringList{QStringLiteral("3|%1|%2|0301234").arg(person).arg(target)});
}

TEST_F(ContactPersonMoveTest, AFailedMoveIsReportedAndChangesNothing) {
  const int company = newAddress(QStringLiteral("Alt GmbH"));
  const int target = newAddress(QStringLiteral("Neu GmbH"));
  const int person = newContactPerson(company, QStringLiteral("Paula"));
  showPersons(company);
  const auto pickAndFail = [&] {
    auto hit = hitOf(target)();
    // Armed inside the picker, after the hit is made: database calls before the search go through
    // and the first one after it fails.
    db::FaultInjector::failCall(1, {db::isc::networkError});
    return hit;
  };
  const ContactPersonMoveResult moved = moveContactPerson(data(), session(), pickAndFail);
  // Either outcome will do; what the test insists on is that the table and the dataset are
  // unchanged.
  EXPECT_TRUE(moved.result == ContactPersonMove::Failed || moved.result == ContactPersonMove::Conflict)
      << int(moved.result);
  EXPECT_EQ(addressOf(person), company);
  EXPECT_EQ(data().SQL_AP->State(), dataset::DatasetState::dsBrowse);
  // The loaded row must show the old address again too, not the value of the abandoned edit.
  EXPECT_EQ(data().SQL_AP->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt(), company);
}

TEST_F(ContactPersonMoveTest, TheStandardIndustriesComeFromTheScriptBesideTheProgram) {
  const QString script = os::programFolder() + QStringLiteral("/branche.sql");
  {
    // The inner block closes the file, so its buffered bytes are written out before the import
    // reads them.
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 0xDF is ß in code page 1252; the escape ends before the h, which is no hex digit. The row
    // must come back as "Großhandel", which shows that the script was decoded and its CRLF line
    // ends were accepted.
    file.write(
        "insert into BRANCHE (BRANCHE) values ('Maschinenbau');\r\n"
        "insert into BRANCHE (BRANCHE) values ('Gro\xdfhandel');\r\n");
  }
  EXPECT_TRUE(ImportStandardIndustryKeys());
  EXPECT_EQ(rowsOf(QStringLiteral("select BRANCHE from BRANCHE order by BRANCHE")),
            (QStringList{QStringLiteral("Großhandel"), QStringLiteral("Maschinenbau")}));

  // With the script gone the same call has to take the failing path, message included.
  ASSERT_TRUE(QFile::remove(script));
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Branchenschlüssel konnte nicht importiert werden."));
  EXPECT_FALSE(ImportStandardIndustryKeys());
}

}  // namespace
}  // namespace velmora::desk
