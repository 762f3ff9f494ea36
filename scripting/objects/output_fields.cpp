#include "scripting/objects/output_fields.h"

#include "scripting/objects/object_support.h"

namespace velmora::scripting {

bool TOutPutFields::RegisterField(QObject* object) {
  auto* field = qobject_cast<TOutPutField*>(object);
  if (field == nullptr) return false;
  if (!registered()) {
    fields_.emplace();
    tables_.emplace();
  }
  fields_->append(field);
  const QString table = tableNameOf(field->TableId);
  if (!tables_->contains(table)) tables_->append(table);
  return true;
}

void TOutPutFields::Clear() {
  fields_.reset();
  tables_.reset();
}

QList<TOutPutField*> TOutPutFields::live() const {
  QList<TOutPutField*> result;
  if (!registered()) return result;
  for (const QPointer<TOutPutField>& f : *fields_)
    if (f) result.append(f.data());
  return result;
}

const TOutPutField* TOutPutFields::at(int index) const {
  if (!registered() || index < 0 || index >= fields_->size()) return nullptr;
  return fields_->at(index).data();
}

std::optional<QList<TOutPutField*>> TOutPutFields::GetByTable(int tableId) const {
  if (!registered()) return std::nullopt;
  QList<TOutPutField*> result;
  for (TOutPutField* f : live())
    if (f->TableId == tableId) result.append(f);
  return result;
}

std::optional<QStringList> TOutPutFields::GetDisPlayNameList() const {
  if (!registered()) return std::nullopt;
  QStringList names;
  for (const TOutPutField* f : live()) names << f->DisplayName;
  return names;
}

QString TOutPutFields::GetDisplayColumnList() const { return GetDisPlayNameList().value_or(QStringList()).join(u';'); }

QString TOutPutFields::GetFieldNameList(const QString& tableName) const {
  QStringList names;
  for (const TOutPutField* f : live())
    if (tableName.isEmpty() || tableNameOf(f->TableId) == tableName) names << f->FieldName;
  return names.join(u',');
}

QString TOutPutFields::Fields(int index) const {
  const TOutPutField* f = at(index);
  return f ? f->FieldName : QString();
}

QString TOutPutFields::FieldTable(int index) const {
  const TOutPutField* f = at(index);
  return f ? tableNameOf(f->TableId) : QString();
}

QString TOutPutFields::FieldDisplayName(int index) const {
  const TOutPutField* f = at(index);
  return f ? f->DisplayName : QString();
}

bool TOutPutFields::FieldPersonRelated(int index) const {
  const TOutPutField* f = at(index);
  return f && f->PersonRelatedField;
}

bool TOutPutFields::FieldBreak(int index) const {
  const TOutPutField* f = at(index);
  return f && f->LineBreak;
}

}  // namespace velmora::scripting
