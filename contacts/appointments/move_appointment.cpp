#include "contacts/appointments/move_appointment.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <QScopeGuard>

namespace velmora::contacts {

bool MoveAppointment(int TerminId, const QDate& NewDate) {
  database::TDATA* data = database::DATA();
  if (!data) return false;
  try {
    if (!data->DoSql_Termin(-1, TerminId)) {
      data->consoleError(QStringLiteral("Termin konnte nicht geändert werden."));
      return false;
    }
    dataset::Dataset& termin = *data->TERMIN;
    auto cancel = qScopeGuard([&] {
      if (termin.State() == dataset::DatasetState::dsEdit) termin.Cancel();
    });
    termin.Edit();
    termin.fieldByName(QStringLiteral("DATUM")).setValue(NewDate);
    // The update carries the row as read: a row another user changed or
    // holds meanwhile fails as a concurrent change instead of being overwritten.
    termin.Post();
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("MoveAppointment"));
    return false;
  }
}

}  // namespace velmora::contacts
