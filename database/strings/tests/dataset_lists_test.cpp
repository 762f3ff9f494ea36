// Lookup lists over datasets: any open dataset, the address types and the
// data fields of kind 2.

#include "database/strings/address_data_lists.h"
#include "database/strings/dataset_inf_lists.h"
#include "database/strings/strings_data.h"
#include "database/strings/testing/session_tenant.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace velmora::database {
namespace {

QStringList describe(const InfList& list) {
  QStringList items;
  for (const auto& [text, info] : list)
    items << QStringLiteral("%1|%2|%3|%4|%5").arg(text, info.Text, info.Text2, info.Text3, info.Text4);
  return items;
}

class DatasetLists : public ::testing::Test {
 protected:
  void SetUp() override {
    strings.setTransaction(transaction.get());
    const char* rows[][2] = {{"Anna", "1"}, {"Bert", "2"}, {"Cora", "3"}, {"Dora", "4"}, {"Emil", "5"}};
    for (const auto& [str1, str2] : rows) strings.InsertString(str1, str2, 77, 1);
    rows_.setSql("select STR_ID, STR1, STR2, ID from STRINGS where OBJECT = 77 order by STR_ID");
    rows_.setFetchBatchSize(2);
  }

  void addAddressType(const char* name) {
    db::Statement statement(*transaction, "INSERT INTO ADRART (ADRARTBEZ) VALUES (:T)");
    statement.setParam("T", QString::fromUtf8(name));
    statement.execute();
  }

  void addDataField(const char* name, int kind) {
    db::Statement statement(*transaction, "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME, EART) VALUES (:T, :N)");
    statement.setParam("T", QString::fromUtf8(name));
    statement.setParam("N", kind);
    statement.execute();
  }

  testing::SessionTenant session{QStringLiteral("datasetlists")};
  std::unique_ptr<db::Transaction>& transaction = session.transaction;
  TvmStringsData strings;
  dataset::Dataset rows_{transaction.get()};
};

TEST_F(DatasetLists, EveryRowWithoutMovingTheDataset) {
  EXPECT_TRUE(GetDataSetInfList(rows_, "STR_ID", "STR1", "STR2", "NIL").empty()) << "closed";
  rows_.Open();
  rows_.Next();
  ASSERT_LT(rows_.RecordCount(), 5) << "the fixture must leave rows unfetched";

  const InfList list = GetDataSetInfList(rows_, "STR_ID", "STR1", "STR2", "nil");
  EXPECT_EQ(describe(list),
            (QStringList{"Anna|Anna|1||", "Bert|Bert|2||", "Cora|Cora|3||", "Dora|Dora|4||", "Emil|Emil|5||"}));
  EXPECT_GT(list[1].info.Id, list[0].info.Id);
  EXPECT_EQ(rows_.RecNo(), 2) << "the current row stays";
  EXPECT_THROW(GetDataSetInfList(rows_, "STR_ID", "NOSUCH", "NIL", "NIL"), db::DatabaseError);
}

TEST_F(DatasetLists, TableListKeepsTheRowsTheFilterAccepts) {
  rows_.Open();
  QList<int> seen;
  const InfList list = GetTableInfList(rows_, "STR_ID", "STR1", "NIL", "STR2", "ID",
                                       [&](const db::Value& field3, const db::Value& field4) {
                                         seen << field4.toInt();
                                         return field3.toInt() % 2 == 1;
                                       });
  EXPECT_EQ(describe(list), (QStringList{"Anna|Anna||1|1", "Cora|Cora||3|1", "Emil|Emil||5|1"}));
  EXPECT_EQ(seen, (QList<int>{1, 1, 1, 1, 1})) << "each row is offered once";
  EXPECT_THROW(GetTableInfList(rows_, "STR_ID", "STR1", "NIL", "NIL", "NIL", {}), std::invalid_argument);
}

// The central data module as the lists see it: its own datasets.
struct ModuleLists : AddressDataLists {
  explicit ModuleLists(db::Transaction& transaction) : types(&transaction), kind2(&transaction) {
    types.setSql("select ADRART_ID, ADRARTBEZ from ADRART order by ADRARTBEZ desc");
    types.Open();
    kind2.setSql("select * from eigenschaft where Eart = 2");
  }
  dataset::Dataset& AddressTypes() override { return types; }
  dataset::Dataset& OpenDataFieldsOfKind2() override {
    kind2.Open();
    return kind2;
  }
  dataset::Dataset types, kind2;
};

TEST_F(DatasetLists, AddressTypesAndDataFieldsOfKind2) {
  addAddressType("Kunde");
  addAddressType("Lieferant");
  addDataField("Umsatz", 2);
  addDataField("Notiz", 1);
  addDataField("Budget", 2);

  AddressDataQueries queries(*transaction);
  EXPECT_EQ(describe(GetAdrArtList(queries)), (QStringList{"Kunde|Kunde|||", "Lieferant|Lieferant|||"}));
  addAddressType("Partner");
  const InfList types = GetAdrArtList(queries);
  ASSERT_EQ(types.size(), 3u) << "a new type shows on the next call";
  EXPECT_NE(types[0].info.Id, types[2].info.Id);

  const auto namesOf = [](const InfList& list) {
    QStringList names;
    for (const auto& item : list) names << item.info.Text;
    names.sort();
    return names;
  };
  EXPECT_EQ(namesOf(GetEigenschaftenOfKind2(queries)), (QStringList{"Budget", "Umsatz"}));

  ModuleLists module(*transaction);
  EXPECT_EQ(namesOf(GetEigenschaftenOfKind2(module)), (QStringList{"Budget", "Umsatz"}));
  EXPECT_FALSE(module.kind2.Active()) << "the list is closed again";
  EXPECT_EQ(describe(GetAdrArtList(module)).first(), "Partner|Partner|||") << "the module's own order";
  EXPECT_TRUE(module.types.Active()) << "the module's address types stay open";
}

}  // namespace
}  // namespace velmora::database
