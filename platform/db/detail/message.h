#pragma once

// Firebird messages (the buffers of parameters and result rows) and the
// conversion of Values into and out of them.

#include "platform/db/column_info.h"
#include "platform/db/detail/fb_call.h"
#include "platform/db/value.h"

#include <vector>

namespace velmora::db::detail {

struct ConnectionCore;

struct Field {
  ColumnInfo info;
  unsigned sqlType = 0;  // SQL_VARYING, SQL_LONG ... without the nullable bit
  int fbScale = 0;       // Firebird's (negative) scale
  unsigned offset = 0;
  unsigned nullOffset = 0;
};

struct MessageLayout {
  MetadataRef meta;
  std::vector<Field> fields;
  unsigned length = 0;
};

// Reads names, types and offsets of every field of `meta` (takes the reference).
MessageLayout describeMessage(Firebird::IMessageMetadata* meta);

// Where BLOBs of a message are read from and written to.
struct BlobContext {
  Firebird::IAttachment* attachment = nullptr;
  Firebird::ITransaction* transaction = nullptr;
  const ConnectionCore& core;
};

Value decodeField(const Field& field, const unsigned char* message, const BlobContext& blobs);
// The field as cp1252 bytes, as decodeField(...).toString() encoded to cp1252
// gives them; a text field of a link that is not UTF-8 is copied as it is.
QByteArray decodeFieldCp1252(const Field& field, const unsigned char* message, const BlobContext& blobs);
bool isNullField(const Field& field, const unsigned char* message);

// The type a value travels in as an input parameter; Firebird converts it
// to the parameter's declared type.
struct SlotType {
  unsigned sqlType = 0;
  int subType = 0;
  unsigned length = 0;
  int scale = 0;
  unsigned charset = 0;
  friend bool operator==(const SlotType&, const SlotType&) = default;
};

SlotType slotFor(const Field& declared, const Value& value, const ConnectionCore& core);
MessageLayout buildMessage(const std::vector<SlotType>& slotTypes);
// Writes `value` into its slot (writes a BLOB first when the slot is one).
void encodeField(const Field& slot, const Value& value, unsigned char* message, const BlobContext& blobs);

}  // namespace velmora::db::detail
