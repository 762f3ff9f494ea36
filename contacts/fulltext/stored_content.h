#pragma once

#include <QByteArray>

namespace velmora::db {
class Cursor;
}

namespace velmora::contacts::fts {

// The stored bytes of a content column of the current row: a binary BLOB as
// it is, text as its cp1252 bytes.
QByteArray storedContent(const db::Cursor& cursor, int column);

}  // namespace velmora::contacts::fts
