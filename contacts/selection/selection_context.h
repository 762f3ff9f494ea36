#pragma once

#include <QString>

#include <functional>

// Where the selection services find the tenant database and the System
// folder. The program hands them the session's connection (the logged-in
// user's own login, never the database administrator's); tests hand them a
// connection to a test tenant and a folder of their own.
namespace velmora::db {
class Connection;
}

namespace velmora::contacts {

struct SelectionContext {
  // The tenant connection, connected; null while there is none.
  std::function<db::Connection*()> connection;
  // The System folder with a trailing separator: the model files,
  // "xchange.zxml" and "xchange.tmp" lie there.
  std::function<QString()> systemFolder;
};

// The session's connection and the script manager's System folder (the
// program folder + "System/" before the script manager exists).
SelectionContext sessionSelectionContext();

// The System folder of the context, with a trailing separator; throws
// std::runtime_error when the context has none.
QString systemFolderOf(const SelectionContext& context);

// The connection of the context; throws std::runtime_error
// ("Keine Datenbankverbindung") when there is none or it is not connected.
db::Connection& connectionOf(const SelectionContext& context);

}  // namespace velmora::contacts
