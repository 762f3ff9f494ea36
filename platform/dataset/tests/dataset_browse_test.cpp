#include "dataset_fixture.h"
#include "platform/db/database_error.h"

#include <QElapsedTimer>

namespace velmora::dataset {
namespace {

TEST_F(DatasetTest, NavigatesWithEofAndBof) {
  addAddresses(3);
  auto ds = addresses();
  ds->Open();
  EXPECT_EQ(ds->State(), DatasetState::dsBrowse);
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->fieldByName(QStringLiteral("firma")).asString(), QStringLiteral("Firma 1"));
  QStringList seen;
  for (ds->First(); !ds->Eof(); ds->Next()) seen << ds->fieldByName(QStringLiteral("FIRMA")).asString();
  EXPECT_EQ(seen, (QStringList{"Firma 1", "Firma 2", "Firma 3"}));
  EXPECT_EQ(ds->RecNo(), 3);  // Next at the last row stays there
  ds->Prior();
  EXPECT_EQ(ds->RecNo(), 2);
  ds->First();
  ds->Prior();
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->RecNo(), 1);
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 3);
  EXPECT_EQ(ds->findField(QStringLiteral("nichtda")), nullptr);
  EXPECT_THROW(ds->fieldByName(QStringLiteral("nichtda")), db::DatabaseError);
}

TEST_F(DatasetTest, EmptyResultIsBothEofAndBof) {
  auto ds = addresses();
  ds->Open();
  EXPECT_TRUE(ds->Eof());
  EXPECT_TRUE(ds->Bof());
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_EQ(ds->RecNo(), 0);
  EXPECT_TRUE(ds->fieldByName(QStringLiteral("FIRMA")).isNull());
  ds->Next();
  EXPECT_TRUE(ds->Eof());
}

TEST_F(DatasetTest, ParametersAndErrors) {
  addAddresses(6);
  auto ds = addresses(QStringLiteral("select * from ADR where ORT = :ORT order by ADRESS_ID"));
  ds->setParam(QStringLiteral("ort"), QStringLiteral("Ort 0"));
  ds->Open();
  EXPECT_EQ(ds->CountAll(), 2);
  ds->Last();
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 6);

  // A join whose columns share names is counted as well.
  auto joined =
      addresses(QStringLiteral("select a.ORT, b.ORT from ADR a join ADR b on a.ORT = b.ORT where a.ORT = :ORT"));
  joined->setParam(QStringLiteral("ORT"), QStringLiteral("Ort 0"));
  joined->Open();
  EXPECT_EQ(joined->CountAll(), 4);

  Dataset unknownParam(work.get());
  unknownParam.setSql(QStringLiteral("select * from ADR"));
  unknownParam.setParam(QStringLiteral("NOPE"), 1);
  EXPECT_THROW(unknownParam.Open(), db::DatabaseError);
  EXPECT_FALSE(unknownParam.Active());

  Dataset notAQuery(work.get());
  notAQuery.setSql(QStringLiteral("delete from ADR"));
  EXPECT_THROW(notAQuery.Open(), db::DatabaseError);
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADR")).toInt(), 6);

  notAQuery.setSql(QStringLiteral("delete from ADR where ADRESS_ID = :ID"));
  notAQuery.setParam(QStringLiteral("ID"), 1);
  EXPECT_EQ(notAQuery.ExecSQL(), 1);
}

TEST_F(DatasetTest, LocateCases) {
  addAddresses(250);
  exec({"update ADR set ORT = null where ADRESS_ID = 7"});
  struct Case {
    const char* name;
    QStringList fields;
    QList<db::Value> values;
    LocateOptions options;
    int expectedId;  // 0: not found
  } cases[] = {
      {"exact text", {"FIRMA"}, {"Firma 12"}, 0, 12},
      {"text differs in case", {"FIRMA"}, {"firma 12"}, 0, 0},
      {"case-insensitive", {"firma"}, {"FIRMA 12"}, loCaseInsensitive, 12},
      {"partial finds the first", {"FIRMA"}, {"Firma 2"}, loPartialKey, 2},
      {"partial case-insensitive", {"FIRMA"}, {"FIRMA 24"}, loPartialKey | loCaseInsensitive, 24},
      {"integer given as text", {"ADRESS_ID"}, {"42"}, 0, 42},
      {"integer given as double", {"ADRESS_ID"}, {42.0}, 0, 42},
      {"beyond the first batch", {"FIRMA"}, {"Firma 240"}, 0, 240},
      {"two fields", {"ORT", "FIRMA"}, {"Ort 1", "Firma 10"}, 0, 10},
      {"two fields, no row has both", {"ORT", "FIRMA"}, {"Ort 2", "Firma 10"}, 0, 0},
      {"NULL matches NULL", {"ORT"}, {db::Value()}, 0, 7},
      {"text in a number field", {"ADRESS_ID"}, {"abc"}, 0, 0},
      {"missing", {"FIRMA"}, {"Firma 999"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ds = addresses();
    ds->Open();
    ds->Next();
    const bool found = ds->Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.expectedId != 0);
    if (found)
      EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), c.expectedId);
    else
      EXPECT_EQ(ds->RecNo(), 2) << "a failed locate moves nowhere";
  }
}

