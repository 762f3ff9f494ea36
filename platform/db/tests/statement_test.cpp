#include "db_fixture.h"
#include "platform/db/database_error.h"
#include "platform/text/cp1252.h"

namespace velmora::db {
namespace {

class StatementTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec(
        {"create table kinds (id integer not null primary key, i16 smallint, i32 integer, i64 bigint, "
         "dbl double precision, num numeric(9,4), num18 numeric(18,2), txt varchar(300) character set ISO8859_1, "
         "chr char(5), dt date, tm time, ts timestamp, btxt blob sub_type text character set ISO8859_1, "
         "bbin blob sub_type binary, flag boolean)"});
  }
};

TEST_F(StatementTest, EveryKindOfValueRoundTripsThroughParametersReturningAndCursor) {
  struct Case {
    const char* column;
    Value written;
    Value expected;
  };
  const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
  const Case cases[] = {
      {"i16", Value(-32768), Value(-32768)},
      {"i32", Value(2147483647), Value(2147483647)},
      {"i64", Value(qint64(-9223372036854775807LL)), Value(qint64(-9223372036854775807LL))},
      {"i32", Value(QStringLiteral("42")), Value(42)},  // the server converts text
      {"dbl", Value(3.25), Value(3.25)},
      {"num", Value::decimal(-123456789, 4), Value::decimal(-123456789, 4)},
      {"num", Value(12.34), Value::decimal(123400, 4)},
      {"num", Value(7), Value::decimal(70000, 4)},
      {"num18", Value::decimal(-5, 2), Value::decimal(-5, 2)},
      {"txt", Value(QStringLiteral("Müller & Söhne – „Zitat“ €")), Value(QStringLiteral("Müller & Söhne – „Zitat“ €"))},
      {"txt", Value(QString()), Value(QString())},
      {"chr", Value(QStringLiteral("ab")), Value(QStringLiteral("ab   "))},  // CHAR keeps its padding
      {"dt", Value(QDate(1858, 11, 17)), Value(QDate(1858, 11, 17))},
      {"dt", Value(QDate(2099, 12, 31)), Value(QDate(2099, 12, 31))},
      {"dt", Value(QStringLiteral("2024-01-31")), Value(QDate(2024, 1, 31))},
      {"tm", Value(QTime(13, 45, 7, 250)), Value(QTime(13, 45, 7, 250))},
      {"ts", Value(stamp), Value(stamp)},
      {"btxt", Value(QStringLiteral("Grüße\r\nZeile 2")), Value(QStringLiteral("Grüße\r\nZeile 2"))},
      {"bbin", Value(QByteArray("\x00\x01\xFF\x80", 4)), Value(QByteArray("\x00\x01\xFF\x80", 4))},
      {"flag", Value(true), Value(true)},
      {"flag", Value(false), Value(false)},
      {"txt", Value(), Value()},
      {"btxt", Value(), Value()},
      {"num", Value(), Value()},
  };
  Transaction t(connection);
  int id = 0;
  for (const Case& c : cases) {
    const QString column = QString::fromUtf8(c.column);
    Statement insert(t, QStringLiteral("insert into kinds (id, %1) values (:id, :v) returning %1").arg(column));
    insert.setParam(QStringLiteral("id"), ++id);
    insert.setParam(QStringLiteral("V"), c.written);
    EXPECT_EQ(insert.execute(), 1) << c.column;
    EXPECT_EQ(insert.output(0), c.expected) << c.column << " returning";

    Statement select(t, QStringLiteral("select %1 from kinds where id = :id").arg(column));
    select.setParam(QStringLiteral("ID"), id);
    Cursor row = select.openCursor();
    ASSERT_TRUE(row.fetch()) << c.column;
    EXPECT_EQ(row.value(0), c.expected) << c.column << " read " << row.value(0).toString().toStdString();
    EXPECT_EQ(row.isNull(0), c.expected.isNull()) << c.column;
    EXPECT_FALSE(row.fetch());
  }
}

TEST_F(StatementTest, Cp1252BytesPassUnchangedThroughIso8859Columns) {
  QByteArray all;
  for (int b = 0x20; b <= 0xFF; ++b) all.append(char(b));
  const QString text = text::fromCp1252(all);  // includes € „ “ Š ... from 0x80-0x9F
  Transaction t(connection);
  Statement insert(t, QStringLiteral("insert into kinds (id, txt, btxt) values (1, :t, :t)"));
  insert.setParam(QStringLiteral("t"), text);
  insert.execute();

  Statement read(t, QStringLiteral("select txt, btxt, cast(txt as varchar(300) character set octets) raw, "
                                   "octet_length(txt) from kinds"));
  Cursor c = read.openCursor();
  ASSERT_TRUE(c.fetch());
  EXPECT_EQ(c.value(0).toString(), text);
  EXPECT_EQ(c.value(1).toString(), text);
  EXPECT_EQ(c.value(QStringLiteral("RAW")).toBytes(), all);  // the stored bytes are the cp1252 bytes
  EXPECT_EQ(c.value(3).toInt(), all.size());
}

