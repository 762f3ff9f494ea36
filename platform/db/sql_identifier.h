#pragma once

#include <QString>

#include <optional>

// Table, column and other names that have to go into SQL text, which no
// query parameter can carry.
//
// Names the program took from the database's own metadata or from its
// settings are always quoted (quoteIdentifier), so a name can never change
// what a statement does.
//
// Names that come from data (script arguments, data-field names) are
// accepted only in one of Firebird's two identifier forms and are then used
// as they stand (sqlIdentifier):
//   regular: a letter, then letters, digits, "_" or "$" (ASCII); the server
//            compares it in upper case;
//   quoted:  in double quotes, a double quote inside doubled, not empty.
// Anything else (blanks, operators, comments, a second name) is refused.
namespace velmora::db {

// "NAME" with embedded quotes doubled.
QString quoteIdentifier(const QString& name);

// The name as the database stores it: an unquoted name in upper case, a
// name written in double quotes without its quotes and with its case.
QString normalizeIdentifier(const QString& name);

// The identifier as it may be written into SQL, or nothing when the text is
// no identifier.
std::optional<QString> sqlIdentifier(const QString& name);

}  // namespace velmora::db