TEST_F(DatasetTest, FetchesOnDemand) {
  addAddresses(5000);
  auto ds = addresses(QStringLiteral("select * from ADR"));
  ds->setFetchBatchSize(50);
  ds->Open();
  EXPECT_EQ(ds->RecordCount(), 50);
  EXPECT_FALSE(ds->AllFetched());
  for (int i = 0; i < 60; ++i) ds->Next();
  EXPECT_EQ(ds->RecNo(), 61);
  EXPECT_EQ(ds->RecordCount(), 100);
  EXPECT_EQ(ds->CountAll(), 5000);
  EXPECT_EQ(ds->RecordCount(), 100) << "counting fetches nothing";

  // A key that is not in the result is answered by the database.
  EXPECT_FALSE(ds->LocateByKey({999999}));
  EXPECT_EQ(ds->RecordCount(), 100);
  EXPECT_TRUE(ds->LocateByKey({4000}));
  EXPECT_EQ(ds->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Firma 4000"));
  EXPECT_LT(ds->RecordCount(), 5000);

  ds->Last();
  EXPECT_EQ(ds->RecordCount(), 5000);
  EXPECT_TRUE(ds->AllFetched());
  EXPECT_TRUE(ds->Eof());
}

TEST_F(DatasetTest, OpeningAHugeTableFetchesOnlyTheFirstBatch) {
  exec({"create table BIG (ID integer not null primary key)",
        "execute block as declare i integer = 0; begin while (i < 300000) do begin "
        "insert into BIG values (:i); i = i + 1; end end"});
  Dataset ds(work.get());
  ds.setSql(QStringLiteral("select * from BIG"));
  QElapsedTimer timer;
  timer.start();
  ds.Open();
  EXPECT_LT(timer.elapsed(), 1000);
  EXPECT_EQ(ds.RecordCount(), 100);
}

TEST_F(DatasetTest, RefreshSeesOtherUsersAndKeepsTheRow) {
  addAddresses(300);
  auto ds = addresses();
  ds->Open();
  ASSERT_TRUE(ds->Locate(QStringLiteral("ADRESS_ID"), 150));
  db::Connection other = database.connect();
  exec(other, {"update ADR set FIRMA = 'geändert' where ADRESS_ID = 150", "delete from ADR where ADRESS_ID < 100"});
  ds->Refresh();
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 150);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("geändert"));
  EXPECT_EQ(ds->RecNo(), 51);

  // The current row is gone: the dataset stays at the same row number.
  exec(other, {"delete from ADR where ADRESS_ID = 150"});
  ds->Refresh();
  EXPECT_EQ(ds->RecNo(), 51);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 151);
}

TEST_F(DatasetTest, DuplicateColumnNamesGetASuffix) {
  exec({"insert into ADR (FIRMA) values ('A')", "insert into AP values (1, 1, 'Eva')"});
  auto ds = addresses(
      QStringLiteral("select a.FIRMA as VORNAME, p.VORNAME from ADR a join AP p on p.ADRESS_ID = a.ADRESS_ID"));
  ds->Open();
  EXPECT_EQ(ds->fieldByName(QStringLiteral("VORNAME")).asString(), QStringLiteral("A"));
  EXPECT_EQ(ds->fieldByName(QStringLiteral("VORNAME_1")).asString(), QStringLiteral("Eva"));
  EXPECT_THROW(ds->Edit(), db::DatabaseError) << "a join has no update table of its own";
}

}  // namespace
}  // namespace velmora::dataset
