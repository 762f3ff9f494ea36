#pragma once

#include <QString>

#include <optional>

// The parameter text of a script run: settings separated by blanks or line
// breaks. Every blank splits (so a blank inside a value splits it too), and
// each piece is tested, lower-cased, for each setting anywhere in it; one
// piece may match several.
namespace velmora::scripting {

struct ScriptParameters {
  QString searchPath;         // always ends with a separator
  std::optional<bool> basic;  // set by a "language=" piece: true for exactly "basic"
  std::optional<QString> scriptName;
  bool debug = false;  // "debug" anywhere in a piece
};

// programFolder is the default search path.
ScriptParameters parseParameterText(const QString& text, const QString& programFolder);

}  // namespace velmora::scripting
