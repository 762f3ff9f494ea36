#include "database/datamodule/contact_person_delete.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"

namespace velmora::database {
namespace {

using testing::DataModuleFixture;

// An address with the person to delete and a second person; each has
// appointments, phone-index rows and a relationship pair. A row of the
// address index (kind 2) whose LINK1_ID equals the person's key belongs to
// an address and must stay.
class ContactPersonDelete : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    address_ = newAddress(QStringLiteral("Firma"));
    partner_ = newAddress(QStringLiteral("Partner"));
    person_ = newContactPerson(address_, QStringLiteral("Anna"));
    other_ = newContactPerson(address_, QStringLiteral("Otto"));
    for (const int ap : {person_, person_, other_})
      execAsOtherUser(
          QStringLiteral("insert into TERMIN (ADRESS_IDV, AP, BETREFF) values (%1, %2, 'T%2')").arg(address_).arg(ap));
    for (const auto& [kind, link] : {std::pair{3, person_}, {5, person_}, {3, other_}, {2, person_}})
      execAsOtherUser(QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) values (%1, %2, 0, '0')")
                          .arg(kind)
                          .arg(link));
    // Pairs: the row naming the person and its partner row share CHAIN.
    relate(address_, partner_, person_, 100);
    relate(partner_, address_, -1, 100);
    relate(address_, partner_, other_, 200);
    relate(partner_, address_, -1, 200);
  }

  void relate(int id1, int id2, int id3, int chain) const {
    execAsOtherUser(QStringLiteral("insert into RELATIONSHIP (ID1, ID2, ID3, CHAIN, RELSHIP) values (%1, %2, %3, %4, "
                                   "'Kunde')")
                        .arg(id1)
                        .arg(id2)
                        .arg(id3)
                        .arg(chain));
  }

  // What another connection sees of the four tables.
  QStringList committed() const {
    return rowsOf(QStringLiteral("select AP_ID from AP order by AP_ID")) + QStringList{QStringLiteral("--")} +
           rowsOf(QStringLiteral("select AP from TERMIN order by AP")) + QStringList{QStringLiteral("--")} +
           rowsOf(QStringLiteral("select OBJZID, LINK1_ID from OBJLINKZ order by OBJZID, LINK1_ID")) +
           QStringList{QStringLiteral("--")} +
           rowsOf(QStringLiteral("select ID3, CHAIN from RELATIONSHIP order by CHAIN, ID3"));
  }

  ContactPersonDeletion deletePerson() { return DeleteContactPerson(session().IBODatabase, person_); }

  int address_ = 0, partner_ = 0, person_ = 0, other_ = 0;
};

TEST_F(ContactPersonDelete, RemovesAppointmentsPhoneIndexRelationshipPairsAndThePerson) {
  ASSERT_EQ(deletePerson(), ContactPersonDeletion::Deleted);
  EXPECT_EQ(rowsOf(QStringLiteral("select AP_ID from AP")), QStringList{QString::number(other_)});
  EXPECT_EQ(rowsOf(QStringLiteral("select AP from TERMIN")), QStringList{QString::number(other_)});
  EXPECT_EQ(rowsOf(QStringLiteral("select OBJZID, LINK1_ID from OBJLINKZ order by OBJZID")),
            (QStringList{QStringLiteral("2|%1").arg(person_), QStringLiteral("3|%1").arg(other_)}));
  EXPECT_EQ(rowsOf(QStringLiteral("select ID3, CHAIN from RELATIONSHIP order by ID3")),
            (QStringList{QStringLiteral("-1|200"), QStringLiteral("%1|200").arg(other_)}));
}

// A lost connection at any call of the delete leaves every row in place; the
// calls are failed in turn until the delete no longer reaches the failure.
TEST_F(ContactPersonDelete, AFailureAtAnyStatementLeavesEverything) {
  const QStringList before = committed();
  int failures = 0;
  for (int n = 1; n < 200; ++n) {
    const db::HandleCounts idle = db::FaultInjector::openHandles();
    db::FaultInjector::failCall(n, {db::isc::networkError});
    const ContactPersonDeletion result = deletePerson();
    const bool reached = !db::FaultInjector::pending();
    db::FaultInjector::disarm();
    EXPECT_EQ(db::FaultInjector::openHandles(), idle) << "call " << n;
    if (!reached) {
      EXPECT_EQ(result, ContactPersonDeletion::Deleted);
      break;
    }
    if (result == ContactPersonDeletion::Deleted) break;  // the failure hit a clean-up after the commit
    ++failures;
    EXPECT_EQ(result, ContactPersonDeletion::Failed) << "call " << n;
    ASSERT_EQ(committed(), before) << "call " << n;
  }
  // Existence check, three deletes, the person and the commit at least.
  EXPECT_GE(failures, 6);
  EXPECT_EQ(rowsOf(QStringLiteral("select AP_ID from AP")), QStringList{QString::number(other_)});
}

TEST_F(ContactPersonDelete, APersonAnotherUserDeletedWritesNothing) {
  execAsOtherUser(QStringLiteral("delete from AP where AP_ID = %1").arg(person_));
  const QStringList before = committed();
  EXPECT_EQ(deletePerson(), ContactPersonDeletion::NotFound);
  EXPECT_EQ(committed(), before);
}

}  // namespace
}  // namespace velmora::database
