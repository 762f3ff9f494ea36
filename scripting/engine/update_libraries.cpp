#include "scripting/engine/update_libraries.h"

#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "database/schemafuncs/address_list_conversion.h"
#include "database/schemafuncs/schema_functions.h"
#include "platform/os/folders.h"
#include "platform/script/script_error.h"
#include "scripting/engine/update_assistant.h"

#include <QStringList>

namespace velmora::scripting {

namespace {

using script::Args;
using script::CallContext;
using script::Value;

// ExecSQLScr takes an array of lines; a text is taken as its lines (a
// string list's Text).
QStringList statementLines(const Value& lines) {
  if (!lines.isArray()) return lines.toString().split(QLatin1Char('\n'));
  QStringList result;
  for (const Value& line : lines.rawArray().items) result.append(line.toString());
  return result;
}

template <typename Fn>
void addText1(script::Library& lib, const char* name, Fn fn) {
  lib.addFunction(QString::fromLatin1(name), 1, 1,
                  [fn](CallContext&, QObject*, Args a) { return Value(fn(script::argString(a, 0))); });
}

std::shared_ptr<script::Library> schemaLibrary() {
  auto lib = std::make_shared<script::Library>(QStringLiteral("vMCR_updatescript"));
  addText1(*lib, "GetStoredProc", database::GetStoredProc);
  addText1(*lib, "GetTrigger", database::GetTrigger);
  addText1(*lib, "GetTriggerActive", database::GetTriggerActive);
  addText1(*lib, "GetTable", database::GetTable);
  addText1(*lib, "GetIndex", database::GetIndex);
  lib->addFunction(QStringLiteral("GetStoredProcParam"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(database::GetStoredProcParam(script::argString(a, 0), script::argString(a, 1)));
  });
  lib->addFunction(QStringLiteral("GetField"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(database::GetField(script::argString(a, 0), script::argString(a, 1)));
  });
  lib->addFunction(QStringLiteral("ExecSQLScr"), 1, 1,
                   [](CallContext&, QObject*, Args a) { return Value(database::ExecSQLScr(statementLines(a[0]))); });
  lib->addFunction(QStringLiteral("GetVersionInfo"), 0, 0,
                   [](CallContext&, QObject*, Args) { return Value(database::GetVersionInfo()); });
  lib->addFunction(QStringLiteral("SetVersionInfo"), 1, 1, [](CallContext&, QObject*, Args a) {
    database::SetVersionInfo(script::argString(a, 0));
    return Value();
  });
  lib->addFunction(QStringLiteral("CopyFieldValue"), 4, 4, [](CallContext&, QObject*, Args a) {
    return Value(database::CopyFieldValue(script::argString(a, 0), script::argString(a, 1), script::argString(a, 2),
                                          script::argString(a, 3)));
  });
  lib->addFunction(QStringLiteral("ConvertAdresslists"), 0, 0,
                   [](CallContext&, QObject*, Args) { return Value(database::ConvertAdresslists()); });
  // Where the update script finds the SQL files shipped beside it.
  lib->addProperty(QStringLiteral("SystemFolder"), [](CallContext&, QObject*, Args) {
    const core::TvelmScripts* scripts = core::GetScriptsService();
    return Value(scripts != nullptr ? scripts->SystemFolder
                                    : os::programFolderWithSeparator() + QStringLiteral("System/"));
  });
  return lib;
}

std::shared_ptr<script::Library> welcomeLibrary() {
  auto lib = std::make_shared<script::Library>(QStringLiteral("vMCR_us_assistWelcome"));
  lib->addFunction(QStringLiteral("ShowAssistUpdateWelcome"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(ShowAssistUpdateWelcome(script::argString(a, 0), script::argString(a, 1)));
  });
  return lib;
}

std::shared_ptr<script::Library> progressLibrary() {
  auto lib = std::make_shared<script::Library>(QStringLiteral("vMCR_us_assistDoUpdate"));
  lib->addFunction(QStringLiteral("ShowAssistUpdateDoing_Create"), 0, 0, [](CallContext&, QObject*, Args) {
    ShowAssistUpdateDoing_Create();
    return Value();
  });
  lib->addFunction(QStringLiteral("ShowAssistUpdateDoing_Update"), 2, 2, [](CallContext&, QObject*, Args a) {
    ShowAssistUpdateDoing_Update(int(script::argInt(a, 0)), int(script::argInt(a, 1)));
    return Value();
  });
  lib->addFunction(QStringLiteral("ShowAssistUpdateDoing_Free"), 0, 0, [](CallContext&, QObject*, Args) {
    ShowAssistUpdateDoing_Free();
    return Value();
  });
  return lib;
}

}  // namespace

const std::vector<std::shared_ptr<const script::Library>>& updateScriptLibraries() {
  static const std::vector<std::shared_ptr<const script::Library>> libraries{schemaLibrary(), welcomeLibrary(),
                                                                             progressLibrary()};
  return libraries;
}

}  // namespace velmora::scripting
