#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
class TvmCommonUserRights;
}  // namespace velmora::database

namespace velmora::contacts {

class TvmAppointmentManagement;

// What the appointment form works with. The program gives the session's
// objects; tests give their own.
struct AppointmentFormContext {
  database::TDATA* data = nullptr;  // TERMIN, SQL_TERMIN, SQL_AP, ADRESSE of the current address
  database::TSYSTEMDATA* session = nullptr;
  database::TvmCommonUserRights* rights = nullptr;  // null: every right granted
  const core::TvelmOptions* options = nullptr;
  // Reloads the address's appointment list and deletes appointments (a done
  // one recorded as a contact when the option asks for it).
  TvmAppointmentManagement* management = nullptr;
  // "timeformat" of "CFG:GUI": "12" gives the 12-hour time editors.
  QString timeFormat;
  // Runs a script event of the object "Termin"; false when the script
  // reported failure. Unset: no script host, the event does nothing.
  std::function<bool(const QString& object, const QString& event)> scriptEvent;
  // The assistant character plays an animation and says a text.
  std::function<void(const QString& animation, const QString& text)> assistantSays;
  // Copies an appointment into the calendar; 0 on success (the calendar
  // copy of the program when unset).
  std::function<int(const QString& subject, bool allDay, const QString& body, const QString& location,
                    const QTime& endTime, const QDate& endDate, const QTime& startTime, const QDate& startDate)>
      exportToCalendar;
  // The clock of the checks and time rules (the system clock when unset).
  std::function<QDateTime()> now;
  // Runs after the form closed (the main window's list keeps its position
  // and refreshes).
  std::function<void()> closed;
};

}  // namespace velmora::contacts
