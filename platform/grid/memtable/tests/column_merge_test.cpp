/*
 * Tests mergeColumnByKey, which writes values from a list of key and value pairs into the rows
 * with a matching key, and dataFieldColumn, which builds a column's spec from the data of a field.
 * The merge tests build a table with the keys in column 0, merge into column 1 and compare the
 * display texts of that column.
 */
#include "platform/grid/memtable/column_merge.h"

#include "platform/grid/memtable/cell_text.h"
#include "platform/grid/memtable/data_field_column.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

// A list with several rows per address (an address with two contact
// persons), in an order that is not the key order.
MemTable listWithRepeatedAddresses(const std::vector<std::int64_t>& ids, ColumnKind fieldKind) {
  MemTable table(
      {{QStringLiteral("ADRESS_ID"), {}, ColumnKind::Integer}, {QStringLiteral("Branche7"), {}, fieldKind, 0, 7}});
  for (const std::int64_t id : ids) table.setInteger(table.appendRow(), 0, id);
  return table;
}

std::vector<QString> shown(const MemTable& table) {
  std::vector<QString> texts;
  for (int row = 0; row < table.rowCount(); ++row) texts.push_back(cellDisplayText(table, row, 1));
  return texts;
}

TEST(MergeColumnByKey, FillsEveryRowOfAnAddressAndLeavesMissingOnesEmpty) {
  // Address 3 appears three times, not side by side; 4 and 6 have no value;
  // 5 has two values (the later counts); 9 has a value but no row.
  MemTable table = listWithRepeatedAddresses({3, 1, 3, 4, 2, 3, 5, 6, 1}, ColumnKind::Text);
  const MergeResult result = mergeColumnByKey(table, 0, 1,
                                              {{5, QStringLiteral("alt")},
                                               {1, QStringLiteral("Bau")},
                                               {2, QStringLiteral("Handel")},
                                               {3, QStringLiteral("Druck")},
                                               {9, QStringLiteral("niemand")},
                                               {5, QStringLiteral("neu")}});
  EXPECT_EQ(shown(table), (std::vector<QString>{"Druck", "Bau", "Druck", "", "Handel", "Druck", "neu", "", "Bau"}));
  // An empty text would also show as "", so the rows of addresses 4 and 6 are checked for null as
  // well.
  EXPECT_TRUE(table.isNull(3, 1));
  EXPECT_TRUE(table.isNull(7, 1));
  // filled counts rows, not values: nine rows less the two without a value.
  EXPECT_EQ(result.filled, 7);
  EXPECT_TRUE(result.unreadable.isEmpty());
}

TEST(MergeColumnByKey, KeepsWhatRowsWithoutAValueHold) {
  MemTable table = listWithRepeatedAddresses({1, 2}, ColumnKind::Text);
  table.setText(1, 1, u"geladen");
  // Key 2 is not in the list, so its row keeps "geladen", while a null cell in its place would
  // stay null.
  mergeColumnByKey(table, 0, 1, {{1, QStringLiteral("neu")}});
  EXPECT_EQ(shown(table), (std::vector<QString>{"neu", "geladen"}));
}

TEST(MergeColumnByKey, CurrencyTextReadsTheSameUnderEveryLocaleAndUnreadableBecomesZero) {
  for (const QLocale& locale : {QLocale(QLocale::German), QLocale(QLocale::English, QLocale::UnitedStates)}) {
    SCOPED_TRACE(locale.name().toStdString());
    // Parsing that followed the default locale would take the dot and the comma of "1.234,50" in
    // opposite roles under the two settings.
    QLocale::setDefault(locale);
    MemTable table = listWithRepeatedAddresses({1, 2, 3, 4}, ColumnKind::Currency);
    const MergeResult result = mergeColumnByKey(table, 0, 1,
                                                {{1, QStringLiteral("1.234,50")},
                                                 {2, QStringLiteral("99.5")},
                                                 {3, QStringLiteral("zwölf")},
                                                 {4, QStringLiteral(" ")}});
    // Unreadable text becomes 0 and is reported. A blank counts as no value, so the cell shows
    // nothing and the text is not reported.
    EXPECT_EQ(shown(table), (std::vector<QString>{"1.234,50", "99,50", "0,00", ""}));
    EXPECT_EQ(result.unreadable, QStringList{QStringLiteral("zwölf")});
  }
  // Undoes the process-wide setting for the tests that follow.
  QLocale::setDefault(QLocale::c());
}

// Field kinds 3 and 4 give date and currency, the others from 1 to 7 give text. The column name
// joins the field's name and number, "Umsatz" and 12 to "Umsatz12", which also keeps fields of the
// same name apart. The last argument, when given, goes into the caption in parentheses.
TEST(DataFieldColumn, KindNameAndCaptionFollowTheField) {
  const struct {
    int kind;
    ColumnKind column;
  } kinds[] = {{1, ColumnKind::Text}, {2, ColumnKind::Text}, {3, ColumnKind::Date}, {4, ColumnKind::Currency},
               {5, ColumnKind::Text}, {6, ColumnKind::Text}, {7, ColumnKind::Text}};
  for (const auto& k : kinds)
    EXPECT_EQ(dataFieldColumn(12, QStringLiteral("Umsatz"), k.kind, {}).kind, k.column) << k.kind;
  const ColumnSpec grouped = dataFieldColumn(12, QStringLiteral("Umsatz"), 4, QStringLiteral("Vertrieb"));
  EXPECT_EQ(grouped.name, QStringLiteral("Umsatz12"));
  EXPECT_EQ(grouped.caption, QStringLiteral("Umsatz (Vertrieb)"));
  EXPECT_EQ(grouped.tag, 12);
  EXPECT_EQ(dataFieldColumn(3, QStringLiteral("Branche"), 1, {}).title(), QStringLiteral("Branche"));
}

}  // namespace
}  // namespace velmora::grid
