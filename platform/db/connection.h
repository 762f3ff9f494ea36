#pragma once

#include <QString>

#include <functional>
#include <memory>

// A connection to one Firebird database ("attachment").
//
// The connect string is a local file path, opened by the embedded engine (see
// embedded_engine.h), or "host:path" / "host/port:path" for a Firebird server
// over TCP; Firebird's client reads these forms itself.
//
// Everything made on a connection (transactions, statements, cursors, event
// listeners) is tracked by it: disconnect() closes cursors and statements,
// rolls back open transactions (auto-commit ones are committed; their work is
// committed already) and cancels event registrations, then detaches. A child
// used after that raises DatabaseError; it never touches freed memory.
//
// Threads: an attachment is not for concurrent use. A connection belongs to
// the thread that connected it (or that acquired it from the pool); using it,
// or anything made on it, from another thread raises DatabaseError. Closing
// and destroying are allowed from any thread once the owner stopped using it.
namespace velmora::db {

namespace detail {
struct ConnectionCore;
}

struct ConnectionParams {
  QString database;  // connect string
  QString user = QStringLiteral("SYSDBA");
  QString password;
  QString charset = QStringLiteral("ISO8859_1");  // the setting StdLangDriver
  QString role;                                   // optional
  int dialect = 3;

  friend bool operator==(const ConnectionParams&, const ConnectionParams&) = default;
};

class Connection {
 public:
  using Hook = std::function<void(Connection&)>;

  Connection();
  explicit Connection(ConnectionParams params);
  ~Connection();  // disconnects
  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Parameters take effect at the next connect().
  void setParams(const ConnectionParams& params);
  const ConnectionParams& params() const;

  // No-op when connected; raises DatabaseError on failure. A local file is
  // refused while the shared lock folder of the embedded engines cannot be
  // used (embedded_engine.h).
  void connect();
  void disconnect();  // never raises; see the class comment
  bool connected() const;

  // Run after every successful connect() / before every disconnect(), in the
  // order added. An exception of an after-connect hook disconnects again and
  // propagates; one of a before-disconnect hook is swallowed.
  void addAfterConnectHook(Hook hook);
  void addBeforeDisconnectHook(Hook hook);
  void clearHooks();

  // True when text goes as UTF-8 (charset UTF8 or UNICODE_FSS); otherwise
  // text is exchanged as cp1252 bytes.
  bool usesUtf8() const;

  // Closes every child (as disconnect() does) but stays connected; kept
  // prepared statements (see statement.h) stay. Used by the pool before a
  // connection is handed to the next user.
  void closeChildren();

  // Creates a new database file (or, with "host:path", on a server) and
  // detaches again; a local file needs the lock folder as connect() does.
  // pageSize: 4096, 8192, 16384 ...; SQL dialect 3.
  static void createDatabase(const QString& connectString, const QString& user, const QString& password, int pageSize,
                             const QString& defaultCharset = QStringLiteral("ISO8859_1"));
  // Creates the database `params` name as createDatabase() does (its
  // character set as the default) and returns the connection attached to
  // it, so that a caller whose later steps fail can drop what it made.
  static Connection create(const ConnectionParams& params, int pageSize);
  // Deletes the connected database; the connection is closed afterwards.
  // Meant for tests and the tenant creation's clean-up.
  void dropDatabase();

  // For the layer's own classes.
  const std::shared_ptr<detail::ConnectionCore>& core() const { return core_; }

 private:
  void runBeforeDisconnectHooks() noexcept;

  std::shared_ptr<detail::ConnectionCore> core_;
};

}  // namespace velmora::db
