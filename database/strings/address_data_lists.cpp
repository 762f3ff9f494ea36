#include "database/strings/address_data_lists.h"

#include "database/strings/dataset_inf_lists.h"
#include "platform/dataset/dataset.h"

namespace velmora::database {

namespace {

std::unique_ptr<dataset::Dataset> readOnlyQuery(db::Transaction& transaction, const QString& sql) {
  auto query = std::make_unique<dataset::Dataset>(&transaction);
  query->setSql(sql);
  query->setReadOnly(true);
  return query;
}

dataset::Dataset& reopened(dataset::Dataset& query) {
  query.Close();
  query.Open();
  return query;
}

// Closes the dataset when the reader is done with it, whatever happened.
struct CloseAfterwards {
  dataset::Dataset& data;
  ~CloseAfterwards() { data.Close(); }
};

}  // namespace

InfList GetAdrArtList(AddressDataLists& data) {
  return GetDataSetInfList(data.AddressTypes(), QStringLiteral("ADRART_ID"), QStringLiteral("ADRARTBEZ"),
                           QStringLiteral("NIL"), QStringLiteral("NIL"));
}

InfList GetEigenschaftenOfKind2(AddressDataLists& data) {
  dataset::Dataset& fields = data.OpenDataFieldsOfKind2();
  const CloseAfterwards close{fields};
  return GetDataSetInfList(fields, QStringLiteral("EIGENSCHAFT_ID"), QStringLiteral("EIGENSCHAFT_NAME"),
                           QStringLiteral("NIL"), QStringLiteral("NIL"));
}

AddressDataQueries::AddressDataQueries(db::Transaction& transaction)
    : addressTypes_(readOnlyQuery(transaction, QStringLiteral("select ADRART_ID, ADRARTBEZ from ADRART"))),
      dataFieldsOfKind2_(readOnlyQuery(transaction, QStringLiteral("select * from eigenschaft where Eart = 2"))) {}

AddressDataQueries::~AddressDataQueries() = default;

dataset::Dataset& AddressDataQueries::AddressTypes() { return reopened(*addressTypes_); }

dataset::Dataset& AddressDataQueries::OpenDataFieldsOfKind2() { return reopened(*dataFieldsOfKind2_); }

}  // namespace velmora::database
