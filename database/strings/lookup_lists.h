#pragma once

#include "database/strings/inf_common.h"

#include <QString>

namespace velmora::db {
class Transaction;
}

// Lookup lists of master data: each returns a new list the caller owns,
// whose items carry an InfCommon. A column name given as "NIL" is not read
// and its text stays empty.
namespace velmora::database {

// A user's display name: NAME (the first name), a blank, VORNAME (the last
// name).
QString MitarbeiterInfo(const QString& name, const QString& vorname);

// One item per WORKER row in key order: text and Text := MitarbeiterInfo,
// Id := MITARBEITER_ID, Text3 := LEV. The password column is never read.
InfList GetWorkerList(db::Transaction& transaction);

// Runs SelectSQL followed by Where (program text, never user input; values
// belong in parameters of the caller's own statements) and adds one item per
// row: Id := IdField, Text := Field1, Text2 := Field2, Text3 := Field3; the
// item text is Text, or Text + " " + Text2 with Mode 2. Any error ends the
// walk; the rows read so far are kept.
InfList GetSQLInfList(db::Transaction& transaction, const QString& SelectSQL, const QString& Where,
                      const QString& IdField, const QString& Field1, const QString& Field2, const QString& Field3,
                      int Mode);

}  // namespace velmora::database
