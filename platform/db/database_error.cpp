#include "platform/db/database_error.h"

#include <algorithm>

namespace velmora::db {

DatabaseError::DatabaseError(const QString& message) : std::runtime_error(message.toStdString()) {}

DatabaseError::DatabaseError(const QString& message, std::vector<std::intptr_t> codes, int sqlCode, QString sqlState)
    : std::runtime_error(message.toStdString()),
      codes_(std::move(codes)),
      sqlCode_(sqlCode),
      sqlState_(std::move(sqlState)) {}

bool DatabaseError::hasCode(std::intptr_t code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool DatabaseError::isUpdateConflict() const {
  const auto first = gdscode();
  if (first == isc::updateConflict) return true;
  return (first == isc::deadlock || first == isc::lockConflict) && hasCode(isc::updateConflict);
}

bool DatabaseError::isLockConflict() const { return gdscode() == isc::lockConflict || gdscode() == isc::lockTimeout; }

bool DatabaseError::isLostConnection() const {
  switch (gdscode()) {
    case isc::networkError:
    case isc::netReadError:
    case isc::netWriteError:
    case isc::lostDbConnection:
    case isc::connLost:
    case isc::attShutdown:
    case isc::shutdown: return true;
    default: return false;
  }
}

bool DatabaseError::isUniqueViolation() const {
  return gdscode() == isc::uniqueKeyViolation || gdscode() == isc::noDup;
}

bool DatabaseError::isForeignKeyViolation() const { return gdscode() == isc::foreignKey; }

ConcurrentChange::ConcurrentChange()
    : DatabaseError(QStringLiteral("Der Datensatz wurde inzwischen von einem anderen Benutzer geändert oder "
                                   "gelöscht.")) {}

ConcurrentChange::ConcurrentChange(const DatabaseError& cause)
    : DatabaseError(QStringLiteral("Der Datensatz wird gerade von einem anderen Benutzer geändert: ") + cause.message(),
                    cause.codes(), cause.sqlCode(), cause.sqlState()) {}

}  // namespace velmora::db
