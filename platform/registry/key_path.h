#pragma once

#include <QString>
#include <QStringList>

// Key texts as the system writes them: names separated by "\". A leading "\"
// makes the path absolute (from the hive's root instead of the open key) and
// one trailing "\" is dropped; a doubled separator inside the text stands for
// a key with an empty name, so "velm4\\system" and "velm4\system" are two
// different keys, as they are to the Windows registry.
namespace velmora::registry {

struct KeyPath {
  bool absolute = false;
  QStringList names;
};

KeyPath parseKeyPath(const QString& text);

// The text of a path of names below a root ("Software\korrand\velm1").
QString joinKeyPath(const QStringList& names);

// The deepest nesting the store keeps; the Windows registry stops at the same.
inline constexpr int kMaxKeyDepth = 512;

// True when every name can stand in the hive file (no line breaks), the path
// is not nested deeper than kMaxKeyDepth and it does not lie in the root key
// that marks the end of a hive file (reg_format.h).
bool isStorableKeyPath(const QStringList& names);

}  // namespace velmora::registry
