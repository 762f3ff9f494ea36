/*
 * Checks how an SQL statement's ORDER BY is taken apart and turned into sort keys for rows held in
 * memory. The flow under test runs from splitOrderBy, which cuts off an order of plain columns,
 * through resolveOrderItems, which matches those columns to the result, to sortKeysOf. planSorts
 * is tested apart, on plan texts.
 */
#include "contacts/listloading/list_order.h"

#include "contacts/listloading/fast_loader.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

// One row of the test table: the statement, what must be left of it, and the expected items in the
// text form of itemsText.
struct SplitCase {
  const char* sql;
  const char* withoutOrder;
  const char* items;  // "column|position|A or D;..." ("" when the ORDER BY stays)
};

// Puts the items into one string so that a case can state them as a literal: ORT DESC becomes
// "ORT|0|D", and "order by 2" becomes "|2|A", with no column name.
std::string itemsText(const std::vector<OrderItem>& items) {
  QStringList parts;
  for (const OrderItem& item : items)
    parts << item.column + u'|' + QString::number(item.position) + u'|' +
                 (item.order == Qt::AscendingOrder ? u'A' : u'D');
  return parts.join(u';').toStdString();
}

class SplitOrderBy : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitOrderBy, TakesOffPlainColumnsOnly) {
  const SplitOrder split = splitOrderBy(QString::fromUtf8(GetParam().sql));
  EXPECT_EQ(split.withoutOrder.toStdString(), GetParam().withoutOrder);
  EXPECT_EQ(itemsText(split.items), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitOrderBy,
    ::testing::Values(
        SplitCase{"SELECT A.FIRMA FROM ADRESSE A ORDER BY A.ORT DESC, FIRMA", "SELECT A.FIRMA FROM ADRESSE A",
                  "ORT|0|D;FIRMA|0|A"},
        SplitCase{"select * from ADRESSE order by 2", "select * from ADRESSE", "|2|A"},
        SplitCase{"SELECT * FROM ADRESSE\norder  by \"Ort\" ascending", "SELECT * FROM ADRESSE", "Ort|0|A"},
        // Only the statement's own ORDER BY, not one in a sub-select or in quoted text.
        SplitCase{"SELECT * FROM A WHERE X IN (SELECT Y FROM B ORDER BY Y) AND N = 'order by x'",
                  "SELECT * FROM A WHERE X IN (SELECT Y FROM B ORDER BY Y) AND N = 'order by x'", ""},
        // Expressions, collations and row limits need the server's order.
        SplitCase{"SELECT * FROM A ORDER BY UPPER(ORT)", "SELECT * FROM A ORDER BY UPPER(ORT)", ""},
        SplitCase{"SELECT * FROM A ORDER BY ORT COLLATE DE_DE", "SELECT * FROM A ORDER BY ORT COLLATE DE_DE", ""},
        SplitCase{"SELECT * FROM A ORDER BY ORT ROWS 10", "SELECT * FROM A ORDER BY ORT ROWS 10", ""},
        SplitCase{"SELECT * FROM A ORDER BY ORT NULLS LAST", "SELECT * FROM A ORDER BY ORT NULLS LAST", ""},
        SplitCase{"SELECT BORDER_BY FROM A", "SELECT BORDER_BY FROM A", ""}));

TEST(ListOrder, ServerSortsOnlyWithoutAnIndexForTheOrder) {
  EXPECT_TRUE(planSorts(QStringLiteral("PLAN SORT (A NATURAL)")));
  // An index inside SORT does not help: the rows are still sorted. Only ORDER reads them through
  // the index.
  EXPECT_TRUE(planSorts(QStringLiteral("PLAN SORT (A INDEX (ADRESSE_UPPER_PLZ))")));
  EXPECT_FALSE(planSorts(QStringLiteral("PLAN (A ORDER ADRESSE_FIRMA)")));
}

TEST(ListOrder, ItemsResolveAgainstTheResultColumns) {
  const QStringList result{QStringLiteral("FIRMA"), QStringLiteral("ORT")};
  // "ort" must match ORT whatever its case; the second item has no name, and its position counts
  // from one, so 1 means FIRMA.
  std::vector<OrderItem> items{{QStringLiteral("ort"), 0, Qt::DescendingOrder}, {QString(), 1}};
  ASSERT_TRUE(resolveOrderItems(items, result));
  grid::MemTable table({{QStringLiteral("FIRMA"), {}}, {QStringLiteral("ORT"), {}}});
  // Sort keys count columns from 0, so ORT is 1 and FIRMA is 0; the item given no direction comes
  // out ascending.
  EXPECT_EQ(sortKeysOf(table, items), (std::vector<grid::SortKey>{{1, Qt::DescendingOrder}, {0, Qt::AscendingOrder}}));

  // A column the SELECT does not give, or a position beyond it: only the server can sort.
  std::vector<OrderItem> notSelected{{QStringLiteral("PLZ")}};
  EXPECT_FALSE(resolveOrderItems(notSelected, result));
  // Positions 1 and 2 exist here; 3 is the first one past the end.
  std::vector<OrderItem> beyond{{QString(), 3}};
  EXPECT_FALSE(resolveOrderItems(beyond, result));
}

}  // namespace
}  // namespace velmora::contacts