// cp1252Text reads a column as value().toString() encoded to cp1252 would,
// whatever its type and the link's character set, also for every byte of
// the code page and for CHAR padding; only the way there is shorter.
TEST_F(StatementTest, Cp1252TextEqualsTheDecodedValueEncodedAgain) {
  QByteArray all;
  for (int b = 0x01; b <= 0xFF; ++b) all.append(char(b));
  Transaction t(connection);
  Statement insert(
      t, QStringLiteral("insert into kinds (id, i32, txt, chr, btxt, num) values (1, -7, :t, 'ab', :t, 2.5)"));
  insert.setParam(QStringLiteral("t"), text::fromCp1252(all));
  insert.execute();
  t.commit();

  ConnectionParams utf8 = database.params();
  utf8.charset = QStringLiteral("UTF8");
  Connection utf8Link(utf8);
  utf8Link.connect();
  for (Connection* link : {&connection, &utf8Link}) {
    Transaction read(*link);
    Statement select(read, QStringLiteral("select txt, chr, btxt, i32, num, dt, "
                                          "cast(txt as varchar(300) character set octets) from kinds"));
    Cursor c = select.openCursor();
    ASSERT_TRUE(c.fetch());
    for (int i = 0; i < c.columnCount(); ++i)
      EXPECT_EQ(c.cp1252Text(i), text::toCp1252(c.value(i).toString())) << "column " << i << " " << link->usesUtf8();
    EXPECT_TRUE(c.cp1252Text(5).isEmpty());  // NULL
    if (link->usesUtf8()) continue;
    EXPECT_EQ(c.cp1252Text(0), all);
    EXPECT_EQ(c.cp1252Text(1), QByteArray("ab   "));
  }
}

TEST_F(StatementTest, LongBlobsAreWrittenAndReadInSegments) {
  QByteArray binary;
  for (int i = 0; i < 200 * 1024 + 17; ++i) binary.append(char((i * 7) & 0xFF));
  QString longText;
  while (longText.size() < 100 * 1024) longText += QStringLiteral("Äpfel und Birnen %1\n").arg(longText.size());

  Transaction t(connection);
  Statement insert(t, QStringLiteral("insert into kinds (id, btxt, bbin) values (1, :t, :b)"));
  insert.setParam(QStringLiteral("t"), longText);
  insert.setParam(QStringLiteral("b"), binary);
  insert.execute();

  EXPECT_EQ(scalar(t, QStringLiteral("select octet_length(bbin) from kinds")).toInt(), binary.size());
  Statement read(t, QStringLiteral("select btxt, bbin from kinds"));
  Cursor c = read.openCursor();
  ASSERT_TRUE(c.fetch());
  EXPECT_EQ(c.value(QStringLiteral("btxt")).toString(), longText);
  EXPECT_EQ(c.value(QStringLiteral("BBin")).toBytes(), binary);
  EXPECT_EQ(FaultInjector::openHandles().blobs, 0);
}

TEST_F(StatementTest, NamedParametersRepeatAndColonsInLiteralsAreText) {
  Transaction t(connection);
  Statement insert(t, QStringLiteral("insert into kinds (id, i32, i64, txt) values (:id, :v, :V * 2, ':v :id')"));
  EXPECT_EQ(insert.paramCount(), 3);
  EXPECT_EQ(insert.paramNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("V")}));
  insert.setParam(QStringLiteral("id"), 1);
  insert.setParam(QStringLiteral("v"), 21);
  insert.execute();

  Statement read(t, QStringLiteral("select i32, i64, txt from kinds where id = :id and i32 = :id * 21"));
  read.setParam(QStringLiteral("id"), 1);
  Cursor c = read.openCursor();
  ASSERT_TRUE(c.fetch());
  EXPECT_EQ(c.value(QStringLiteral("i32")).toInt(), 21);
  EXPECT_EQ(c.value(QStringLiteral("I64")).toInt(), 42);
  EXPECT_EQ(c.value(QStringLiteral("txt")).toString(), QStringLiteral(":v :id"));

  EXPECT_THROW(read.setParam(QStringLiteral("nope"), 1), DatabaseError);
}

