#pragma once

#include "platform/registry/reg_tree.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The hive file format: the registry editor's export format in UTF-8.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\korrand\velm1\SubSystem]
//   "Client"="Standard"
//   "ClientNo"=dword:00000000
//   @="the default value"
//
//   [HKEY_CURRENT_USER\Velmora-Dateiende]
//
// The last line of every hive is the end marker, the section of the root
// key "Velmora-Dateiende" (kEndMarkerKey). It is ordinary syntax, so the
// registry editor still imports the file (it makes an empty key of that
// name), and a reader sees at once where the file ends. A text without the
// marker, or with anything but blank lines after it, is damaged: a file cut
// off at a line boundary would otherwise read as valid and silently lose the
// rest. The store never creates a root key of that name (key_path.h).
//
// Strings escape "\" and the quote as \\ and \"; line breaks inside a string
// are written as \n and \r so that every value stays on one line. Lines
// starting with ";" are comments. Only the two kinds the store keeps are
// accepted (strings and dwords); anything else is an error, never skipped, so
// that a file is either read whole or recognised as damaged.
namespace velmora::registry {

inline constexpr char kRegFileHeader[] = "Windows Registry Editor Version 5.00";
inline constexpr char kEndMarkerKey[] = "Velmora-Dateiende";

struct RegParseError {
  int line = 0;  // 1-based; 0 when the error concerns the whole file
  QString message;
};

struct RegParseResult {
  RegKey root;
  std::optional<RegParseError> error;

  bool ok() const { return !error.has_value(); }
};

// rootName is the hive's name ("HKEY_CURRENT_USER"); every section must lie
// below it. The work grows with the number of keys and values, not with its
// square, in whatever order the text names them (reg_tree_builder.h).
RegParseResult parseRegFile(const QByteArray& bytes, const QString& rootName);

// The hive's text, ending with the end marker.
QByteArray serializeRegFile(const RegKey& root, const QString& rootName);

}  // namespace velmora::registry
