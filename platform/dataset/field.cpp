#include "platform/dataset/field.h"

#include "platform/dataset/dataset.h"

namespace velmora::dataset {

db::Value Field::value() const { return dataset_->valueOf(*this); }
db::Value Field::oldValue() const { return dataset_->oldValueOf(*this); }
void Field::setValue(const db::Value& value) { dataset_->setValueOf(*this, value); }

QString Field::asString() const {
  const db::Value v = value();
  switch (v.kind()) {
    case db::Value::Kind::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case db::Value::Kind::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case db::Value::Kind::Timestamp: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default: return v.toString();
  }
}

namespace {

// Text as a user types it: German dates ("31.01.2024", "31.01.2024 13:45")
// as well as the ISO forms Value understands.
db::Value parseDateText(const QString& text, db::ColumnType type) {
  if (type == db::ColumnType::Date) {
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (d.isValid()) return db::Value(d);
    return db::Value(db::Value(text).toDate());
  }
  for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd.MM.yyyy"}) {
    const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
    if (dt.isValid()) return db::Value(dt);
  }
  return db::Value(db::Value(text).toDateTime());
}

}  // namespace

db::Value Field::convert(const db::Value& value) const {
  using db::ColumnType;
  if (value.isNull()) return value;
  const bool text = value.kind() == db::Value::Kind::String;
  const bool textField = info_.isText() || info_.isTextBlob();
  if (text && !textField && value.toString().trimmed().isEmpty()) return {};
  switch (info_.type) {
    case ColumnType::Char:
    case ColumnType::VarChar:
      if (info_.charsetId == 1) return db::Value(value.toBytes());  // OCTETS
      return db::Value(value.toString());
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
      if (info_.scale > 0) return db::Value(value.toDecimal());
      return db::Value(static_cast<long long>(value.toInt64()));
    case ColumnType::Float:
    case ColumnType::Double: return db::Value(value.toDouble());
    case ColumnType::Date:
    case ColumnType::Timestamp:
      if (text) return parseDateText(value.toString().trimmed(), info_.type);
      return info_.type == ColumnType::Date ? db::Value(value.toDate()) : db::Value(value.toDateTime());
    case ColumnType::Time: return db::Value(value.toTime());
    case ColumnType::Boolean: return db::Value(value.toBool());
    case ColumnType::Blob:
      if (info_.subType == 1) return db::Value(value.toString());
      return db::Value(value.toBytes());
    case ColumnType::Null:
    case ColumnType::Array: return value;
  }
  return value;
}

}  // namespace velmora::dataset
