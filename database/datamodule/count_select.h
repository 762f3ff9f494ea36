#pragma once

#include <QString>

// The counting form of a select text: " COUNT(" before its first "*" and
// ") REFMX3000KVR" right after it, so "select * from AP" becomes
// "select  COUNT(*) REFMX3000KVR from AP". Empty when the text has no "*".
namespace velmora::database {

inline constexpr const char* countColumnName = "REFMX3000KVR";

QString countingSelect(const QString& selectSql);

}  // namespace velmora::database
