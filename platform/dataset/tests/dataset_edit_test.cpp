#include "dataset_fixture.h"
#include "platform/db/database_error.h"

namespace velmora::dataset {
namespace {

TEST_F(DatasetTest, InsertTakesTheGeneratedKeyAndTheColumnDefaults) {
  exec({"set generator ADR_GEN to 40"});
  auto ds = addresses();
  ds->Open();
  ds->Append();
  EXPECT_EQ(ds->State(), DatasetState::dsInsert);
  ds->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Müller & Söhne"));
  ds->Post();
  EXPECT_EQ(ds->State(), DatasetState::dsBrowse);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 41);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("SPERRE")).asInteger(), 2) << "the column default applies";
  EXPECT_EQ(committed(QStringLiteral("select FIRMA from ADR where ADRESS_ID = 41")).toString(),
            QStringLiteral("Müller & Söhne"));
  // The row just posted appears once, also when the rest is fetched later.
  ds->Last();
  EXPECT_EQ(ds->RecordCount(), 1);
}

TEST_F(DatasetTest, RowsInsertedBeforeTheRestIsFetchedAppearOnce) {
  addAddresses(30);
  auto ds = addresses();
  ds->setFetchBatchSize(10);
  ds->Open();
  ds->Append();
  ds->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("neu"));
  ds->Post();
  ds->FetchAll();
  EXPECT_EQ(ds->RecordCount(), 31);
  EXPECT_EQ(ds->CountAll(), 31);
}

TEST_F(DatasetTest, EditPostCancelDelete) {
  addAddresses(3);
  auto ds = addresses();
  ds->Open();
  ds->Next();
  Field& firma = ds->fieldByName(QStringLiteral("FIRMA"));
  EXPECT_THROW(firma.setValue(QStringLiteral("x")), db::DatabaseError) << "not in edit mode";

  ds->Edit();
  firma.setValue(QStringLiteral("Zweite GmbH"));
  EXPECT_TRUE(ds->Modified());
  EXPECT_EQ(firma.oldValue().toString(), QStringLiteral("Firma 2"));
  ds->Cancel();
  EXPECT_EQ(firma.asString(), QStringLiteral("Firma 2"));
  EXPECT_EQ(committed(QStringLiteral("select FIRMA from ADR where ADRESS_ID = 2")).toString(),
            QStringLiteral("Firma 2"));

  ds->Edit();
  firma.setValue(QStringLiteral("Zweite GmbH"));
  ds->fieldByName(QStringLiteral("ORT")).clear();
  ds->fieldByName(QStringLiteral("NOTIZ")).setValue(QStringLiteral("Notiz mit ; und 'Quote'"));
  ds->Next();  // moving on posts
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_EQ(committed(QStringLiteral("select FIRMA from ADR where ADRESS_ID = 2")).toString(),
            QStringLiteral("Zweite GmbH"));
  EXPECT_TRUE(committed(QStringLiteral("select ORT from ADR where ADRESS_ID = 2")).isNull());
  EXPECT_EQ(committed(QStringLiteral("select NOTIZ from ADR where ADRESS_ID = 2")).toString(),
            QStringLiteral("Notiz mit ; und 'Quote'"));

  // The BLOB written before is part of the next comparison when it changes again.
  ds->Prior();
  ds->Edit();
  ds->fieldByName(QStringLiteral("NOTIZ")).setValue(QStringLiteral("zweite Fassung"));
  ds->Post();
  EXPECT_EQ(committed(QStringLiteral("select NOTIZ from ADR where ADRESS_ID = 2")).toString(),
            QStringLiteral("zweite Fassung"));

  ds->Delete();
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 3);
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADR")).toInt(), 2);

  ds->Insert();
  EXPECT_EQ(ds->RecordCount(), 3);
  ds->Cancel();
  EXPECT_EQ(ds->RecordCount(), 2);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 3);
}

TEST_F(DatasetTest, RequiredAndReadOnlyFields) {
  auto ds = addresses();
  ds->Open();
  EXPECT_TRUE(ds->fieldByName(QStringLiteral("FIRMA")).required());
  EXPECT_FALSE(ds->fieldByName(QStringLiteral("ADRESS_ID")).required()) << "the database fills the key";
  ds->Insert();
  EXPECT_THROW(ds->Post(), db::DatabaseError);
  EXPECT_EQ(ds->State(), DatasetState::dsInsert);
  ds->fieldByName(QStringLiteral("ORT")).setReadOnly(true);
  EXPECT_THROW(ds->fieldByName(QStringLiteral("ORT")).setValue(QStringLiteral("x")), db::DatabaseError);
  EXPECT_THROW(ds->fieldByName(QStringLiteral("SPERRE")).setValue(QStringLiteral("zwei")), db::DatabaseError);
  ds->Cancel();

  ds->setReadOnly(true);
  EXPECT_THROW(ds->Insert(), db::DatabaseError);
}

