#pragma once

#include "database/tenantcreate/sql_script_runner.h"

#include <QString>
#include <QStringList>

#include <functional>

// Jobs that repair or extend the tenant on request, on the session's
// connection: running a file of SQL statements, rebuilding the phone-number
// index (OBJLINKZ kinds 2 to 5) and marking the contact persons of private
// addresses as the persons that stand for the address ("REF"). The rebuild
// and the marking show their progress in the progress window. Every
// statement commits at once, so rows written before an error stay.
namespace velmora::database {

// Runs the lines as one SQL script on the session; each failing statement
// goes to OnError when given. True when every statement succeeded.
bool RunUpdateScript(const QStringList& Lines, const TErrorEvent& OnError = {});

// Deletes the index and writes it again from ADRESSE and AP. Errors end the
// job with the reorganisation message on the system console.
void RebuildObjLinkzIndex();

// One table's part of the rebuild: for every row with a number in
// FirstColumn or SecondColumn, the entry of FirstKind and of SecondKind for
// IdColumn (LINK2_ID from LinkColumn, -1 when empty). Contact persons
// marked "REF" get no entries. Errors propagate.
void FillObjLinkzFromTable(const QString& Table, const QString& FirstColumn, const QString& SecondColumn, int FirstKind,
                           int SecondKind, const QString& LinkColumn, const QString& IdColumn);

// Marks every contact person of a private address (TYP 1 or 2) with
// APFIRMA "REF". Errors end the job with the connection message.
void MarkSelfReferenceAps();

// How the jobs show an error on the system console; core::ConsoleError
// unless replaced (tests record the text instead of showing the window).
void setMaintenanceConsoleError(std::function<void(const QString&)> show);

}  // namespace velmora::database
