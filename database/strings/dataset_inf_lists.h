#pragma once

#include "database/strings/inf_common.h"

#include <QString>

#include <functional>

namespace velmora::db {
class Value;
}
namespace velmora::dataset {
class Dataset;
}

// Lookup lists over an open dataset. The rows are read as they are fetched
// (the rest is fetched first); the dataset's current row does not move, so
// its controls and details see nothing of the walk. A column name given as
// "NIL" is not read and its text stays empty; any other name the dataset
// does not have raises DatabaseError. A closed dataset gives an empty list.
namespace velmora::database {

// One item per row: text and Text := NameField, Id := IdField,
// Text2 := Field2, Text3 := Field3.
InfList GetDataSetInfList(dataset::Dataset& DataSet, const QString& IdField, const QString& NameField,
                          const QString& Field2, const QString& Field3);

// Decides per row whether it is listed, from the values of Field3 and Field4.
using InfRowFilter = std::function<bool(const db::Value& field3, const db::Value& field4)>;

// Like GetDataSetInfList with Text4 := Field4, but only the rows OnRow
// accepts. OnRow is required (std::invalid_argument without one).
InfList GetTableInfList(dataset::Dataset& Table, const QString& IdField, const QString& NameField,
                        const QString& Field2, const QString& Field3, const QString& Field4, const InfRowFilter& OnRow);

}  // namespace velmora::database
