#include "platform/db/detail/message.h"

#include "platform/db/detail/blob_io.h"
#include "platform/db/detail/connection_core.h"
#include "platform/text/cp1252.h"

#include <cstring>

#include <ibase.h>

namespace velmora::db::detail {

namespace {

constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kMaxVarying = 32765;

// Firebird's dates count days from 1858-11-17; times are 1/10000 seconds.
constexpr qint64 kJulianDayOfFirebirdEpoch = 2400001;

ISC_DATE encodeDate(const QDate& d) { return ISC_DATE(d.toJulianDay() - kJulianDayOfFirebirdEpoch); }
QDate decodeDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kJulianDayOfFirebirdEpoch); }
ISC_TIME encodeTime(const QTime& t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }
QTime decodeTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }

ColumnType columnTypeOf(unsigned sqlType) {
  switch (sqlType) {
    case SQL_TEXT: return ColumnType::Char;
    case SQL_VARYING: return ColumnType::VarChar;
    case SQL_SHORT: return ColumnType::SmallInt;
    case SQL_LONG: return ColumnType::Integer;
    case SQL_INT64: return ColumnType::BigInt;
    case SQL_FLOAT: return ColumnType::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ColumnType::Double;
    case SQL_TYPE_DATE: return ColumnType::Date;
    case SQL_TYPE_TIME: return ColumnType::Time;
    case SQL_TIMESTAMP: return ColumnType::Timestamp;
    case SQL_BLOB: return ColumnType::Blob;
    case SQL_BOOLEAN: return ColumnType::Boolean;
    case SQL_ARRAY: return ColumnType::Array;
    default: return ColumnType::Null;
  }
}

bool isNumeric(unsigned sqlType) {
  switch (sqlType) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return true;
    default: return false;
  }
}

bool isText(unsigned sqlType) { return sqlType == SQL_TEXT || sqlType == SQL_VARYING; }

template <typename T>
T load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <typename T>
void store(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

Value scaledInteger(std::int64_t v, int fbScale) {
  if (fbScale < 0) return Value::decimal(v, -fbScale);
  return Value(v);
}

Value textValue(const Field& f, const char* data, int length, const ConnectionCore& core) {
  if (f.info.charsetId == kCharsetOctets) return Value(QByteArray(data, length));
  return Value(core.decodeText(data, length));
}

// The message length of a string slot: the declared length when the text
// fits, otherwise the next power of two, so that executing with texts of
// varying length keeps one message format.
unsigned stringSlotLength(const Field& declared, qsizetype bytes) {
  if (bytes > qsizetype(kMaxVarying))
    throw DatabaseError(
        QStringLiteral("Der Wert für den Parameter %1 ist mit %2 Bytes zu lang.").arg(declared.info.name).arg(bytes));
  if (isText(declared.sqlType) && bytes <= qsizetype(declared.info.length)) return unsigned(declared.info.length);
  unsigned n = 32;
  while (n < bytes) n *= 2;
  return std::min(n, kMaxVarying);
}

// String values go in the connection's character set, Bytes as they are.
QByteArray valueBytes(const Value& v, const BlobContext& ctx) {
  return v.kind() == Value::Kind::Bytes ? v.toBytes() : ctx.core.encodeText(v.toString());
}

}  // namespace

MessageLayout describeMessage(Firebird::IMessageMetadata* meta) {
  MessageLayout layout;
  layout.meta = MetadataRef(meta);
  const unsigned count = call([&](Status* s) { return meta->getCount(s); });
  layout.fields.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    Field& f = layout.fields[i];
    f.sqlType = call([&](Status* s) { return meta->getType(s, i); }) & ~1u;  // without the nullable bit
    f.fbScale = call([&](Status* s) { return meta->getScale(s, i); });
    f.offset = call([&](Status* s) { return meta->getOffset(s, i); });
    f.nullOffset = call([&](Status* s) { return meta->getNullOffset(s, i); });
    ColumnInfo& c = f.info;
    c.name = QString::fromUtf8(call([&](Status* s) { return meta->getField(s, i); }));
    c.alias = QString::fromUtf8(call([&](Status* s) { return meta->getAlias(s, i); }));
    c.relation = QString::fromUtf8(call([&](Status* s) { return meta->getRelation(s, i); }));
    c.type = columnTypeOf(f.sqlType);
    c.subType = call([&](Status* s) { return meta->getSubType(s, i); });
    c.length = int(call([&](Status* s) { return meta->getLength(s, i); }));
    c.scale = f.fbScale < 0 && isNumeric(f.sqlType) ? -f.fbScale : 0;
    c.charsetId = int(call([&](Status* s) { return meta->getCharSet(s, i); }));
    c.nullable = call([&](Status* s) { return meta->isNullable(s, i); });
  }
  layout.length = call([&](Status* s) { return meta->getMessageLength(s); });
  return layout;
}

