#pragma once

#include <QString>

#include <exception>

// What the script objects share: the error of a member whose subsystem is
// not there yet, the report of a caught error, and the datasets and table
// names behind the table ids.
namespace velmora::dataset {
class Dataset;
}

namespace velmora::scripting {

struct DesktopScriptContext;

// Table ids (TTableId).
enum TTableId { tidOrders = 0, tidPartner = 1, tidSQLPartner = 2, tidEmployee = 3, tidContact = 4 };

// Raises the script error "<member>: <what> ist noch nicht verfügbar."
[[noreturn]] void notAvailable(const QString& member, const QString& what);

// The error of a script-called routine that the routine swallows: logged
// with the routine's name (a box while script debugging is on).
void reportScriptError(const std::exception& e, const QString& routine);

// "ORDERS" for 0, "AP" for 1, empty otherwise.
QString tableNameOf(int tableId);

// The dataset of a table id; raises a script error for an id outside 0 to
// 4 and when the data module (or, for 3, the session) is missing.
dataset::Dataset& datasetOf(const DesktopScriptContext& context, int tableId);

}  // namespace velmora::scripting
