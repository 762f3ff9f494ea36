// Fuzz target of the SQL script splitter: any bytes, read as a cp1252 script
// file, either split or give SqlScriptError; the statements obey the
// splitter's promises.
#include "database/sqlscript/sql_script_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using velmora::database::ScriptStatement;
using velmora::database::SqlScriptError;
using velmora::database::TIBScriptParser;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString text = velmora::database::sqlScriptFromFileBytes(bytes);
  QString normalized = text;
  normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const qsizetype lines = normalized.count(QLatin1Char('\n')) + 1;
  TIBScriptParser parser;
  try {
    parser.Parse(text);
  } catch (const SqlScriptError& error) {
    if (error.line() < 1 || error.line() > lines || error.message().isEmpty()) std::abort();
    return 0;
  }
  int previousLine = 0;
  for (const ScriptStatement& statement : parser.Statements()) {
    if (statement.text.isEmpty() || statement.text != statement.text.trimmed()) std::abort();
    if (statement.text.contains(QLatin1Char('\r'))) std::abort();
    if (statement.line < previousLine || statement.line > lines) std::abort();
    previousLine = statement.line;
  }
  return 0;
}
