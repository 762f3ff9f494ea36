#pragma once

#include <QString>
#include <optional>

// Table, column and other names that come from data (script arguments,
// data-field names) and must go into SQL text. A name is accepted only in
// one of Firebird's two identifier forms and is then used as it stands:
//   regular: a letter, then letters, digits, "_" or "$" (ASCII); the server
//            compares it in upper case;
//   quoted:  in double quotes, a double quote inside doubled, not empty.
// Anything else (blanks, operators, comments, a second name) is refused, so
// no argument can change what a statement does.
namespace velmora::database {

// The identifier as it may be written into SQL, or nothing when the text is
// no identifier.
std::optional<QString> sqlIdentifier(const QString& name);

}  // namespace velmora::database
