#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

// The one exception type of the database layer. It keeps what Firebird said
// about a failure: the ISC error code of the first error (gdscode), every ISC
// code of the status vector, the SQLCODE, the SQLSTATE and the full status
// text. Errors raised by this layer itself (a closed handle, an unknown
// parameter, a value that cannot be converted) carry gdscode 0.
namespace velmora::db {

// ISC error codes the callers ask about.
namespace isc {
inline constexpr std::intptr_t badDbFormat = 335544323;
inline constexpr std::intptr_t convertError = 335544334;
inline constexpr std::intptr_t deadlock = 335544336;
inline constexpr std::intptr_t ioError = 335544344;
inline constexpr std::intptr_t lockConflict = 335544345;
inline constexpr std::intptr_t noDup = 335544349;
inline constexpr std::intptr_t noPriv = 335544352;
inline constexpr std::intptr_t unavailable = 335544375;
inline constexpr std::intptr_t updateConflict = 335544451;
inline constexpr std::intptr_t foreignKey = 335544466;
inline constexpr std::intptr_t login = 335544472;
inline constexpr std::intptr_t lockTimeout = 335544510;
inline constexpr std::intptr_t shutdown = 335544528;
inline constexpr std::intptr_t connLost = 335544648;
inline constexpr std::intptr_t uniqueKeyViolation = 335544665;
inline constexpr std::intptr_t networkError = 335544721;
inline constexpr std::intptr_t netReadError = 335544726;
inline constexpr std::intptr_t netWriteError = 335544727;
inline constexpr std::intptr_t lostDbConnection = 335544741;
inline constexpr std::intptr_t attShutdown = 335544856;
inline constexpr std::intptr_t concurrentTransaction = 335544878;
}  // namespace isc

class DatabaseError : public std::runtime_error {
 public:
  // An error of this layer itself (gdscode 0).
  explicit DatabaseError(const QString& message);
  // An error reported by Firebird. `codes` are the ISC codes of the status
  // vector in order (the first is the gdscode); `message` is the formatted
  // status text.
  DatabaseError(const QString& message, std::vector<std::intptr_t> codes, int sqlCode, QString sqlState);

  QString message() const { return QString::fromUtf8(what()); }
  std::intptr_t gdscode() const { return codes_.empty() ? 0 : codes_.front(); }
  const std::vector<std::intptr_t>& codes() const { return codes_; }
  bool hasCode(std::intptr_t code) const;
  int sqlCode() const { return sqlCode_; }
  const QString& sqlState() const { return sqlState_; }

  // Another transaction changed or deleted the row first (isc_update_conflict,
  // also when it comes as the secondary code of isc_deadlock or
  // isc_lock_conflict).
  bool isUpdateConflict() const;
  // A no-wait or timed-out lock request met another transaction's lock
  // (isc_lock_conflict, isc_lock_timeout).
  bool isLockConflict() const;
  // Either of the two: the row is busy or was changed by someone else.
  bool isConcurrencyConflict() const { return isUpdateConflict() || isLockConflict(); }
  // The connection to the database is gone (network errors, lost connection,
  // connection or database shut down).
  bool isLostConnection() const;
  // A unique or primary key would be duplicated.
  bool isUniqueViolation() const;
  // A foreign key reference is missing or still in use.
  bool isForeignKeyViolation() const;

 private:
  std::vector<std::intptr_t> codes_;
  int sqlCode_ = 0;
  QString sqlState_;
};

// A row could not be written because another user changed it: zero rows
// affected by a write that expected one, an update conflict or a lock
// conflict. Raised by the dataset layer and by executeGuardedWrite(), so that
// callers catch one thing and answer with the shared message and a refresh.
// When a Firebird error was the cause, its codes are kept.
class ConcurrentChange : public DatabaseError {
 public:
  ConcurrentChange();  // zero rows affected
  explicit ConcurrentChange(const DatabaseError& cause);
};

}  // namespace velmora::db
