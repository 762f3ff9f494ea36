// The list workers on a real tenant: which addresses a campaign takes, what
// a stop leaves, what happens around addresses other users hold, and that
// removing and deleting touch only the rows the user saw.
#include "campaign_tenant.h"
#include "contacts/campaigns/list_manipulator.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

using testing::Address;

class ListWorkers : public testing::CampaignTenant {
 protected:
  // Campaign 7 is another user's, 8 the new one.
  const std::vector<Address> addresses{
      {1, "Frei GmbH", 0, std::nullopt}, {2, "Minus AG", 0, -1},      {3, "Fremd KG", 0, 7},
      {4, "Gesperrt OHG", 1, -1},        {5, "Gesperrt Fremd", 1, 7}, {6, "Neu GmbH", 2, std::nullopt},
  };

  void SetUp() override {
    addAddresses(addresses);
    addList(7, 1);
    addList(8);
  }

  QStringList campaigns() const {
    QStringList values;
    for (const Address& a : addresses) values << campaignOf(a.id);
    return values;
  }
};

// The assistant's worker on the window's rows, with the question answered
// "Nein" (no override) or "Ja" (override): an excluded address is never
// taken, another campaign's address moves only with "Ja"; the copy shows
// what the database holds afterwards.
TEST_F(ListWorkers, CampaignTakesFreeAddressesAndOthersOnlyWithOverride) {
  for (const bool override : {false, true}) {
    SCOPED_TRACE(override ? "Ja" : "Nein");
    tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = 7 WHERE ADRESS_ID IN (3, 5)");
    tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = NULL WHERE ADRESS_ID IN (1, 6)");
    tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = -1 WHERE ADRESS_ID IN (2, 4)");
    TTelefonaktion worker;
    worker.setAktionId(8);
    worker.setOverride(override);
    worker.setBatchSize(4);
    worker.SetData(tableOf(addresses));
    runToEnd(worker);

    const QString moved = override ? "8" : "7";
    EXPECT_EQ(campaigns(), QStringList({"8", "8", moved, "-1", "7", "8"}));
    EXPECT_EQ(listArtOf(8), 1);
    EXPECT_TRUE(worker.failures().isEmpty());
    EXPECT_EQ(worker.result().rowsChanged, override ? 4 : 3);
    const grid::MemTable& copy = worker.Data();
    QStringList shown;
    for (int row = 0; row < copy.rowCount(); ++row) shown << copy.value(row, 3).toString();
    EXPECT_EQ(shown, campaigns());
  }
}

// "Abbrechen" during the second batch: the first two batches stay done and
// committed, the list is a campaign, the rest is untouched.
TEST_F(ListWorkers, StopLeavesTheCampaignAndTheBatchesDone) {
  TAllocateTelefonaktion worker;
  worker.setAktionId(8);
  worker.setOverride(true);
  worker.setBatchSize(2);
  worker.setSql({"SELECT ADRESS_ID FROM ADRESSE", "WHERE ADRESS_ID IN (1, 2, 3, 4, 6)", "ORDER BY ADRESS_ID"});
  int calls = 0;
  worker.setProgress([&calls](bool& Continue) { Continue = ++calls < 3; });
  runToEnd(worker);

  EXPECT_EQ(calls, 3);
  EXPECT_EQ(listArtOf(8), 1);
  EXPECT_EQ(campaigns(), QStringList({"8", "8", "8", "-1", "7", ""}));
  EXPECT_TRUE(worker.result().stopped);
  EXPECT_EQ(worker.result().rowsWalked, 4);
}

// Two users: an address that another user holds in an open transaction
// makes its batch fail; the rows are tried one by one, the held one is
// reported by its name and the others are taken. An address that another
// user put into a campaign after the list was loaded is not taken without
// the override, although the window still showed it free.
TEST_F(ListWorkers, AddressesOtherUsersHoldOrTookMeanwhile) {
  db::Connection other = tenant.connect();
  db::Transaction otherWork(other);
  db::Statement hold(otherWork, "UPDATE ADRESSE SET FIRMA = 'Frei GmbH' WHERE ADRESS_ID = 1");
  hold.execute();
  const grid::MemTable seen = tableOf(addresses);
  tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = 7 WHERE ADRESS_ID = 6");

  TTelefonaktion worker;
  worker.setAktionId(8);
  worker.SetData(seen);
  runToEnd(worker);
  otherWork.rollback();

  EXPECT_EQ(worker.failures(), QStringList{"Frei GmbH"});
  EXPECT_EQ(campaigns(), QStringList({"", "8", "7", "-1", "7", "7"}));
  EXPECT_EQ(worker.Data().value(5, 3).toInt(), 7);  // the copy shows the other user's campaign

  // With the override the other user's campaign gives way, the excluded
  // addresses still do not.
  TTelefonaktion again;
  again.setAktionId(8);
  again.setOverride(true);
  again.SetData(worker.Data());
  runToEnd(again);
  EXPECT_EQ(campaigns(), QStringList({"8", "8", "8", "-1", "7", "8"}));
}

