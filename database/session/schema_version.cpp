#include "database/session/schema_version.h"

#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"

namespace velmora::database {

std::optional<int> readSchemaVersion(db::Transaction& transaction) {
  try {
    db::Statement statement(transaction, QStringLiteral("select VERSIONINFO from KVRKEY"));
    db::Cursor cursor = statement.openCursor();
    if (!cursor.fetch() || cursor.isNull(0)) return std::nullopt;
    bool ok = false;
    const int version = cursor.value(0).toString().trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return version;
  } catch (const db::DatabaseError&) {
    return std::nullopt;
  }
}

SchemaState classifySchemaVersion(std::optional<int> version) {
  if (!version) return SchemaState::Unreadable;
  if (*version < kCurrentSchemaVersion) return SchemaState::NeedsUpdate;
  if (*version == kCurrentSchemaVersion) return SchemaState::Current;
  return SchemaState::Newer;
}

}  // namespace velmora::database
