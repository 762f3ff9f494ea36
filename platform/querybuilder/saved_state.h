#pragma once

#include "platform/querybuilder/query_state.h"

#include <QString>
#include <QStringList>

#include <optional>

// The text form of a query state, one statement a line, so that it can live
// as the lines of a section in a configuration file:
//
//   VELMORA-QUERY 1
//   BRACKET Main AND ON
//   COND C1 ON ADRESSE.FIRMA ContainsStr "O'Neill \"Bau\"" ""
//   BRACKET B1 OR OFF
//   COND C2 ON ADRESSE.PLZ contains "5" ""
//   END
//   END
//   RESULT "{ADRESS_ID}" "ADRESS_ID" 0 NONE
//   END-QUERY
//
// The first line names the format and its version. BRACKET (name, AND or
// OR, ON or OFF) opens a bracket that END closes; the first one is the main
// bracket, and it holds all others. COND: name, ON or OFF, the field as
// ALIAS.FIELD, the operator's name and the two value texts. RESULT: the
// expression, the name, the grouping kind (0 or 2) and the sort order (NONE,
// ASC, DESC). Texts are in double quotes with \" \\ \n \r \t as escapes;
// names are letters, digits and "_". Blanks around a line and blank lines do
// not count. The last line is END-QUERY, so a text that was cut off is
// recognised. Anything the format does not know makes the whole text
// damaged: the parser never returns part of a state.
namespace velmora::querybuilder {

inline constexpr char kSavedStateHeader[] = "VELMORA-QUERY";
inline constexpr int kSavedStateVersion = 1;
// Deeper nesting is refused (no user builds it; a damaged text must not
// exhaust the stack).
inline constexpr int kMaxBracketDepth = 32;

struct StateParseError {
  int line = 0;  // 1-based; 0 for the text as a whole
  QString message;
};

struct StateParseResult {
  QueryState state;
  std::optional<StateParseError> error;

  bool ok() const { return !error.has_value(); }
};

StateParseResult parseSavedState(const QStringList& lines);
// The same over a text with line breaks (LF or CR LF).
StateParseResult parseSavedState(const QString& text);

QStringList writeSavedState(const QueryState& state);

// Whether a name fits the format's names (letters, digits, "_").
bool isStateName(const QString& name);

}  // namespace velmora::querybuilder