// A list that is gone ends the worker with an error before any address;
// a worker given no rows ends at once and does not mark the list.
TEST_F(ListWorkers, WorkersThatCannotRunChangeNothing) {
  TTelefonaktion missingList;
  missingList.setAktionId(99);
  missingList.SetData(tableOf(addresses));
  runToEnd(missingList);
  EXPECT_FALSE(missingList.error().isEmpty());

  TTelefonaktion withoutRows;
  withoutRows.setAktionId(8);
  runToEnd(withoutRows);
  EXPECT_EQ(listArtOf(8), 0);
  EXPECT_EQ(campaigns(), QStringList({"", "-1", "7", "-1", "7", ""}));
}

// Removal acts on the keys given and clears only this campaign's value.
TEST_F(ListWorkers, RemovalClearsOnlyThisCampaignOfTheGivenKeys) {
  tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = 8 WHERE ADRESS_ID IN (1, 2, 6)");
  tenant.exec("UPDATE AKTION SET LISTART = 1 WHERE AKTION_ID = 8");
  int steps = 0;
  const ListWorkResult result = RemovePhoneCampaign(8, {1, 2, 3, 1}, [&steps](bool&) { ++steps; });
  EXPECT_TRUE(result.succeeded()) << result.error.toStdString();
  EXPECT_EQ(result.rowsChanged, 2);
  EXPECT_EQ(steps, 3);  // one per address, the repeated key once
  EXPECT_EQ(campaigns(), QStringList({"-1", "-1", "7", "-1", "7", "8"}));
  EXPECT_EQ(listArtOf(8), 0);
}

// Deleting the addresses of a list: asked once more with the number, then
// all of the given keys or none of them.
TEST_F(ListWorkers, DeletionIsWholeOrNothing) {
  struct Case {
    const char* label;
    ui::ModalResult answer;
    std::function<void(db::Transaction& otherUser)> meanwhile;  // before the start
    std::function<void(bool& Continue)> progress;
    int remaining;
  };
  int calls = 0;
  const std::vector<Case> cases{
      {"declined", ui::mrNo, {}, {}, 6},
      {"done", ui::mrYes, {}, {}, 3},
      {"row held by another user",
       ui::mrYes,
       [](db::Transaction& other) {
         db::Statement(other, "UPDATE ADRESSE SET FIRMA = 'x' WHERE ADRESS_ID = 3").execute();
       },
       {},
       6},
      {"stopped", ui::mrYes, {}, [&calls](bool& Continue) { Continue = ++calls < 2; }, 6},
      // The commit is the first call into the database after the last row.
      {"commit fails",
       ui::mrYes,
       {},
       [&calls](bool&) {
         if (++calls == 3) db::FaultInjector::failCall(1, {db::isc::networkError});
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tenant.exec("DELETE FROM ADRESSE");
    addAddresses(addresses);
    calls = 0;
    db::Connection other = tenant.connect();
    db::Transaction otherWork(other);
    if (c.meanwhile) c.meanwhile(otherWork);
    ui::testing::ScriptedMessages messages;
    messages.expect(c.answer, "3 Adressen");
    const ListWorkResult result = DeleteListAddresses({1, 2, 3}, c.progress);
    db::FaultInjector::disarm();
    otherWork.rollback();
    EXPECT_EQ(addressCount(), c.remaining);
    EXPECT_EQ(result.declined, c.answer == ui::mrNo);
    EXPECT_EQ(result.rowsChanged, 6 - c.remaining);
    if (c.remaining == 6 && c.answer == ui::mrYes) {
      EXPECT_FALSE(result.error.isEmpty());
    }
  }
}

}  // namespace
}  // namespace velmora::contacts