TEST_F(StatementTest, PreparedOnceExecutedManyTimesWithChangingValues) {
  Transaction t(connection);
  Statement insert(t, QStringLiteral("insert into kinds (id, txt, num) values (:id, :txt, :num)"));
  for (int i = 1; i <= 200; ++i) {
    insert.setParam(QStringLiteral("id"), i);
    // Texts of every length up to well beyond the first message size; a null now and then.
    insert.setParam(QStringLiteral("txt"), i % 50 == 0 ? Value() : Value(QString(i, QChar(u'x'))));
    insert.setParam(QStringLiteral("num"), i % 2 ? Value(i) : Value(double(i) / 4));
    ASSERT_EQ(insert.execute(), 1);
  }
  EXPECT_EQ(scalar(t, QStringLiteral("select count(*) from kinds")).toInt(), 200);
  EXPECT_EQ(scalar(t, QStringLiteral("select sum(char_length(txt)) from kinds")).toInt64(),
            200 * 201 / 2 - (50 + 100 + 150 + 200));
  EXPECT_EQ(scalar(t, QStringLiteral("select num from kinds where id = 6")), Value::decimal(15000, 4));

  Statement update(t, QStringLiteral("update kinds set i32 = 1 where id <= :n"));
  update.setParam(QStringLiteral("n"), 7);
  EXPECT_EQ(update.execute(), 7);
  EXPECT_EQ(update.kind(), StatementKind::Update);
}

TEST_F(StatementTest, DescribesResultColumns) {
  Transaction t(connection);
  Statement st(t, QStringLiteral("select id, num as price, txt, i32 + 1 as next_one from kinds"));
  ASSERT_EQ(st.columnCount(), 4);
  const ColumnInfo& id = st.column(0);
  EXPECT_EQ(id.name, QStringLiteral("ID"));
  EXPECT_EQ(id.relation, QStringLiteral("KINDS"));
  EXPECT_EQ(id.type, ColumnType::Integer);
  EXPECT_FALSE(id.nullable);
  const ColumnInfo& price = st.column(1);
  EXPECT_EQ(price.name, QStringLiteral("NUM"));
  EXPECT_EQ(price.alias, QStringLiteral("PRICE"));
  EXPECT_EQ(price.scale, 4);
  EXPECT_TRUE(price.nullable);
  EXPECT_EQ(st.column(2).type, ColumnType::VarChar);
  EXPECT_EQ(st.column(2).length, 300);
  EXPECT_EQ(st.column(2).charsetId, 21);  // ISO8859_1
  EXPECT_TRUE(st.column(3).relation.isEmpty());
  EXPECT_EQ(st.columnIndex(QStringLiteral("Price")), 1);
  EXPECT_EQ(st.columnIndex(QStringLiteral("num")), 1);  // the column name finds it too
  EXPECT_EQ(st.columnIndex(QStringLiteral("next_ONE")), 3);
  EXPECT_EQ(st.columnIndex(QStringLiteral("missing")), -1);
  EXPECT_EQ(st.kind(), StatementKind::Select);
  EXPECT_TRUE(st.plan().contains(QStringLiteral("KINDS"))) << st.plan().toStdString();
}

TEST_F(StatementTest, ServerErrorsKeepTheirCodes) {
  Transaction t(connection);
  try {
    Statement(t, QStringLiteral("selec id from kinds"));
    FAIL() << "syntax error not reported";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.sqlCode(), -104);
    EXPECT_EQ(e.sqlState(), QStringLiteral("42000"));
    EXPECT_TRUE(e.message().contains(QStringLiteral("Token unknown"))) << e.what();
  }
  exec({"insert into kinds (id) values (1)"});
  Statement insert(t, QStringLiteral("insert into kinds (id) values (1)"));
  try {
    insert.execute();
    FAIL() << "duplicate key not reported";
  } catch (const DatabaseError& e) {
    EXPECT_TRUE(e.isUniqueViolation()) << e.what();
    EXPECT_FALSE(e.isConcurrencyConflict());
    EXPECT_TRUE(e.message().contains(QStringLiteral("KINDS"))) << e.what();
  }
  Statement select(t, QStringLiteral("select id from kinds"));
  EXPECT_THROW(select.execute(), DatabaseError);  // a query is read with a cursor
}

TEST_F(StatementTest, ChildrenOfAClosedConnectionRaiseInsteadOfCrashing) {
  auto transaction = std::make_unique<Transaction>(connection);
  Statement st(*transaction, QStringLiteral("select id from kinds"));
  exec({"insert into kinds (id) values (1)", "insert into kinds (id) values (2)"});
  Cursor c = st.openCursor();
  ASSERT_TRUE(c.fetch());
  EXPECT_GT(FaultInjector::openHandles().resultSets, 0);

  connection.disconnect();
  EXPECT_EQ(FaultInjector::openHandles(), HandleCounts{});
  EXPECT_FALSE(c.isOpen());
  EXPECT_FALSE(c.fetch());
  EXPECT_THROW(c.value(0), DatabaseError);
  EXPECT_THROW(st.openCursor(), DatabaseError);
  EXPECT_FALSE(transaction->inTransaction());
  EXPECT_THROW(transaction->start(), DatabaseError);

  // The statement outliving its transaction object also just raises.
  connection.connect();
  Statement orphan(*transaction, QStringLiteral("select id from kinds"));
  transaction.reset();
  EXPECT_THROW(orphan.openCursor(), DatabaseError);
}

}  // namespace
}  // namespace velmora::db
