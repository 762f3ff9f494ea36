#pragma once

#include <QString>

// The program's one answer to a post or statement that failed because
// another user changed the row first (db::ConcurrentChange): a warning with
// the shared text, then the session reads its data again from the server.
namespace velmora::database {

// "Ein anderer Benutzer hat soeben den aktuellen Datensatz geändert. ..."
QString concurrentChangeMessage();

// Shows the warning (one OK button) and runs TSYSTEMDATA::RefreshDatabases
// when the session exists.
void answerConcurrentChange();

}  // namespace velmora::database
