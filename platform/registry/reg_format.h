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
// Strings escape "\" and the quote as \\ and \"; line breaks inside a string
// are written as \n and \r so that every value stays on one line. Lines
// starting with ";" are comments. Only the two kinds the store keeps are
// accepted (strings and dwords); anything else is an error, never skipped, so
// that a file is either read whole or recognised as damaged.
namespace velmora::registry {

inline constexpr char kRegFileHeader[] = "Windows Registry Editor Version 5.00";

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
// below it. An empty or blank text is an empty hive.
RegParseResult parseRegFile(const QByteArray& bytes, const QString& rootName);

QByteArray serializeRegFile(const RegKey& root, const QString& rootName);

}  // namespace velmora::registry
