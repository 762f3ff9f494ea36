/*
 * Moves the current row of data.SQL_AP to another address. moveContactPerson does the work without
 * a box: it checks the current person, calls the picker, checks the hit, posts the changed row and
 * then updates the phone index. It reports the outcome as a result value, which
 * MoveContactPersonToAddress turns into a message and a bool. The checks run before the dataset
 * enters edit mode, so a refused move leaves the row untouched.
 */
#include "desk/toolsmenu/contact_person_move.h"

#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/phone_index.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "desk/quicksearch/quick_search.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"

namespace velmora::desk {

namespace {

QString textOf(const dataset::Dataset& set, const char* name) {
  return set.fieldByName(QLatin1String(name)).asString();
}

// Reads TYP of the address. A missing row and a null both give 0, the one value with which the
// caller lets a person move.
int addressType(database::TSYSTEMDATA& session, int adressId) {
  db::Statement select(*session.IBOTransaction(), QStringLiteral("select TYP from ADRESSE where ADRESS_ID = :ID"));
  select.setParam(QStringLiteral("ID"), adressId);
  db::Cursor row = select.openCursor();
  return row.fetch() && !row.isNull(0) ? row.value(0).toInt() : 0;
}

bool priorityTaken(database::TSYSTEMDATA& session, int adressId, const QString& prior) {
  db::Statement select(*session.IBOTransaction(),
                       QStringLiteral("select count(*) from AP where ADRESS_ID = :ID and PRIOR = :PRIOR"));
  select.setParam(QStringLiteral("ID"), adressId);
  select.setParam(QStringLiteral("PRIOR"), prior);
  db::Cursor row = select.openCursor();
  return row.fetch() && row.value(0).toInt() > 0;
}

// Two forms of conflict count: the ConcurrentChange type and a database error that reports itself
// as one. An exception that is no DatabaseError is never a conflict.
bool isConflict(const std::exception& e) {
  const auto* database = dynamic_cast<const db::DatabaseError*>(&e);
  return database && (dynamic_cast<const db::ConcurrentChange*>(&e) || database->isConcurrencyConflict());
}

}  // namespace

ContactPersonMoveResult moveContactPerson(database::TDATA& data, database::TSYSTEMDATA& session,
                                          const AddressPicker& pick) {
  dataset::Dataset& persons = *data.SQL_AP;
  if (!persons.Active() || persons.IsEmpty()) return {ContactPersonMove::NoContactPerson, QString()};
  const int from = persons.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
  // The mark is compared first, trimmed and ignoring case; only without it does the address type
  // cost a query.
  if (textOf(persons, "APFIRMA").trimmed().compare(QLatin1String(database::selfReferenceMark), Qt::CaseInsensitive) ==
          0 ||
      addressType(session, from) != 0)
    return {ContactPersonMove::OwnPerson, QString()};

  // An empty picker counts as a cancelled search. The picker runs only after the person was found
  // movable, so nobody searches a target for one that must stay.
  const std::unique_ptr<TQuickSearchResult> hit = pick ? pick() : nullptr;
  if (!hit) return {ContactPersonMove::Cancelled, QString()};
  if (hit->ApId >= 0) return {ContactPersonMove::PersonHit, QString()};
  if (hit->AdressId <= 0 || hit->AdressId == from) return {ContactPersonMove::SameAddress, QString()};

  try {
    const QString prior = textOf(persons, "PRIOR").trimmed();
    // Looked up at the target before the row arrives there. A "1" that meets a "1" at the target
    // becomes "N"; a "3" is kept without a query.
    const bool priorityClash =
        (prior == QLatin1String("1") || prior == QLatin1String("2")) && priorityTaken(session, hit->AdressId, prior);
    persons.Edit();
    persons.fieldByName(QStringLiteral("ADRESS_ID")).setValue(hit->AdressId);
    if (priorityClash) persons.fieldByName(QStringLiteral("PRIOR")).setValue(QStringLiteral("N"));
    persons.Post();
    session.AfterWrite();
  } catch (const std::exception& e) {
    // A failure in Edit or Post can leave the row in edit state; Cancel then drops the changed
    // address and priority.
    if (persons.State() != dataset::DatasetState::dsBrowse) persons.Cancel();
    if (isConflict(e)) return {ContactPersonMove::Conflict, QString()};
    core::ConsoleLogException(e, QStringLiteral("MoveContactPersonToAddress"));
    return {ContactPersonMove::Failed, QString::fromUtf8(e.what())};
  }

  // The row is already posted, so an exception here is only logged and the result remains Moved.
  if (session.ownerSubSystem().InternalOptions().UseCTI) {
    try {
      database::writeContactPersonPhoneIndex(
          session.IBODatabase, persons.fieldByName(QStringLiteral("AP_ID")).value().toInt(), hit->AdressId,
          textOf(persons, "APFIRMA"), textOf(persons, "DURCHWAHL"), textOf(persons, "APHANDY"));
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("MoveContactPersonToAddress"));
    }
  }
  return {ContactPersonMove::Moved, QString()};
}

bool MoveContactPersonToAddress(database::TDATA& data, database::TSYSTEMDATA& session, QWidget* parent) {
  const ContactPersonMoveResult moved =
      moveContactPerson(data, session, [parent] { return QuickSearchAddress(QString(), parent); });
  const auto tell = [](const char* message, const QString& detail = QString()) {
    ui::messageDlg(ui::translate(message) + (detail.isEmpty() ? QString() : u'\n' + detail), ui::MessageKind::Warning,
                   ui::Button::Ok);
  };
  // Three outcomes return false without a message: cancelled, no current person and the same
  // address.
  switch (moved.result) {
    case ContactPersonMove::Moved: return true;
    case ContactPersonMove::Cancelled:
    case ContactPersonMove::NoContactPerson:
    case ContactPersonMove::SameAddress: return false;
    case ContactPersonMove::OwnPerson:
      tell("Dieser Ansprechpartner gehört zur Privatperson selbst und kann nicht verschoben werden.");
      return false;
    case ContactPersonMove::PersonHit:
      tell("Ein Ansprechpartner kann nur einer Adresse hinterlegt werden.");
      return false;
    case ContactPersonMove::Conflict: database::answerConcurrentChange(); return false;
    case ContactPersonMove::Failed:
      tell("Der Ansprechpartner konnte nicht verschoben werden. Es wurde nichts geändert.", moved.error);
      return false;
  }
  return false;
}

// Works on the global data module and session, and does nothing while either is absent.
bool MoveContactPersonToAddress() {
  database::TDATA* data = database::DATA();
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (data == nullptr || session == nullptr) return false;
  return MoveContactPersonToAddress(*data, *session);
}

}  // namespace velmora::desk
