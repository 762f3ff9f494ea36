/*
 * Reads the appointments that others entered for the user and offers them as menu actions. Unlike
 * the list, the query runs directly on the main connection and in the calling thread, so the
 * caller waits for it. GetAssignedAppointments() supplies the rows, FillAppointmentMenu() makes an
 * action of each, and reminderCaption() writes its text.
 */
#include "contacts/appointments/engaging_managing.h"
#include "contacts/appointments/engaging_rows.h"
#include "core/log/velmconsole.h"
#include "database/session/system_data.h"
#include "platform/db/connection.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QAction>
#include <QMenu>

namespace velmora::contacts {

std::optional<std::vector<TEngaging>> TEngagingManaging::GetAssignedAppointments() const {
  try {
    db::Connection* connection = mainConnection();
    // Without an open connection the reminders are skipped quietly; nothing is logged.
    if (!connection || !connection->connected()) return std::nullopt;
    db::TransactionOptions options;
    options.readOnly = true;
    db::Transaction transaction(*connection, options);
    db::Statement statement(transaction, detail::engagingSelect() +
                                             QStringLiteral("\nWHERE T.Adress_Idv = A.Adress_Id And T.Inhaber = "
                                                            ":INHABER And T.Creator <> :INHABER AND T.VISITED=1\n") +
                                             detail::engagingOrder());
    // The statement names :INHABER twice, as the owner and as the creator to leave out, so
    // appointments users made for themselves do not appear.
    statement.setParam(QStringLiteral("INHABER"), user_);
    db::Cursor cursor = statement.openCursor();
    std::vector<TEngaging> rows;
    while (cursor.fetch()) rows.push_back(detail::readEngaging(cursor));
    transaction.commit();
    if (rows.empty()) return std::nullopt;
    return rows;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TEngagingManaging.GetAssignedAppointments"));
    return std::nullopt;
  }
}

QString TEngagingManaging::reminderCaption(const TEngaging& row, const QString& creatorName) const {
  // A timed row of today reads "Heute um 09:30:00 - subject von name"; without a time the " um "
  // part is left out.
  QString caption = row.Datum == today() ? QStringLiteral("Heute") : displayDate(row.Datum);
  if (row.hasTime()) caption += QStringLiteral(" um ") + row.Uhrzeit.toString(QStringLiteral("hh:mm:ss"));
  return caption + QStringLiteral(" - ") + row.Betreff + QStringLiteral(" von ") + creatorName;
}

void TEngagingManaging::FillAppointmentMenu(QMenu* menu, const std::vector<TEngaging>& rows,
                                            const std::function<void(QAction*)>& onClick) const {
  if (!menu) return;
  // Old actions owned by the menu are deleted here, so pointers to them must not be kept across a
  // refill.
  menu->clear();
  menu->setEnabled(!rows.empty());
  const database::TSYSTEMDATA* session = database::SYSTEMDATA();
  for (const TEngaging& row : rows) {
    // Without a session the caption ends after " von ".
    const QString creator = session ? session->GetUserName(row.Creator) : QString();
    QAction* action = menu->addAction(reminderCaption(row, creator));
    action->setData(QVariantList{row.TerminId, row.AdressId});
    // The action is also the context object, so the connection ends with it and the captured
    // pointer cannot outlive it.
    if (onClick) QObject::connect(action, &QAction::triggered, action, [onClick, action] { onClick(action); });
  }
}

}  // namespace velmora::contacts
