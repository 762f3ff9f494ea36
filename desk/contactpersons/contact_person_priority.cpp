/*
 * Sets a contact person's priority and moves the other persons of the address so that 1 and 2 are
 * each held once. The person is posted first and the rule runs afterwards, because it counts
 * stored rows.
 */
#include "desk/contactpersons/contact_person_priority.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

namespace velmora::desk {

QChar priorityOfNewContactPerson(int existing) {
  if (existing <= 0) return u'1';
  if (existing == 1) return u'2';
  return u'N';
}

bool applyPriorityRule(database::TDATA& data, QChar prior, int apId, int adressId) {
  bool ok = true;
  // A count of two means the saved person plus an earlier holder.
  if (prior == u'1' && data.CountApByPrior(adressId, u'1') >= 2) {
    // The old 2 must go first: with A=1, B=2 and C saved as 1, B becomes N, then A becomes 2. The
    // other way round A would be pushed on to N as well.
    if (data.CountApByPrior(adressId, u'2') > 0) ok = data.ResetApPrior(adressId, apId, u'2', u'N') && ok;
    ok = data.ResetApPrior(adressId, apId, u'1', u'2') && ok;
  } else if (prior == u'2' && data.CountApByPrior(adressId, u'2') >= 2) {
    ok = data.ResetApPrior(adressId, apId, u'2', u'N') && ok;
  }
  if (!ok) core::ConsoleLog(QStringLiteral("Die Prioritäten der Ansprechpartner konnten nicht angepasst werden."), 1);
  return ok;
}

PrioritySetResult SetContactPersonPriority(database::TDATA& data, QChar prior) {
  ui::WaitCursor wait;
  dataset::Dataset& list = *data.SQL_AP;
  auto reopenList = [&] {
    list.Close();
    list.Open();
  };
  if (!list.Active() || list.IsEmpty()) return PrioritySetResult::NotFound;
  const int apId = list.fieldByName(QStringLiteral("AP_ID")).value().toInt();
  // Loads the listed person into AP for the edit; if it is not found, the list is read again.
  if (!data.DoSQL_AP(-1, apId)) {
    reopenList();
    return PrioritySetResult::NotFound;
  }
  dataset::Dataset& ap = *data.AP;
  const int adressId = ap.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
  try {
    ap.Edit();
    ap.fieldByName(QStringLiteral("PRIOR")).setValue(QString(prior));
    ap.Post();
  } catch (const std::exception& e) {
    // A failed post can leave AP in an editing state, which must end before the next use.
    if (ap.State() != dataset::DatasetState::dsBrowse) ap.Cancel();
    core::ConsoleLogException(e, QStringLiteral("SetContactPersonPriority"));
    ui::messageDlg(ui::translate("Die Priorität kann nicht gesetzt werden, da soeben ein anderer Benutzer den "
                                 "Ansprechpartner geändert hat. Aktualisieren Sie die Datenbank und führen Sie den "
                                 "Vorgang erneut aus."),
                   ui::MessageKind::Warning, ui::Button::Ok);
    return PrioritySetResult::ConcurrentChange;
  }
  // The result is not passed on: the person's own priority is stored by now, and a failure has
  // been logged.
  applyPriorityRule(data, prior, apId, adressId);
  reopenList();
  return PrioritySetResult::Set;
}

void SetContactPersonPriority(QChar prior) {
  if (database::TDATA* data = database::DATA()) SetContactPersonPriority(*data, prior);
}

}  // namespace velmora::desk