TEST_F(DatasetTest, DefaultsGeneratorLinkAndOnNewRecord) {
  exec({"set generator APID_GEN to 6"});
  Dataset ap(work.get());
  ap.setSql(QStringLiteral("select * from AP"));
  ap.setGeneratorLink(QStringLiteral("AP_ID"), QStringLiteral("APID_GEN"));
  ap.Open();
  ap.fieldByName(QStringLiteral("VORNAME")).setDefaultValue(QStringLiteral("Max"));
  QStringList order;
  ap.events.BeforeInsert = [&](Dataset&) { order << "BeforeInsert"; };
  ap.events.OnNewRecord = [&](Dataset& d) {
    order << "OnNewRecord";
    // The key is there already, as the order number rule needs it.
    d.fieldByName(QStringLiteral("ADRESS_ID")).setValue(d.fieldByName(QStringLiteral("AP_ID")).asInteger() + 100);
  };
  ap.events.AfterInsert = [&](Dataset&) { order << "AfterInsert"; };
  ap.events.AfterScroll = [&](Dataset& d) {
    order << (d.State() == DatasetState::dsInsert ? "AfterScroll(insert)" : "AfterScroll");
  };
  ap.events.BeforePost = [&](Dataset&) { order << "BeforePost"; };
  ap.events.AfterPost = [&](Dataset&) { order << "AfterPost"; };
  ap.Insert();
  EXPECT_FALSE(ap.Modified());
  EXPECT_EQ(ap.fieldByName(QStringLiteral("VORNAME")).asString(), QStringLiteral("Max"));
  ap.Post();
  EXPECT_EQ(order, (QStringList{"BeforeInsert", "OnNewRecord", "AfterInsert", "AfterScroll(insert)", "BeforePost",
                                "AfterPost"}));
  EXPECT_EQ(committed(QStringLiteral("select ADRESS_ID from AP where AP_ID = 7")).toInt(), 107);
  EXPECT_EQ(committed(QStringLiteral("select VORNAME from AP where AP_ID = 7")).toString(), QStringLiteral("Max"));
}

TEST_F(DatasetTest, CalculatedAndLookupFields) {
  addAddresses(2);
  exec({"update ADR set SPERRE = 0 where ADRESS_ID = 1", "insert into AP values (1, 2, 'Eva')"});
  Dataset ap(work.get());
  ap.setSql(QStringLiteral("select * from AP"));
  ap.Open();

  auto ds = addresses();
  ds->addCalculatedField(QStringLiteral("TxtSperre"), db::ColumnType::VarChar, 200);
  ds->addLookupField(QStringLiteral("ErsterAp"), db::ColumnType::VarChar,
                     {QStringLiteral("ADRESS_ID"), &ap, QStringLiteral("ADRESS_ID"), QStringLiteral("VORNAME"), {}});
  ds->addLookupField(
      QStringLiteral("Doppelt"), db::ColumnType::Integer,
      {QStringLiteral("SPERRE"), nullptr, {}, {}, [](const db::Value& v) { return db::Value(v.toInt() * 2); }});
  ds->events.OnCalcFields = [](Dataset& d) {
    d.fieldByName(QStringLiteral("TxtSperre"))
        .setValue(d.fieldByName(QStringLiteral("SPERRE")).asInteger() == 0
                      ? QStringLiteral("Adressprofil für Adresslisten gesperrt.")
                      : QString());
  };
  ds->Open();
  EXPECT_EQ(ds->fieldByName(QStringLiteral("txtsperre")).asString(),
            QStringLiteral("Adressprofil für Adresslisten gesperrt."));
  EXPECT_TRUE(ds->fieldByName(QStringLiteral("ErsterAp")).isNull());
  EXPECT_EQ(ds->fieldByName(QStringLiteral("Doppelt")).asInteger(), 0);
  EXPECT_THROW(ds->fieldByName(QStringLiteral("TxtSperre")).setValue(QStringLiteral("x")), db::DatabaseError);
  ds->Next();
  EXPECT_EQ(ds->fieldByName(QStringLiteral("TxtSperre")).asString(), QString());
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ErsterAp")).asString(), QStringLiteral("Eva"));
  EXPECT_EQ(ds->fieldByName(QStringLiteral("Doppelt")).asInteger(), 4);
  // Editing recalculates at once; posting writes no calculated field.
  ds->Edit();
  ds->fieldByName(QStringLiteral("SPERRE")).setValue(0);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("TxtSperre")).asString(),
            QStringLiteral("Adressprofil für Adresslisten gesperrt."));
  ds->Post();
  EXPECT_EQ(committed(QStringLiteral("select SPERRE from ADR where ADRESS_ID = 2")).toInt(), 0);
  EXPECT_EQ(ap.RecNo(), 1) << "a lookup does not move the lookup dataset";
}

