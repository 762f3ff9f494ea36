/*
 * Answers where the tenant database and the System folder are. The context holds functions rather
 * than values, so systemFolderOf and connectionOf ask anew on each call and notice a session or
 * script manager that came after the context was made. Both turn a missing answer into
 * std::runtime_error, so their callers need no null checks.
 */
#include "contacts/selection/selection_context.h"

#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/session/system_data.h"
#include "platform/db/connection.h"
#include "platform/os/folders.h"

#include <stdexcept>

namespace velmora::contacts {

SelectionContext sessionSelectionContext() {
  SelectionContext context;
  context.connection = []() -> db::Connection* {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    return session ? &session->IBODatabase : nullptr;
  };
  context.systemFolder = []() -> QString {
    // An empty SystemFolder counts like a missing script manager: both fall through to the program
    // folder.
    if (const core::TvelmScripts* scripts = core::GetScriptsService(); scripts && !scripts->SystemFolder.isEmpty())
      return scripts->SystemFolder;
    return os::programFolderWithSeparator() + QStringLiteral("System/");
  };
  return context;
}

QString systemFolderOf(const SelectionContext& context) {
  QString folder = context.systemFolder ? context.systemFolder() : QString();
  if (folder.isEmpty()) throw std::runtime_error("Der System-Ordner ist nicht bekannt.");
  // Callers append bare file names, so "/srv/System" must become "/srv/System/".
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}

db::Connection& connectionOf(const SelectionContext& context) {
  db::Connection* connection = context.connection ? context.connection() : nullptr;
  if (connection == nullptr || !connection->connected()) throw std::runtime_error("Keine Datenbankverbindung");
  return *connection;
}

}  // namespace velmora::contacts