bool isNullField(const Field& field, const unsigned char* message) {
  return load<short>(message + field.nullOffset) != 0;
}

Value decodeField(const Field& f, const unsigned char* message, const BlobContext& blobs) {
  if (isNullField(f, message)) return {};
  const unsigned char* p = message + f.offset;
  switch (f.sqlType) {
    case SQL_TEXT: return textValue(f, reinterpret_cast<const char*>(p), f.info.length, blobs.core);
    case SQL_VARYING: {
      const auto length = load<unsigned short>(p);
      return textValue(f, reinterpret_cast<const char*>(p + 2), length, blobs.core);
    }
    case SQL_SHORT: return scaledInteger(load<ISC_SHORT>(p), f.fbScale);
    case SQL_LONG: return scaledInteger(load<ISC_LONG>(p), f.fbScale);
    case SQL_INT64: return scaledInteger(load<ISC_INT64>(p), f.fbScale);
    case SQL_FLOAT: return Value(double(load<float>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return Value(load<double>(p));
    case SQL_TYPE_DATE: return Value(decodeDate(load<ISC_DATE>(p)));
    case SQL_TYPE_TIME: return Value(decodeTime(load<ISC_TIME>(p)));
    case SQL_TIMESTAMP: {
      const auto ts = load<ISC_TIMESTAMP>(p);
      return Value(QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time)));
    }
    case SQL_BOOLEAN: return Value(*p != 0);
    case SQL_BLOB: {
      const QByteArray data = readBlob(blobs.attachment, blobs.transaction, load<ISC_QUAD>(p));
      if (f.info.subType == isc_blob_text && f.info.charsetId != int(kCharsetOctets))
        return Value(blobs.core.decodeText(data.constData(), int(data.size())));
      return Value(data);
    }
    case SQL_NULL: return {};
    default:
      throw DatabaseError(QStringLiteral("Der Datentyp der Spalte %1 wird nicht unterstützt.").arg(f.info.alias));
  }
}

QByteArray decodeFieldCp1252(const Field& f, const unsigned char* message, const BlobContext& blobs) {
  if (isNullField(f, message)) return {};
  // Without UTF-8 the link's bytes are the cp1252 text already (decodeText
  // reads them as cp1252): no detour through a QString.
  if (!blobs.core.utf8 && f.info.charsetId != kCharsetOctets) {
    const char* p = reinterpret_cast<const char*>(message + f.offset);
    if (f.sqlType == SQL_TEXT) return QByteArray(p, f.info.length);
    if (f.sqlType == SQL_VARYING) return QByteArray(p + 2, load<unsigned short>(message + f.offset));
  }
  return text::toCp1252(decodeField(f, message, blobs).toString());
}