TEST_F(DatasetTest, DetailFollowsTheMaster) {
  addAddresses(3);
  exec({"insert into AP values (1, 1, 'Anna')", "insert into AP values (2, 1, 'Bert')",
        "insert into AP values (3, 3, 'Cleo')"});
  auto master = addresses();
  Dataset detail(work.get());
  detail.setSql(QStringLiteral("select * from AP where ADRESS_ID = :ADR order by AP_ID"));
  detail.setMaster(master.get(), {{QStringLiteral("ADR"), QStringLiteral("ADRESS_ID")}});
  master->Open();
  detail.Open();
  EXPECT_EQ(detail.RecordCount(), 2);
  master->Next();
  EXPECT_TRUE(detail.IsEmpty());
  master->Next();
  EXPECT_EQ(detail.fieldByName(QStringLiteral("VORNAME")).asString(), QStringLiteral("Cleo"));

  // A pending edit of the detail is posted before it follows the master.
  detail.Edit();
  detail.fieldByName(QStringLiteral("VORNAME")).setValue(QStringLiteral("Clea"));
  master->First();
  EXPECT_EQ(committed(QStringLiteral("select VORNAME from AP where AP_ID = 3")).toString(), QStringLiteral("Clea"));
  EXPECT_EQ(detail.RecordCount(), 2);

  // While the master's controls are disabled the detail waits.
  master->DisableControls();
  master->Last();
  EXPECT_EQ(detail.RecordCount(), 2);
  master->EnableControls();
  EXPECT_EQ(detail.RecordCount(), 1);
}

TEST_F(DatasetTest, PostErrorHookSeesTheErrorAndTheEditStays) {
  exec({"insert into ADR (ADRESS_ID, FIRMA) values (1, 'A')", "insert into ADR (ADRESS_ID, FIRMA) values (2, 'B')"});
  auto ds = addresses();
  ds->Open();
  std::intptr_t seen = 0;
  ds->events.OnPostError = [&](Dataset&, const db::DatabaseError& e) { seen = e.gdscode(); };
  ds->Edit();
  ds->fieldByName(QStringLiteral("ADRESS_ID")).setValue(2);
  try {
    ds->Post();
    FAIL() << "a duplicate key must not post";
  } catch (const db::DatabaseError& e) {
    EXPECT_TRUE(e.isUniqueViolation()) << e.what();
  }
  EXPECT_NE(seen, 0);
  EXPECT_EQ(ds->State(), DatasetState::dsEdit);
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 2);
  ds->Cancel();
  EXPECT_EQ(ds->fieldByName(QStringLiteral("ADRESS_ID")).asInteger(), 1);
}

TEST_F(DatasetTest, QuotedNamesAndExplicitUpdateTable) {
  exec({"create table \"Mixed\" (\"Id\" integer not null primary key, \"Name \"\"x\"\"\" varchar(20))",
        "insert into \"Mixed\" values (1, 'a')", "insert into AP values (1, 1, 'Eva')",
        "insert into ADR (ADRESS_ID, FIRMA) values (1, 'Firma')"});
  Dataset mixed(work.get());
  mixed.setSql(QStringLiteral("select * from \"Mixed\""));
  mixed.Open();
  mixed.Edit();
  mixed.fieldByName(QStringLiteral("Name \"x\"")).setValue(QStringLiteral("b"));
  mixed.Post();
  EXPECT_EQ(committed(QStringLiteral("select \"Name \"\"x\"\"\" from \"Mixed\"")).toString(), QStringLiteral("b"));

  // A join writes the table it is told to; the other table's columns are not written.
  auto join =
      addresses(QStringLiteral("select p.AP_ID, p.VORNAME, a.FIRMA from AP p join ADR a on a.ADRESS_ID = p.ADRESS_ID"));
  join->setUpdateTable(QStringLiteral("ap"));
  join->Open();
  EXPECT_EQ(join->keyFields(), QStringList{QStringLiteral("AP_ID")});
  join->Edit();
  join->fieldByName(QStringLiteral("VORNAME")).setValue(QStringLiteral("Eve"));
  join->fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("nicht geschrieben"));
  join->Post();
  EXPECT_EQ(committed(QStringLiteral("select VORNAME from AP")).toString(), QStringLiteral("Eve"));
  EXPECT_EQ(committed(QStringLiteral("select FIRMA from ADR")).toString(), QStringLiteral("Firma"));
}

}  // namespace
}  // namespace velmora::dataset
