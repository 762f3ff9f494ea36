#pragma once

#include <QString>

// What the database says about one column of a result (or one output of a
// procedure, or one input parameter).
namespace velmora::db {

enum class ColumnType {
  Char,
  VarChar,
  SmallInt,
  Integer,
  BigInt,
  Float,
  Double,
  Date,
  Time,
  Timestamp,
  Blob,
  Boolean,
  Null,
  Array
};

struct ColumnInfo {
  QString name;      // column or parameter name as the database keeps it
  QString alias;     // the result's name (the alias when the query gives one)
  QString relation;  // table or view; empty for expressions
  ColumnType type = ColumnType::Null;
  int subType = 0;    // BLOB: 0 binary, 1 text
  int length = 0;     // bytes of the value in the message (strings: bytes, not characters)
  int scale = 0;      // digits after the point for NUMERIC/DECIMAL (positive), else 0
  int charsetId = 0;  // Firebird character set id (0 NONE, 1 OCTETS, 21 ISO8859_1, 4 UTF8 ...)
  bool nullable = true;

  bool isText() const { return type == ColumnType::Char || type == ColumnType::VarChar; }
  bool isTextBlob() const { return type == ColumnType::Blob && subType == 1; }
};

}  // namespace velmora::db
