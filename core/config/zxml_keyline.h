#pragma once

#include <QString>

#include <optional>

// Key lines of the tagged configuration format: key + " := '" + value + "';".
//
// The key of a line is the text before its first ":" with all blanks removed.
// The value is a quoted text that starts at the line's first single quote.
// So that every value survives a write and a read, a value is written the way
// Pascal writes a string literal: a quote inside it is doubled ('it''s'), and
// a control character or a character the file's code page 1252 lacks stands
// outside the quotes as "#" + its decimal code ('Zeile 1'#13#10'Zeile 2').
// A value without such characters is written exactly as "'" + value + "'",
// so files written before read as they always did.
namespace velmora::core {

// The key of a line; nothing when the line has no ":".
std::optional<QString> zxmlLineKey(const QString& line);

// The value of a key line; empty when the line has no quote. A value whose
// closing quote is missing runs to the end of the line.
QString zxmlLineValue(const QString& line);

// The quoted form of a value, quotes included.
QString zxmlQuoteValue(const QString& value);

// The line that holds a key and its value.
QString zxmlKeyLine(const QString& key, const QString& value);

}  // namespace velmora::core
