#pragma once

#include <QChar>
#include <QString>

namespace velmora::database {
class TDATA;
}

// The priorities of an address's contact persons: at most one has PRIOR
// "1", at most one "2", all others "N".
namespace velmora::desk {

// The priority of a new contact person of an address that has `existing`
// ones: "1" for the first, "2" for the second, "N" after that.
QChar priorityOfNewContactPerson(int existing);

// The rule after person `apId` of address `adressId` was saved with
// `prior`: a second "1" pushes the other "1" down to "2" (and a "2" that was
// there to "N"); a second "2" pushes the other "2" down to "N". The saved
// person keeps its priority. False when a write failed (logged).
bool applyPriorityRule(database::TDATA& data, QChar prior, int apId, int adressId);

enum class PrioritySetResult { Set, NotFound, ConcurrentChange };

// SetContactPersonPriority on the current row of TDATA.SQL_AP: PRIOR of that
// person := prior ('1', '2' or 'N') through TDATA.AP, then the rule, then
// SQL_AP read again. A post that fails because another user changed the
// person shows the warning and leaves every contact person as it was.
PrioritySetResult SetContactPersonPriority(database::TDATA& data, QChar prior);
// The same over the running program's data module; nothing without one.
void SetContactPersonPriority(QChar prior);

}  // namespace velmora::desk
