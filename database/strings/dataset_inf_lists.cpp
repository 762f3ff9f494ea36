#include "database/strings/dataset_inf_lists.h"

#include "platform/dataset/dataset.h"

#include <array>
#include <stdexcept>

namespace velmora::database {

namespace {

constexpr int kNotRead = -1;

// The position of a field in the dataset's rows; kNotRead for "NIL".
int columnOf(const dataset::Dataset& data, const QString& name) {
  if (IsNilColumn(name)) return kNotRead;
  const dataset::Field* wanted = &data.fieldByName(name);
  for (int i = 0; i < data.fieldCount(); ++i)
    if (&data.field(i) == wanted) return i;
  return kNotRead;  // not reached: fieldByName found it among the fields
}

struct RowReader {
  RowReader(dataset::Dataset& rows, const std::array<QString, 5>& names) : data(rows) {
    for (std::size_t i = 0; i < names.size(); ++i) columns[i] = columnOf(rows, names[i]);
  }

  db::Value value(int row, std::size_t which) const {
    const int column = columns[which];
    return column == kNotRead ? db::Value() : data.rowAt(row).at(std::size_t(column));
  }
  QString text(int row, std::size_t which) const {
    return columns[which] == kNotRead ? QString() : value(row, which).toString();
  }

  InfListItem item(int row) const {
    InfCommon info;
    info.Id = value(row, 0).toInt();
    info.Text = text(row, 1);
    info.Text2 = text(row, 2);
    info.Text3 = text(row, 3);
    info.Text4 = text(row, 4);
    return {info.Text, info};
  }

  dataset::Dataset& data;
  std::array<int, 5> columns{};
};

InfList walk(dataset::Dataset& data, const std::array<QString, 5>& names, const InfRowFilter& accept) {
  InfList list;
  if (!data.Active()) return list;
  const RowReader reader(data, names);
  data.FetchAll();
  for (int row = 0; row < data.RecordCount(); ++row) {
    if (accept && !accept(reader.value(row, 3), reader.value(row, 4))) continue;
    list.push_back(reader.item(row));
  }
  return list;
}

}  // namespace

InfList GetDataSetInfList(dataset::Dataset& DataSet, const QString& IdField, const QString& NameField,
                          const QString& Field2, const QString& Field3) {
  return walk(DataSet, {IdField, NameField, Field2, Field3, QStringLiteral("NIL")}, {});
}

InfList GetTableInfList(dataset::Dataset& Table, const QString& IdField, const QString& NameField,
                        const QString& Field2, const QString& Field3, const QString& Field4,
                        const InfRowFilter& OnRow) {
  if (!OnRow) throw std::invalid_argument("GetTableInfList: OnRow is required");
  return walk(Table, {IdField, NameField, Field2, Field3, Field4}, OnRow);
}

}  // namespace velmora::database
