#include "scripting/objects/object_support.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "platform/script/script_error.h"
#include "scripting/objects/desktop_script_context.h"

namespace velmora::scripting {

void notAvailable(const QString& member, const QString& what) {
  throw script::ScriptError(member + QStringLiteral(": ") + what + QStringLiteral(" ist noch nicht verfügbar."));
}

void reportScriptError(const std::exception& e, const QString& routine) { core::ConsoleScriptError(e, routine); }

QString tableNameOf(int tableId) {
  switch (tableId) {
    case tidOrders: return QStringLiteral("ORDERS");
    case tidPartner: return QStringLiteral("AP");
    default: return QString();
  }
}

dataset::Dataset& datasetOf(const DesktopScriptContext& context, int tableId) {
  if (tableId < tidOrders || tableId > tidContact)
    throw script::ScriptError(QStringLiteral("Die Tabellen-Id %1 bezeichnet keine Datenmenge.").arg(tableId));
  if (tableId == tidEmployee) {
    if (context.session == nullptr) notAvailable(QStringLiteral("tidEmployee"), QStringLiteral("Die Sitzung"));
    return *context.session->Mitarbeiter;
  }
  if (context.data == nullptr) notAvailable(QStringLiteral("TTableId"), QStringLiteral("Das zentrale Datenmodul"));
  database::TDATA& d = *context.data;
  dataset::Dataset* const sets[] = {d.ORDERS, d.AP, d.SQL_AP, nullptr, d.KONTAKT};
  return *sets[tableId];
}

}  // namespace velmora::scripting
