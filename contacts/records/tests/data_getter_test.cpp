#include "contacts/records/data_getter.h"

#include "contacts/records/tests/records_fixture.h"

namespace velmora::contacts {
namespace {

class DataGetter : public testing::RecordsFixture {
 protected:
  void SetUp() override {
    RecordsFixture::SetUp();
    tenant.exec(QStringLiteral("insert into ADRESSE (FIRMA, ORT, TYP) values ('O''Neil GmbH', 'Köln', 0)"));
    tenant.exec(QStringLiteral("insert into ADRESSE (FIRMA, ORT, TYP) values ('Meier', 'Bonn', 0)"));
  }
  TvmDataGetter getter{[this] { return work.get(); }};
};

TEST_F(DataGetter, ReadsTheRowItsFilterChooses) {
  getter.TableName = QStringLiteral("ADRESSE");
  getter.SelectFields = QStringLiteral("FIRMA, ORT");
  getter.addFilter(QStringLiteral("FIRMA"), QStringLiteral("O'Neil GmbH"));
  ASSERT_TRUE(getter.Open());
  QString value;
  ASSERT_TRUE(getter.GetFieldValue(QStringLiteral("ORT"), value));
  EXPECT_EQ(value, QStringLiteral("Köln"));
  EXPECT_FALSE(getter.GetFieldValue(QStringLiteral("TYP"), value)) << "not selected";

  getter.clearFilter();
  getter.addFilter(QStringLiteral("ORT"), QStringLiteral("Paris"));
  EXPECT_FALSE(getter.Open());
  EXPECT_FALSE(getter.GetFieldValue(QStringLiteral("ORT"), value)) << "no row, the cursor is closed";
}

TEST_F(DataGetter, RefusesNamesThatAreNoIdentifiers) {
  const struct {
    const char* table;
    const char* fields;
    const char* filterColumn;
  } cases[] = {
      {"ADRESSE; delete from ADRESSE", "*", "FIRMA"},
      {"ADRESSE", "FIRMA from WORKER --", "FIRMA"},
      {"ADRESSE", "*", "1=1 or FIRMA"},
      {"", "*", "FIRMA"},
  };
  for (const auto& c : cases) {
    TvmDataGetter refused([this] { return work.get(); });
    refused.TableName = QString::fromLatin1(c.table);
    refused.SelectFields = QString::fromLatin1(c.fields);
    refused.addFilter(QString::fromLatin1(c.filterColumn), QStringLiteral("Meier"));
    EXPECT_FALSE(refused.Open()) << c.table << " / " << c.fields << " / " << c.filterColumn;
  }
  EXPECT_EQ(tenant.scalar(QStringLiteral("select count(*) from ADRESSE")).toInt(), 2);
}

}  // namespace
}  // namespace velmora::contacts
