#include "platform/datetime/delphi_datetime.h"

#include "platform/datetime/convert_error.h"

#include <cmath>

namespace velmora::datetime {

namespace {

constexpr qint64 kMSecsPerDay = 86'400'000;

}  // namespace

QDate delphiEpoch() { return QDate(1899, 12, 30); }

QDate checkedDate(const QDate& date) {
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) throw EConvertError::invalidDate();
  return date;
}

QDate encodeDate(int year, int month, int day) {
  if (!QDate::isValid(year, month, day)) throw EConvertError::invalidDate();
  return checkedDate(QDate(year, month, day));
}

double dateTimeToDelphi(const QDateTime& value) {
  if (!value.isValid()) throw EConvertError::invalidDate();
  const qint64 days = delphiEpoch().daysTo(checkedDate(value.date()));
  const double fraction = double(value.time().msecsSinceStartOfDay()) / double(kMSecsPerDay);
  // Before the epoch the fraction is subtracted: the time still runs forward
  // within the day.
  return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime delphiToDateTime(double value) {
  // The range check on the double itself keeps the integer conversion below
  // defined for any input.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6) throw EConvertError::invalidDate();
  qint64 days = static_cast<qint64>(std::trunc(value));
  qint64 msecs = std::llround(std::fabs(value - double(days)) * double(kMSecsPerDay));
  if (msecs >= kMSecsPerDay) {
    // Rounded up to the next midnight, away from the epoch.
    msecs = 0;
    days += value < 0 ? -1 : 1;
  }
  const QDate date = checkedDate(delphiEpoch().addDays(days));
  return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

}  // namespace velmora::datetime
