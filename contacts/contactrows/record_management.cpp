#include "contacts/contactrows/record_management.h"

#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

namespace {

database::TDATA& dataOf(const AppointmentManagementContext& context) {
  database::TDATA* data = context.data ? context.data() : nullptr;
  if (!data) throw std::runtime_error("no central data module");
  return *data;
}

db::Value field(const dataset::Dataset& set, const char* name) { return set.fieldByName(QLatin1String(name)).value(); }

void reopenOnAddress(dataset::Dataset& set, int AdressId, const char* orderBy) {
  set.DisableControls();
  try {
    set.Close();
    QString sql = QStringLiteral("SELECT * FROM TERMIN WHERE ADRESS_IDV = :ID");
    if (orderBy) sql += QLatin1Char(' ') + QLatin1String(orderBy);
    set.setSql(sql);
    set.setParam(QStringLiteral("ID"), AdressId);
    set.Open();
  } catch (...) {
    set.EnableControls();
    throw;
  }
  set.EnableControls();
}

}  // namespace

int TvmContactManagement::CreateContact(int AdressId, int ApId, const QDateTime& Date, bool NotReached,
                                        const QVariant& Text, const QString& Reason, int ResultCode,
                                        int KindCode) const {
  const QStringList body{Text.toString()};
  return rows_.AddContactAt(AdressId, ApId, Date, NotReached, &body, Reason, ResultCode, KindCode);
}

TvmAppointmentManagement::TvmAppointmentManagement(AppointmentManagementContext context,
                                                   const TvmContactManagement& contacts)
    : context_(std::move(context)), contacts_(contacts) {}

void TvmAppointmentManagement::OpenAppointmentsOfAddress(int AdressId) const {
  try {
    reopenOnAddress(*dataOf(context_).TERMIN, AdressId, nullptr);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmAppointmentManagement.OpenAppointmentsOfAddress"));
  }
}

void TvmAppointmentManagement::RefreshAppointmentsOfAddress(int AdressId) const {
  try {
    database::TDATA& data = dataOf(context_);
    if (!data.SQL_AP->Active()) return;
    reopenOnAddress(*data.SQL_TERMIN, AdressId, "ORDER BY Datum, UseTime, Uhrzeit, Art");
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmAppointmentManagement.RefreshAppointmentsOfAddress"));
  }
}

void TvmAppointmentManagement::BasicDelEngaging(int TerminId, bool AskBirthday) {
  try {
    database::TDATA& data = dataOf(context_);
    dataset::Dataset& termin = *data.TERMIN;
    for (;;) {
      if (data.DoSql_Termin(-1, TerminId)) break;
      if (retried_) {
        retried_ = false;
        core::ConsoleLog(QStringLiteral("engaging system: a list entry wasn´t deleted, afer db refresh;"), 1);
        return;
      }
      // Not there at the first look: once more after the dataset was reopened.
      retried_ = true;
      termin.Close();
      termin.Open();
    }
    retried_ = false;
    const QDate datum = field(termin, "DATUM").toDate();
    const int adressId = field(termin, "ADRESS_IDV").toInt();
    const int apId = field(termin, "AP").toInt();
    const int art = field(termin, "ART").toInt();
    const QString betreff = field(termin, "BETREFF").toString();
    termin.DisableControls();
    try {
      termin.Delete();
    } catch (...) {
      termin.EnableControls();
      throw;
    }
    termin.EnableControls();
    constexpr int kBirthday = 6;
    if (art == kBirthday && AskBirthday && context_.confirm &&
        context_.confirm(QStringLiteral("Möchten Sie weiterhin an dieses Geburtstag erinnert werden?"))) {
      // NewEngaging writes USETIME 1 (no fixed time) for WithoutTime false,
      // as a birthday reminder carries no time of day.
      data.NewEngaging(adressId, betreff, database::TDATA::NextAnniversary(true, datum), QTime(0, 0),
                       context_.currentUser ? context_.currentUser() : -1, apId, kBirthday, false);
    }
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmAppointmentManagement.BasicDelEngaging"));
  }
}

void TvmAppointmentManagement::DeleteEngaging(int TerminId) {
  try {
    database::TDATA& data = dataOf(context_);
    if (context_.appProtocol && context_.appProtocol() && data.DoSql_Termin(-1, TerminId)) {
      const dataset::Dataset& termin = *data.TERMIN;
      // USETIME 0: the appointment has a fixed time; 1: a to-do without time.
      const bool timed = field(termin, "USETIME").toInt() == 0;
      contacts_.CreateContact(field(termin, "ADRESS_IDV").toInt(), field(termin, "AP").toInt(),
                              QDateTime(field(termin, "DATUM").toDate(), QTime(0, 0)), true,
                              field(termin, "BESCHREIBUNG").toString(), field(termin, "BETREFF").toString(),
                              contactresult::Done, timed ? contactkind::Appointment : contactkind::Task);
    }
    BasicDelEngaging(TerminId, context_.addBirthday && context_.addBirthday());
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmAppointmentManagement.DeleteEngaging"));
  }
}

}  // namespace velmora::contacts
