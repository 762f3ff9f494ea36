/*
 * Hands out the bytes of a content column: a value of kind Bytes goes out unchanged, any other as
 * its string form in cp1252.
 */
#include "contacts/fulltext/stored_content.h"

#include "platform/db/cursor.h"
#include "platform/text/cp1252.h"

namespace velmora::contacts::fts {

QByteArray storedContent(const db::Cursor& cursor, int column) {
  const db::Value value = cursor.value(column);
  if (value.kind() == db::Value::Kind::Bytes) return value.toBytes();
  return text::toCp1252(value.toString());
}

}  // namespace velmora::contacts::fts
