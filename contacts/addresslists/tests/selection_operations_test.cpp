// The list window's operations on its selected rows: the lock for lists and
// the assignment to a user, written to the addresses and to every row of
// the window's table that shows them.

#include "contacts/addresslists/tests/address_lists_fixture.h"
#include "platform/grid/memtable/mem_table.h"

#include <QAction>
#include <QMenu>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

// Table the tests share: rows 0 and 1 show the first address, row 2 the second, row 3 the third,
// and row 4 has no address. Column 0 is the address id, column 1 the assigned user and column 2
// the lock value.
class ListSelection : public testing::AddressLists {
 protected:
  void SetUp() override {
    AddressLists::SetUp();
    first = newAddress(QStringLiteral("Alpha"));
    second = newAddress(QStringLiteral("Beta"));
    third = newAddress(QStringLiteral("Gamma"));
    table = grid::MemTable({{QStringLiteral("ADRESS_ID"), {}, grid::ColumnKind::Integer},
                            {QStringLiteral("SERVICENUMMER"), {}, grid::ColumnKind::Integer},
                            {QStringLiteral("SPERRE_AUTHORITY"), {}, grid::ColumnKind::Integer}});
    // The first address twice (a list over its contact persons), then a row without address.
    for (const int id : {first, first, second, third}) addRow(id);
    // No cell of this row is set, so every column is null and columnOf prints "-" for it.
    // Selections containing row 4 check that a row without address neither stops an operation nor
    // gets a value.
    table.appendRow();
  }

  // The user cell starts at -1, which differs from the creator stored with the address, so a cell
  // still at -1 was not written. The lock cell starts at 2, the value a new address has in the
  // database.
  void addRow(int adressId) {
    const int row = table.appendRow();
    table.setInteger(row, 0, adressId);
    table.setInteger(row, 1, -1);
    table.setInteger(row, 2, 2);
  }

  // Column `column` of every table row ("-" for null).
  QStringList columnOf(int column) const {
    QStringList values;
    for (int row = 0; row < table.rowCount(); ++row)
      values << (table.isNull(row, column) ? QStringLiteral("-") : QString::number(table.number(row, column)));
    return values;
  }
  // Sorted by id, so the values stand in the order first, second, third as long as later addresses
  // get higher ids.
  QStringList stored(const char* column) const {
    return rowsOf(QStringLiteral("select %1 from ADRESSE where ADRESS_ID in (%2, %3, %4) order by ADRESS_ID")
                      .arg(QLatin1String(column))
                      .arg(first)
                      .arg(second)
                      .arg(third));
  }

  int first = 0, second = 0, third = 0;
  grid::MemTable table;
};

TEST_F(ListSelection, DeactivatingAndActivatingWriteTheAddressesAndEveryRowShowingThem) {
  // Row 1 is not selected but shows the same address as row 0, so its cell has to change too. Row
  // 4 is passed over, and the third address keeps 2 with SPERRE 1.
  lists.SetAdressLockOfSelection(table, {0, 2, 4}, 1);
  EXPECT_EQ(stored("SPERRE_AUTHORITY"), (QStringList{"1", "1", "2"}));
  EXPECT_EQ(stored("SPERRE"), (QStringList{"0", "0", "1"}));
  EXPECT_EQ(columnOf(2), (QStringList{"1", "1", "1", "2", "-"}));

  // Selecting only the second of the two rows must also update the one above it.
  lists.SetAdressLockOfSelection(table, {1}, 0);
  EXPECT_EQ(stored("SPERRE_AUTHORITY"), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(columnOf(2), (QStringList{"0", "0", "1", "2", "-"}));
}

TEST_F(ListSelection, AnAddressThatCannotBeLockedStopsTheWalkAndSaysSo) {
  // The sum lies above each of the three ids, so it matches none of the addresses created here.
  addRow(first + second + third + 1000);  // an address deleted meanwhile
  const int gone = table.rowCount() - 1;
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Abnormal: Couldn´t complete operation."));
  // The rows are taken in the order given, not in table order: row 2 is locked, the missing
  // address in row 5 fails, and row 3 is never reached.
  lists.SetAdressLockOfSelection(table, {2, gone, 3}, 1);
  EXPECT_EQ(stored("SPERRE_AUTHORITY"), (QStringList{"2", "1", "2"})) << "the rows after the failure stay";
  EXPECT_EQ(columnOf(2), (QStringList{"2", "2", "1", "2", "-", "2"}));
}

TEST_F(ListSelection, TheWorkerMenuOffersTheUsersAndChecksTheOwnerOfOneSelectedRow) {
  execAsOtherUser(QStringLiteral("insert into WORKER (MITARBEITER_ID, NAME, VORNAME) values (77, 'Bea', 'Berg')"));
  QMenu menu;
  menu.addAction(QStringLiteral("left over"));
  lists.FillWorkerMenu(&menu);
  QStringList captions;
  for (const QAction* item : menu.actions()) captions << item->text() + u'|' + item->property("tag").toString();
  // The entry "left over" is missing from the expected captions because filling empties the menu
  // first. Each entry carries its user's id in the property "tag".
  EXPECT_EQ(captions, (QStringList{session().GetUserName(currentUser()) + u'|' + QString::number(currentUser()),
                                   QStringLiteral("Bea Berg|77")}));

  table.setInteger(3, 1, 77);
  lists.UpdateWorkerMenu(&menu, table, 3, 1);
  EXPECT_FALSE(menu.actions()[0]->isChecked());
  EXPECT_TRUE(menu.actions()[1]->isChecked());
  // The last argument is the number of selected rows; with 2 the check mark set by the previous
  // call has to go.
  lists.UpdateWorkerMenu(&menu, table, 3, 2);
  EXPECT_FALSE(menu.actions()[1]->isChecked()) << "several rows selected: no owner is shown";
}

TEST_F(ListSelection, AssigningWritesTheUserToTheSelectedAddressesAndTheirRows) {
  execAsOtherUser(QStringLiteral("insert into WORKER (MITARBEITER_ID, NAME, VORNAME) values (77, 'Bea', 'Berg')"));
  QMenu menu;
  lists.FillWorkerMenu(&menu);
  lists.ListTable = &table;
  // The menu entries get no rows passed in, so the list object reads the table and the selection
  // from these two members when an entry is triggered.
  lists.SelectedRows = [] { return std::vector<int>{0, 2, 4}; };
  QAction* bea = menu.actions().value(1);
  ASSERT_NE(bea, nullptr);
  bea->trigger();
  EXPECT_TRUE(bea->isChecked());
  EXPECT_EQ(stored("SERVICENUMMER"), (QStringList{"77", "77", QString::number(currentUser())}))
      << "a new address belongs to its creator";
  // Row 3 still shows -1 although its address has an owner in the database: only rows showing an
  // assigned address are written.
  EXPECT_EQ(columnOf(1), (QStringList{"77", "77", "77", "-1", "-"}));

  addRow(first + second + third + 1000);  // an address deleted meanwhile
  // The missing address comes first in the selection, so row 3 being assigned shows that the walk
  // goes on after a failure. The result is still false, whereas the lock operation stops at the
  // failing row.
  EXPECT_FALSE(lists.WorkerAssign(table, {table.rowCount() - 1, 3}, 5));
  EXPECT_EQ(stored("SERVICENUMMER"), (QStringList{"77", "77", "5"})) << "the other rows are still assigned";
  EXPECT_EQ(columnOf(1), (QStringList{"77", "77", "77", "5", "-", "-1"}));
}

}  // namespace
}  // namespace velmora::contacts
