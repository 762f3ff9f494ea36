#include "platform/db/stored_procedure.h"

#include "db_fixture.h"
#include "platform/db/database_error.h"

namespace velmora::db {
namespace {

class StoredProcedureTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    exec({"create table names (id integer not null primary key, name1 varchar(40), name2 varchar(40))",
          "insert into names values (7, 'Müller', 'GmbH')",
          // Declared in an order different from the alphabet, so that the
          // parameter order can only come from the database.
          "create procedure GETNAME (ZID integer, PREFIX varchar(10)) returns (NAME1 varchar(60), "
          "NAME2 varchar(40), FOUND smallint) as begin found = 0; "
          "select coalesce(:prefix, '') || name1, name2, 1 from names where id = :zid into :name1, :name2, :found; "
          "end",
          "create procedure ADDNAME (NEWID integer, N1 varchar(40)) as begin "
          "insert into names (id, name1) values (:newid, :n1); end",
          "create procedure LISTNAMES (MINID integer) returns (ID integer, NAME1 varchar(40)) as begin "
          "for select id, name1 from names where id >= :minid order by id into :id, :name1 do suspend; end"});
  }
};

TEST_F(StoredProcedureTest, ExecutableProcedureReadsItsParametersFromTheDatabase) {
  Transaction t(connection, {.autoCommit = true});
  StoredProcedure proc(t, QStringLiteral("getname"));
  EXPECT_EQ(proc.name(), QStringLiteral("GETNAME"));
  EXPECT_FALSE(proc.isSelectable());
  EXPECT_EQ(proc.inputNames(), (QStringList{QStringLiteral("ZID"), QStringLiteral("PREFIX")}));
  EXPECT_EQ(proc.outputNames(),
            (QStringList{QStringLiteral("NAME1"), QStringLiteral("NAME2"), QStringLiteral("FOUND")}));

  proc.setInput(QStringLiteral("prefix"), QStringLiteral("Fa. "));
  proc.setInput(QStringLiteral("ZId"), 7);
  proc.execute();
  EXPECT_EQ(proc.output(QStringLiteral("name1")).toString(), QStringLiteral("Fa. Müller"));
  EXPECT_EQ(proc.output(QStringLiteral("NAME2")).toString(), QStringLiteral("GmbH"));
  EXPECT_EQ(proc.output(QStringLiteral("found")).toInt(), 1);

  // Unset inputs are NULL; executing again reuses the prepared call.
  proc.clearInputs();
  proc.setInput(QStringLiteral("ZID"), 8);
  proc.execute();
  EXPECT_EQ(proc.output(QStringLiteral("FOUND")).toInt(), 0);
  EXPECT_TRUE(proc.output(QStringLiteral("NAME1")).isNull());

  EXPECT_THROW(proc.setInput(QStringLiteral("ADRID"), 1), DatabaseError);
  EXPECT_THROW(proc.output(QStringLiteral("NAME3")), DatabaseError);
}

TEST_F(StoredProcedureTest, WritesOfAnAutoCommitTransactionAreCommitted) {
  Transaction t(connection, {.autoCommit = true});
  StoredProcedure add(t, QStringLiteral("ADDNAME"));
  EXPECT_TRUE(add.outputNames().isEmpty());
  add.setInput(QStringLiteral("NEWID"), 9);
  add.setInput(QStringLiteral("N1"), QStringLiteral("Neu"));
  add.execute();

  Connection other = database.connect();
  Transaction reader(other);
  EXPECT_EQ(scalar(reader, QStringLiteral("select name1 from names where id = 9")).toString(), QStringLiteral("Neu"));
}

TEST_F(StoredProcedureTest, SelectableProcedureGivesItsFirstRowOrACursor) {
  exec({"insert into names (id, name1) values (8, 'Zweiter')"});
  Transaction t(connection);
  StoredProcedure list(t, QStringLiteral("LISTNAMES"));
  EXPECT_TRUE(list.isSelectable());
  list.setInput(QStringLiteral("MINID"), 0);
  list.execute();
  EXPECT_EQ(list.output(QStringLiteral("ID")).toInt(), 7);

  Cursor rows = list.openCursor();
  QStringList names;
  while (rows.fetch()) names << rows.value(QStringLiteral("name1")).toString();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Müller"), QStringLiteral("Zweiter")}));

  list.setInput(QStringLiteral("MINID"), 100);
  list.execute();
  EXPECT_TRUE(list.output(QStringLiteral("ID")).isNull());
}

TEST_F(StoredProcedureTest, UnknownProcedureRaises) {
  Transaction t(connection);
  EXPECT_THROW(StoredProcedure(t, QStringLiteral("NOSUCHPROC")), DatabaseError);
}

}  // namespace
}  // namespace velmora::db