SlotType slotFor(const Field& declared, const Value& v, const ConnectionCore& core) {
  const unsigned declaredCharset = unsigned(declared.info.charsetId);
  SlotType slot;
  if (v.isNull()) {
    slot.sqlType = declared.sqlType == SQL_NULL ? SQL_VARYING : declared.sqlType;
    slot.subType = declared.info.subType;
    slot.length = std::max(1u, unsigned(declared.info.length));
    slot.scale = declared.fbScale;
    slot.charset = declaredCharset;
    return slot;
  }
  if (declared.sqlType == SQL_BLOB) {
    slot.sqlType = SQL_BLOB;
    slot.subType = declared.info.subType;
    slot.length = sizeof(ISC_QUAD);
    slot.charset = declaredCharset;
    return slot;
  }
  switch (v.kind()) {
    case Value::Kind::Integer: slot = {SQL_INT64, 0, 8, 0, 0}; break;
    case Value::Kind::Boolean:
      slot = isNumeric(declared.sqlType) ? SlotType{SQL_INT64, 0, 8, 0, 0} : SlotType{SQL_BOOLEAN, 0, 1, 0, 0};
      break;
    case Value::Kind::Double: slot = {SQL_DOUBLE, 0, 8, 0, 0}; break;
    case Value::Kind::Decimal: slot = {SQL_INT64, 0, 8, -v.toDecimal().scale, 0}; break;
    case Value::Kind::Date: slot = {SQL_TYPE_DATE, 0, 4, 0, 0}; break;
    case Value::Kind::Time: slot = {SQL_TYPE_TIME, 0, 4, 0, 0}; break;
    case Value::Kind::Timestamp: slot = {SQL_TIMESTAMP, 0, 8, 0, 0}; break;
    case Value::Kind::Bytes: {
      slot.sqlType = SQL_VARYING;
      slot.length = stringSlotLength(declared, v.toBytes().size());
      slot.charset = isText(declared.sqlType) ? declaredCharset : kCharsetOctets;
      break;
    }
    default: {  // String
      slot.sqlType = SQL_VARYING;
      slot.length = stringSlotLength(declared, core.encodeText(v.toString()).size());
      if (isText(declared.sqlType) && declaredCharset != kCharsetNone)
        slot.charset = declaredCharset;
      else
        slot.charset = core.utf8 ? kCharsetUtf8 : kCharsetNone;
      break;
    }
  }
  return slot;
}

MessageLayout buildMessage(const std::vector<SlotType>& slotTypes) {
  auto* builder = call([&](Status* s) { return master()->getMetadataBuilder(s, unsigned(slotTypes.size())); });
  struct Release {
    Firebird::IMetadataBuilder* b;
    ~Release() { b->release(); }
  } release{builder};
  for (unsigned i = 0; i < slotTypes.size(); ++i) {
    const SlotType& t = slotTypes[i];
    call([&](Status* s) { builder->setType(s, i, t.sqlType + 1); });  // + 1: nullable
    call([&](Status* s) { builder->setSubType(s, i, t.subType); });
    call([&](Status* s) { builder->setLength(s, i, t.length); });
    call([&](Status* s) { builder->setScale(s, i, t.scale); });
    call([&](Status* s) { builder->setCharSet(s, i, t.charset); });
  }
  return describeMessage(call([&](Status* s) { return builder->getMetadata(s); }));
}

void encodeField(const Field& slot, const Value& v, unsigned char* message, const BlobContext& ctx) {
  unsigned char* p = message + slot.offset;
  store<short>(message + slot.nullOffset, v.isNull() ? -1 : 0);
  if (v.isNull()) return;
  switch (slot.sqlType) {
    case SQL_BLOB: store(p, writeBlob(ctx.attachment, ctx.transaction, valueBytes(v, ctx))); return;
    case SQL_INT64: store<ISC_INT64>(p, slot.fbScale < 0 ? v.toDecimal().unscaled : v.toInt64()); return;
    case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; return;
    case SQL_DOUBLE: store(p, v.toDouble()); return;
    case SQL_TYPE_DATE: store(p, encodeDate(v.toDate())); return;
    case SQL_TYPE_TIME: store(p, encodeTime(v.toTime())); return;
    case SQL_TIMESTAMP: {
      const QDateTime t = v.toDateTime();
      store(p, ISC_TIMESTAMP{encodeDate(t.date()), encodeTime(t.time())});
      return;
    }
    case SQL_VARYING: {
      const QByteArray bytes = valueBytes(v, ctx);
      store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
      std::memcpy(p + 2, bytes.constData(), std::size_t(bytes.size()));
      return;
    }
    default: throw DatabaseError(QStringLiteral("Interner Fehler: unerwarteter Parametertyp %1.").arg(slot.sqlType));
  }
}

}  // namespace velmora::db::detail
