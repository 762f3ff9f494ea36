#include "platform/dataset/widgets/field_link.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/db/database_error.h"

namespace velmora::dataset {

FieldLink::FieldLink(QObject* control, Show show) : QObject(control), show_(std::move(show)) {}

void FieldLink::setDataSource(DataSource* source) {
  disconnect(connection_);
  source_ = source;
  if (source) connection_ = connect(source, &DataSource::refreshControls, this, &FieldLink::refresh);
  refresh();
}

void FieldLink::setDataField(const QString& name) {
  fieldName_ = name;
  refresh();
}

Field* FieldLink::field() const {
  if (!source_ || !source_->dataset() || !source_->dataset()->Active()) return nullptr;
  return source_->dataset()->findField(fieldName_);
}

void FieldLink::refresh() {
  if (writing_) return;
  Field* f = field();
  if (!f) {
    show_(db::Value(), false);
    return;
  }
  const bool editable = source_->editable() && !f->readOnly() && f->kind() == FieldKind::Data;
  show_(f->value(), editable);
}

bool FieldLink::write(const db::Value& value) {
  lastError_.clear();
  Field* f = field();
  if (!f || writing_) return false;
  writing_ = true;
  try {
    if (!source_->edit()) {
      writing_ = false;
      lastError_ = QStringLiteral("Die Daten können nicht geändert werden.");
      return false;
    }
    f->setValue(value);
  } catch (const db::DatabaseError& e) {
    lastError_ = e.message();
  }
  writing_ = false;
  return lastError_.isEmpty();
}

}  // namespace velmora::dataset
