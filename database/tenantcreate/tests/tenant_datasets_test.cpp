// Datasets over the tenant's main tables: a row inserted, read back with the
// key and the values the database filled in, edited, re-read and deleted,
// each step committed and seen by another transaction.
#include "platform/dataset/dataset.h"
#include "tenant_fixture.h"

#include <utility>

namespace velmora::database {
namespace {

using NamedValues = std::vector<std::pair<const char*, db::Value>>;

struct DatasetCase {
  const char* table;
  const char* keyField;
  const char* generator;
  bool clientTakesKey;  // the generator's value is fetched when the row starts
  NamedValues insert;   // values typed into the new row
  NamedValues stored;   // values the database keeps instead (defaults, trigger rules)
  const char* stamped;  // a column the database sets to the time of the insert, or nullptr
  NamedValues edit;     // values changed in the posted row
};

void PrintTo(const DatasetCase& c, std::ostream* out) { *out << c.table; }

std::vector<DatasetCase> datasetCases() {
  const db::Value null;
  return {
      {"ADRESSE",
       "ADRESS_ID",
       "ADRESSE_GEN",
       false,
       {{"FIRMA", "Müller & Söhne"}, {"ORT", "Köln"}, {"TYP", 0}, {"DATUM", QDate(2024, 3, 1)}},
       {{"SPERRE_AUTHORITY", 2}},
       nullptr,
       {{"ORT", "Düsseldorf"}, {"TELEFON", "0211 12 34-5"}}},
      {"AP",
       "AP_ID",
       "APID_GEN",
       true,
       {{"ADRESS_ID", 7}, {"VORNAME", "Jürgen"}, {"NACHNAME", "Weiß"}, {"PRIOR", "1"}},
       {},
       nullptr,
       {{"APMEM", "Notiz: Gespräch über Preise – 5 € Rabatt; \"Angebot\" folgt"}, {"GESCHLECHT", 1}}},
      {"KONTAKT",
       "KONTAKT_ID",
       "KONTAKT_GEN",
       false,
       {{"ADRESS_ID", 7}, {"KONTAKTART", "Telefonat"}, {"GESPROCHENMIT", ""}},
       {{"GESPROCHENMIT", null}},
       "ICHISTORY",
       {{"KONTAKTINHALT", "Rückruf am Montag – wegen 'Preis'"}, {"ERGEBNIS", "Erledigt"}}},
  };
}

class TenantDataset : public TenantTest, public ::testing::WithParamInterface<DatasetCase> {
 protected:
  // The value `column` of the row with `key`, as committed.
  db::Value committedColumn(const QString& column, std::int64_t key) {
    const DatasetCase& c = GetParam();
    return committed(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, c.table, c.keyField).arg(key));
  }
};

// The value named `field` in `values`, or nullptr.
const db::Value* find(const NamedValues& values, const char* field) {
  for (const auto& [name, value] : values)
    if (qstrcmp(name, field) == 0) return &value;
  return nullptr;
}

TEST_P(TenantDataset, InsertEditReopenAndDeleteAreCommitted) {
  const DatasetCase& c = GetParam();
  const QString key = QString::fromUtf8(c.keyField);
  dataset::Dataset rows(work.get());
  rows.setSql(QStringLiteral("SELECT * FROM %1").arg(c.table));
  if (c.clientTakesKey) rows.setGeneratorLink(key, QString::fromUtf8(c.generator));
  rows.Open();
  ASSERT_TRUE(rows.IsEmpty());
  const QString newestKey = QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(c.generator);

  // Insert: the key comes from the generator, before the post when the
  // client takes it, else from the database's RETURNING.
  rows.Append();
  EXPECT_EQ(rows.fieldByName(key).isNull(), !c.clientTakesKey);
  for (const auto& [name, value] : c.insert) rows.fieldByName(QString::fromUtf8(name)).setValue(value);
  rows.Post();
  ASSERT_EQ(rows.State(), dataset::DatasetState::dsBrowse);
  const std::int64_t id = rows.fieldByName(key).asInteger();
  EXPECT_GT(id, 0);
  EXPECT_EQ(committed(newestKey).toInt64(), id);
  EXPECT_EQ(committedColumn(key, id).toInt64(), id) << "the row is committed under its key";

  NamedValues expected = c.stored;
  for (const auto& [name, value] : c.insert)
    if (!find(c.stored, name)) expected.emplace_back(name, value);
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(rows.fieldByName(QString::fromUtf8(name)).value(), value) << "the dataset shows the stored row";
    EXPECT_EQ(committedColumn(QString::fromUtf8(name), id), value);
  }
  if (c.stamped) {
    const db::Value stamp = rows.fieldByName(QString::fromUtf8(c.stamped)).value();
    EXPECT_FALSE(stamp.isNull());
    EXPECT_EQ(committedColumn(QString::fromUtf8(c.stamped), id), stamp);
  }

  // Edit and post.
  rows.Edit();
  for (const auto& [name, value] : c.edit) rows.fieldByName(QString::fromUtf8(name)).setValue(value);
  rows.Post();
  for (const auto& [name, value] : c.edit) EXPECT_EQ(committedColumn(QString::fromUtf8(name), id), value) << name;

  // A fresh read finds the row with every change.
  rows.Close();
  rows.Open();
  ASSERT_EQ(rows.RecordCount(), 1);
  ASSERT_TRUE(rows.Locate(key, db::Value(id)));
  for (const auto& [name, value] : c.edit) EXPECT_EQ(rows.fieldByName(QString::fromUtf8(name)).value(), value) << name;
  for (const auto& [name, value] : expected) {
    if (find(c.edit, name)) continue;
    EXPECT_EQ(rows.fieldByName(QString::fromUtf8(name)).value(), value) << name;
  }

  rows.Delete();
  EXPECT_TRUE(rows.IsEmpty());
  EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), db::Value(0));
}

INSTANTIATE_TEST_SUITE_P(Schema, TenantDataset, ::testing::ValuesIn(datasetCases()),
                         [](const ::testing::TestParamInfo<DatasetCase>& test) { return test.param.table; });

}  // namespace
}  // namespace velmora::database
