#include "platform/grid/memtable/mem_table.h"

#include "platform/grid/memtable/cell_text.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

struct KindCase {
  const char* name;
  ColumnSpec spec;
  QVariant in;
  QVariant expected;  // invalid: the cell stays null
  const char* shown;
};

class CellKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(CellKinds, StoreReadAndShowTheirValue) {
  const KindCase& c = GetParam();
  MemTable table({c.spec});
  table.appendRow();
  EXPECT_EQ(table.setValue(0, 0, c.in), c.expected.isValid() || !c.in.isValid());
  EXPECT_EQ(table.isNull(0, 0), !c.expected.isValid());
  EXPECT_EQ(table.value(0, 0), c.expected);
  EXPECT_EQ(cellDisplayText(table, 0, 0), QString::fromUtf8(c.shown));
}

ColumnSpec spec(ColumnKind kind, int scale = 0) { return ColumnSpec{QStringLiteral("C"), {}, kind, scale, 0}; }

const KindCase kKindCases[] = {
    {"TextWithUmlaut", spec(ColumnKind::Text), QStringLiteral("Straße ü"), QStringLiteral("Straße ü"), "Straße ü"},
    {"IntegerFromText", spec(ColumnKind::Integer), QStringLiteral(" 42 "), QVariant::fromValue<qlonglong>(42), "42"},
    {"IntegerRefusesText", spec(ColumnKind::Integer), QStringLiteral("4x"), QVariant(), ""},
    {"DecimalRounds", spec(ColumnKind::Decimal, 2), 2.675, 2.68, "2,68"},
    {"CurrencyFromGermanText", spec(ColumnKind::Currency), QStringLiteral("1.234,5"), 1234.5, "1.234,50"},
    {"DateFromGermanText", spec(ColumnKind::Date), QStringLiteral("29.02.2024"), QDate(2024, 2, 29), "29.02.2024"},
    {"DateRefusesNonsense", spec(ColumnKind::Date), QStringLiteral("morgen"), QVariant(), ""},
    {"TimeFromText", spec(ColumnKind::Time), QStringLiteral("8:05"), QTime(8, 5), "08:05"},
    {"DateTimeFromDate", spec(ColumnKind::DateTime), QDate(2024, 1, 2), QDateTime(QDate(2024, 1, 2), QTime(0, 0)),
     "02.01.2024 00:00"},
    {"BooleanFromGermanWord", spec(ColumnKind::Boolean), QStringLiteral("Ja"), true, "Ja"},
    {"NullVariant", spec(ColumnKind::Currency), QVariant(), QVariant(), ""},
};
INSTANTIATE_TEST_SUITE_P(Table, CellKinds, ::testing::ValuesIn(kKindCases), velmora::testing::caseName);

TEST(MemTable, RewritingTextKeepsOtherRowsIntact) {
  MemTable table({spec(ColumnKind::Text)});
  for (const char* text : {"alpha", "beta", "gamma"}) table.setText(table.appendRow(), 0, QString::fromLatin1(text));
  table.setText(1, 0, u"b");                  // shorter: in place
  table.setText(0, 0, u"a much longer one");  // longer: at the end
  table.setText(2, 0, u"");
  EXPECT_EQ(table.text(0, 0), QStringLiteral("a much longer one"));
  EXPECT_EQ(table.text(1, 0), QStringLiteral("b"));
  EXPECT_FALSE(table.isNull(2, 0));
  EXPECT_EQ(table.value(2, 0), QString());
  table.setNull(1, 0);
  EXPECT_TRUE(table.isNull(1, 0));
}

TEST(MemTable, ColumnAddedLaterAndCopiesOfTheFirstRows) {
  MemTable table({spec(ColumnKind::Integer)});
  for (int i = 0; i < 5; ++i) table.setInteger(table.appendRow(), 0, i);
  const int later = table.addColumn({QStringLiteral("Later"), {}, ColumnKind::Text});
  EXPECT_EQ(table.columnIndex(u"later"), later);
  EXPECT_EQ(table.columnIndex(u"missing"), -1);
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(table.isNull(row, later));
  table.setText(1, later, u"x");

  MemTable first = table.firstRows(2);
  ASSERT_EQ(first.rowCount(), 2);
  EXPECT_EQ(first.text(1, later), QStringLiteral("x"));
  table.setText(1, later, u"y");  // the copy is a table of its own
  EXPECT_EQ(first.text(1, later), QStringLiteral("x"));
  EXPECT_EQ(table.firstRows(99).rowCount(), 5);
}

}  // namespace
}  // namespace velmora::grid
