#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Translates ":NAME" parameters to the "?" positions Firebird understands.
// Pure: SQL text in, translated text and the name of each position out.
namespace velmora::db::detail {

struct TranslatedSql {
  QString sql;            // with "?" in place of every ":NAME"
  QStringList positions;  // per "?" in order: the upper-case name, or empty for a plain "?"
};

// Leaves string literals ('...', with '' inside), quoted identifiers ("..."),
// comments (-- to the end of the line, /* ... */) and PSQL bodies (see
// isPsqlDefinition) untouched. A colon not followed by a letter or "_" stays.
TranslatedSql translateNamedParams(const QString& sql);

// True for statements whose ":name" are PSQL variables: CREATE, ALTER,
// RECREATE, CREATE OR ALTER of PROCEDURE, TRIGGER, FUNCTION or PACKAGE
// (also PACKAGE BODY), and EXECUTE BLOCK.
bool isPsqlDefinition(const QString& sql);

}  // namespace velmora::db::detail
