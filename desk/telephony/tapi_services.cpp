/*
 * Looks callers up in the phone-number index and turns a chosen candidate into the persons of a
 * call. A lookup normalises the number, runs one or more queries that append to the shared
 * candidate list, captions the new rows and then reports the change. The list exists only between
 * Start and Stop; queries outside that time still count rows but store none. UseOutPut and
 * ClearOutput together decide whether each query replaces the list or adds to it.
 */
#include "desk/telephony/tapi_services.h"

#include "core/log/velmconsole.h"
#include "core/services/velm_services.h"
#include "desk/telephony/call_persons.h"
#include "desk/telephony/caller_digits.h"
#include "desk/telephony/caller_search.h"
#include "desk/telephony/candidate_caption.h"
#include "desk/telephony/phone_index_query.h"
#include "desk/telephony/telephony_addon.h"

#include <exception>

namespace velmora::desk {

TTapiServices::TTapiServices(Context context) : context_(std::move(context)) {}

bool TTapiServices::GetIsEnabled() const { return core::ctiOptionOn(); }

void TTapiServices::Start() {
  StdSysService::Start();
  persons_ = std::make_unique<TPersonsResult>();
  DurchlaufZ = 0;
  LastRecCount = 0;
}

// Pointers handed out by OutPutPersons() become invalid here.
void TTapiServices::Stop() {
  persons_.reset();
  StdSysService::Stop();
}

// More rows and more queries lower the weight, but from two rows and two queries on, the queries
// count half. One row after one query gives 100, one row after five gives 20, and three rows after
// four give 100 / (3 * 2) = 16.
int TTapiServices::TrefferW() const {
  const int r = LastRecCount;
  const int d = DurchlaufZ;
  // Guards the divisions below when there were no rows or no queries.
  if (r * d <= 0) return 0;
  if (r < 2 || d < 2) return 100 / (r * d);
  return 100 / (r * (d / 2));
}

QString TTapiServices::CutNumber(const QString& Number, int Count, int Mode) {
  if (Mode == 0) return Number.mid(qMax(Count, 0));
  if (Mode == 1) return Number.left(qMax(Number.size() - qMax(Count, 0), 0));
  return Number;
}

// Runs one query without captions or notice, which the callers add. An error returns 0, so the
// search goes on as if the part had no match.
int TTapiServices::queryRows(const QString& part, int mode) {
  if (UseOutPut && ClearOutput && persons_) persons_->clear();
  ++DurchlaufZ;
  try {
    db::Transaction* transaction = context_.transaction ? context_.transaction() : nullptr;
    if (!transaction) throw std::runtime_error("no session");
    PhoneMatch match = PhoneMatch::EndsWith;
    // Without the hook the tolerant match applies.
    if (mode != 0)
      match = (!context_.tolerantMatch || context_.tolerantMatch()) ? PhoneMatch::Contains : PhoneMatch::BeginsWith;
    const QList<PhoneIndexRow> rows = findPhoneIndexRows(*transaction, part, match);
    // The query has finished by now, so a failed one adds no candidates.
    if (persons_) {
      for (const PhoneIndexRow& row : rows) {
        TCollectionPerson person;
        person.ObjLinkZ = row.objLinkZ;
        person.Link1Id = row.link1Id;
        person.Link2Id = row.link2Id;
        persons_->append(person);
      }
    }
    LastRecCount = static_cast<int>(rows.size());
    return LastRecCount;
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("time critical error: problems while getting number from TELRES. (db?)"), 2);
    return 0;
  }
}

void TTapiServices::captionFrom(int first) {
  database::Tdb_STOREDPROC* procedures = context_.procedures ? context_.procedures() : nullptr;
  if (!persons_ || !procedures) return;
  for (qsizetype i = first; i < persons_->size(); ++i) fillCandidateCaption(*procedures, (*persons_)[i]);
}

void TTapiServices::notifyChange() {
  if (UseOutPut && OnOutPutChange) OnOutPutChange(this);
}

int TTapiServices::QueryNumber(const QString& Part, int Mode) {
  // Index of the first row this query will add: 0 if the list is about to be cleared, otherwise
  // its present size, so older candidates aren't captioned again.
  const qsizetype before = (UseOutPut && ClearOutput) || !persons_ ? 0 : persons_->size();
  const int rows = queryRows(Part, Mode);
  captionFrom(static_cast<int>(before));
  notifyChange();
  return rows;
}

void TTapiServices::FindCaller(const QString& Number, int Threshold, int Mode) {
  const QString number = callerDigits(Number);
  // A number without digits would match every row with an empty part.
  if (number.isEmpty()) return;
  const qsizetype before = (UseOutPut && ClearOutput) || !persons_ ? 0 : persons_->size();
  // Uses queryRows rather than QueryNumber, so captions and the change notice come once per lookup
  // and not for every shortened part.
  searchCallerParts(number, Threshold, Mode, [this, Mode](const QString& part) { return queryRows(part, Mode); });
  // Captions only for the rows that are left: with ClearOutput the last
  // query's, else everything found in this lookup.
  captionFrom(static_cast<int>(UseOutPut && ClearOutput ? 0 : before));
  notifyChange();
}

// The record changes when an add-on is registered or removed, so fetch it again instead of keeping
// the reference.
TvelmoraCallInfo& TTapiServices::CallInfo() {
  TelephonyAddon* addon = telephonyAddon();
  return addon ? addon->CallInfo() : ownCallInfo_;
}

void TTapiServices::FillCallPersons(int ObjLinkZ, int Link1, int Link2) {
  TvelmoraCallInfo& CallPersons = CallInfo();
  CallPersons.UseNextPerson = false;
  CallPersons.UseFirstPerson = false;
  db::Transaction* transaction = context_.transaction ? context_.transaction() : nullptr;
  if (!transaction) return;
  if (ObjLinkZ == 2 || ObjLinkZ == 4) {
    fillFirstPerson(*transaction, Link1, CallPersons);
  } else if (ObjLinkZ == 3 || ObjLinkZ == 5) {
    // The result is ignored on purpose of the kind: the contact person is read whatever the
    // address type, unlike in PrepareCallForAddress.
    fillFirstPerson(*transaction, Link2, CallPersons);
    try {
      fillNextPerson(*transaction, Link1, CallPersons);
    } catch (const std::exception&) {
      core::ConsoleLog(QStringLiteral("CTI: was not able to fill up person two."), 1);
      CallPersons.UseNextPerson = false;
    }
  }
}

// Follows the same link rule as FillCallPersons: the card moves to the address, even when the
// candidate is a contact person.
bool TTapiServices::LocateCaller(int ObjLinkZ, int Link1, int Link2) {
  if (!context_.locateAddress) return false;
  if (ObjLinkZ == 2 || ObjLinkZ == 4) return context_.locateAddress(Link1);
  if (ObjLinkZ == 3 || ObjLinkZ == 5) return context_.locateAddress(Link2);
  return false;
}

}  // namespace velmora::desk
