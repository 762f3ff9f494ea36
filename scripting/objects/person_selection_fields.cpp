#include "scripting/objects/person_selection_fields.h"

#include "platform/dataset/dataset.h"
#include "platform/db/column_info.h"
#include "scripting/objects/object_support.h"
#include "scripting/objects/t_databases.h"

namespace velmora::scripting {

namespace {

querybuilder::FieldType selectionType(const db::ColumnInfo& column) {
  using querybuilder::FieldType;
  switch (column.type) {
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt: return column.scale != 0 ? FieldType::Currency : FieldType::Integer;
    case db::ColumnType::Float:
    case db::ColumnType::Double: return FieldType::Float;
    case db::ColumnType::Date: return FieldType::Date;
    case db::ColumnType::Time: return FieldType::Time;
    case db::ColumnType::Timestamp: return FieldType::Timestamp;
    case db::ColumnType::Blob: return FieldType::Memo;
    default: return FieldType::String;
  }
}

dataset::Dataset* contactPersonDataset(const DesktopScriptContext& context) {
  try {
    return &datasetOf(context, tidPartner);
  } catch (const std::exception&) {
    return nullptr;  // no data module yet: the fields go as text
  }
}

}  // namespace

std::vector<contacts::PersonSelectionField> personSelectionFieldsOf(const TDatabases& databases,
                                                                    const DesktopScriptContext& context) {
  std::vector<contacts::PersonSelectionField> fields;
  dataset::Dataset* ap = nullptr;
  bool apLooked = false;
  for (const QPointer<TSelectionField>& selection : databases.SelectionFields()) {
    if (!selection || tableNameOf(selection->TableId) != QLatin1String("AP")) continue;
    const QString name = selection->FieldName.trimmed().toUpper();
    if (name.isEmpty()) continue;
    bool seen = false;
    for (const contacts::PersonSelectionField& f : fields) seen = seen || f.name == name;
    if (seen) continue;
    if (!apLooked) {
      ap = contactPersonDataset(context);
      apLooked = true;
    }
    contacts::PersonSelectionField field{name, selection->FieldName.trimmed(), querybuilder::FieldType::String};
    if (ap != nullptr) {
      if (const dataset::Field* column = ap->findField(name)) field.type = selectionType(column->info());
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

}  // namespace velmora::scripting
