/*
 * Tests loadCursorToMemTable against a real database in the embedded engine. Each test starts with
 * a fresh database table of two rows, one with values and one null but for its key, and loads a
 * cursor over it. The last argument of the call decides whether the memory table takes its columns
 * from the cursor or keeps its own.
 */
#include "platform/grid/memtable/cursor_to_table.h"

#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/testing/temp_database.h"
#include "platform/db/transaction.h"
#include "platform/grid/memtable/cell_text.h"

#include <gtest/gtest.h>

namespace velmora::grid {
namespace {

class CursorToTable : public ::testing::Test {
 protected:
  void SetUp() override {
    db::testing::useEmbeddedEngine();
    connection = database.connect();
    for (const char* sql :
         {"CREATE TABLE ADRESSE (ADRESS_ID INTEGER, FIRMA VARCHAR(40), UMSATZ NUMERIC(15,2), ERSTKONTAKT DATE, "
          "GEAENDERT TIMESTAMP, NOTIZ BLOB SUB_TYPE TEXT, BILD BLOB SUB_TYPE BINARY, QUOTE DOUBLE PRECISION)",
          "INSERT INTO ADRESSE VALUES (1, 'M''Bau', 1234.5, '2024-02-29', '2024-02-29 13:45:00', 'Notiz', NULL, 0.125)",
          "INSERT INTO ADRESSE VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"}) {
      // Each statement is committed in a transaction of its own, so the inserts run against a
      // table whose creation is already committed.
      db::Transaction t(connection);
      db::Statement(t, QString::fromUtf8(sql)).execute();
      t.commit();
    }
  }

  // Declared before connection and so destroyed after it: the connection is closed before its
  // database goes.
  db::testing::TempDatabase database;
  db::Connection connection;
};

TEST_F(CursorToTable, CopiesStructureAndRowsWithTheirKinds) {
  db::Transaction t(connection);
  db::Statement statement(t, QStringLiteral("SELECT ADRESS_ID, FIRMA AS NAME, UMSATZ, ERSTKONTAKT, GEAENDERT, NOTIZ, "
                                            "BILD, QUOTE FROM ADRESSE ORDER BY ADRESS_ID"));
  db::Cursor cursor = statement.openCursor();
  MemTable table;
  // ASSERT and not EXPECT here and in the next check, since the loop below reads rows 0 and 1 and
  // uses the column number as an index into expected.
  ASSERT_EQ(loadCursorToMemTable(cursor, table, true), 2);
  ASSERT_EQ(table.columnCount(), 7);  // the binary BLOB gets no column
  const struct {
    const char* name;
    ColumnKind kind;
    // The display text of row 0. The NUMERIC(15,2) column shows two decimals and the double four,
    // so 0.125 reads "0,1250"; the time shows without seconds.
    const char* first;
  } expected[] = {{"ADRESS_ID", ColumnKind::Integer, "1"},
                  {"NAME", ColumnKind::Text, "M'Bau"},
                  {"UMSATZ", ColumnKind::Decimal, "1234,50"},
                  {"ERSTKONTAKT", ColumnKind::Date, "29.02.2024"},
                  {"GEAENDERT", ColumnKind::DateTime, "29.02.2024 13:45"},
                  {"NOTIZ", ColumnKind::Text, "Notiz"},
                  {"QUOTE", ColumnKind::Decimal, "0,1250"}};
  for (int column = 0; column < table.columnCount(); ++column) {
    SCOPED_TRACE(expected[column].name);
    EXPECT_EQ(table.column(column).name, QString::fromLatin1(expected[column].name));
    EXPECT_EQ(table.column(column).kind, expected[column].kind);
    EXPECT_EQ(cellDisplayText(table, 0, column), QString::fromUtf8(expected[column].first));
    // ADRESS_ID has a value in both rows; the other columns are null in the second.
    if (column > 0) {
      EXPECT_TRUE(table.isNull(1, column));
    }
  }
}

TEST_F(CursorToTable, FillsTheTablesOwnColumnsByName) {
  // Columns are matched by name without regard to case, not by position: FIRMA comes second in the
  // cursor and first here. NICHT_DA has no match and stays null, and the table gets no further
  // columns.
  MemTable table({{QStringLiteral("firma"), {}, ColumnKind::Text},
                  {QStringLiteral("NICHT_DA"), {}, ColumnKind::Text},
                  {QStringLiteral("ADRESS_ID"), {}, ColumnKind::Integer}});
  db::Transaction t(connection);
  db::Statement statement(t, QStringLiteral("SELECT ADRESS_ID, FIRMA FROM ADRESSE ORDER BY ADRESS_ID"));
  db::Cursor cursor = statement.openCursor();
  ASSERT_EQ(loadCursorToMemTable(cursor, table, false), 2);
  EXPECT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.text(0, 0), QStringLiteral("M'Bau"));
  EXPECT_TRUE(table.isNull(0, 1));
  EXPECT_EQ(table.number(1, 2), 2);
}

}  // namespace
}  // namespace velmora::grid
