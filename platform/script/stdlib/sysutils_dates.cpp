#include "platform/datetime/delphi_datetime.h"
#include "platform/script/locale_text.h"
#include "platform/script/script_error.h"
#include "platform/script/stdlib/delphi_format.h"
#include "platform/script/stdlib/sysutils_library.h"

#include <QDateTime>

#include <cmath>
#include <stdexcept>

// Dates and times of SysUtils and DateUtils. Scripts see dates as the
// system's date values (days since 30.12.1899); the calendar work is Qt's.
namespace velmora::script::stdlib::detail {

namespace {

constexpr double kMSecsPerDay = 86'400'000.0;

template <typename F>
auto converting(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const ScriptError*>(&e)) throw;
    throw ScriptError::convert(QString::fromUtf8(e.what()));
  }
}

QDateTime dateTimeOf(const Value& v) {
  return converting([&] { return datetime::delphiToDateTime(v.toDouble()); });
}

Value dateValue(const QDateTime& dt) {
  return Value::date(converting([&] { return datetime::dateTimeToDelphi(dt); }));
}

double timeFraction(int h, int m, int s, int ms) {
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
    throw ScriptError::convert(QStringLiteral("Ungültige Uhrzeit"));
  return (((h * 60.0 + m) * 60.0 + s) * 1000.0 + ms) / kMSecsPerDay;
}

Value encodeDate(std::int64_t y, std::int64_t m, std::int64_t d) {
  return dateValue(QDateTime(converting([&] { return datetime::encodeDate(int(y), int(m), int(d)); }), QTime(0, 0)));
}

Value parsed(const QString& s, const char* what) {
  if (const auto d = localetext::textToDateTime(s)) return Value::date(*d);
  throw ScriptError::convert(QStringLiteral("'%1' ist kein gültiges %2").arg(s, QLatin1String(what)));
}

// Moves a date by months, the day kept or cut to the month's last day.
Value addMonths(const Value& date, std::int64_t months) {
  const QDateTime dt = dateTimeOf(date);
  return dateValue(QDateTime(dt.date().addMonths(int(months)), dt.time()));
}

}  // namespace

namespace {

double nowValue() { return datetime::dateTimeToDelphi(QDateTime::currentDateTime()); }

using PartOf = int (*)(const QDateTime&);

NativeFunction part(PartOf get) {
  return [get](CallContext&, QObject*, Args a) { return Value(get(dateTimeOf(a[0]))); };
}

int yearOf(const QDateTime& d) { return d.date().year(); }
int monthOf(const QDateTime& d) { return d.date().month(); }
int dayOf(const QDateTime& d) { return d.date().day(); }
int hourOf(const QDateTime& d) { return d.time().hour(); }
int minuteOf(const QDateTime& d) { return d.time().minute(); }
int secondOf(const QDateTime& d) { return d.time().second(); }
int weekdayOf(const QDateTime& d) { return d.date().dayOfWeek() % 7 + 1; }  // Sunday 1 ... Saturday 7

}  // namespace

void addDateRoutines(Library& lib) {
  lib.addFunction(QStringLiteral("Now"), 0, 0, [](CallContext&, QObject*, Args) { return Value::date(nowValue()); });
  lib.addFunction(QStringLiteral("Date"), 0, 0,
                  [](CallContext&, QObject*, Args) { return Value::date(std::floor(nowValue())); });
  lib.addFunction(QStringLiteral("Time"), 0, 0, [](CallContext&, QObject*, Args) {
    const double now = nowValue();
    return Value::date(now - std::floor(now));
  });
  lib.addFunction(QStringLiteral("EncodeDate"), 3, 3,
                  [](CallContext&, QObject*, Args a) { return encodeDate(a[0].toInt(), a[1].toInt(), a[2].toInt()); });
  lib.addFunction(QStringLiteral("EncodeTime"), 4, 4, [](CallContext&, QObject*, Args a) {
    return Value::date(timeFraction(int(a[0].toInt()), int(a[1].toInt()), int(a[2].toInt()), int(a[3].toInt())));
  });
  lib.addFunction(
      QStringLiteral("DecodeDate"), 4, 4,
      [](CallContext&, QObject*, Args a) {
        const QDate d = dateTimeOf(a[0]).date();
        a[1] = Value(d.year());
        a[2] = Value(d.month());
        a[3] = Value(d.day());
        return Value();
      },
      0b1110);
  lib.addFunction(
      QStringLiteral("DecodeTime"), 5, 5,
      [](CallContext&, QObject*, Args a) {
        const QTime t = dateTimeOf(a[0]).time();
        a[1] = Value(t.hour());
        a[2] = Value(t.minute());
        a[3] = Value(t.second());
        a[4] = Value(t.msec());
        return Value();
      },
      0b11110);
  lib.addFunction(QStringLiteral("DateToStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(localetext::dateToText(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("TimeToStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(localetext::timeToText(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("DateTimeToStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(localetext::dateTimeToText(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("StrToDate"), 1, 1, [](CallContext&, QObject*, Args a) {
    const Value v = parsed(a[0].toString(), "Datum");
    return Value::date(std::floor(v.rawDouble()));
  });
  lib.addFunction(QStringLiteral("StrToTime"), 1, 1, [](CallContext&, QObject*, Args a) {
    const QString s = a[0].toString();
    if (!s.contains(localetext::kTimeSeparator) || s.trimmed().contains(u' '))
      throw ScriptError::convert(QStringLiteral("'%1' ist keine gültige Uhrzeit").arg(s));
    return parsed(s, "Uhrzeit");
  });
  lib.addFunction(QStringLiteral("StrToDateTime"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return parsed(a[0].toString(), "Datum mit Uhrzeit"); });
  lib.addFunction(QStringLiteral("StrToDateDef"), 2, 2, [](CallContext&, QObject*, Args a) {
    const auto d = localetext::textToDateTime(a[0].toString());
    return d ? Value::date(std::floor(*d)) : a[1];
  });
  lib.addFunction(QStringLiteral("FormatDateTime"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(formatDateTime(a[0].toString(), a[1].toDouble()));
  });
  lib.addFunction(QStringLiteral("DayOfWeek"), 1, 1, part(weekdayOf));
  lib.addFunction(QStringLiteral("IncDay"), 1, 2, [](CallContext&, QObject*, Args a) {
    return Value::date(a[0].toDouble() + double(a.size() > 1 ? a[1].toInt() : 1));
  });
  lib.addFunction(QStringLiteral("IncMonth"), 1, 2,
                  [](CallContext&, QObject*, Args a) { return addMonths(a[0], a.size() > 1 ? a[1].toInt() : 1); });
  lib.addFunction(QStringLiteral("IncYear"), 1, 2, [](CallContext&, QObject*, Args a) {
    return addMonths(a[0], 12 * (a.size() > 1 ? a[1].toInt() : 1));
  });
  lib.addFunction(QStringLiteral("DaysBetween"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(std::int64_t(std::fabs(std::trunc(a[0].toDouble()) - std::trunc(a[1].toDouble()))));
  });
  lib.addFunction(QStringLiteral("IsLeapYear"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(QDate::isLeapYear(int(a[0].toInt()))); });
  lib.addFunction(QStringLiteral("DaysInAMonth"), 2, 2, [](CallContext&, QObject*, Args a) {
    const QDate d(int(a[0].toInt()), int(a[1].toInt()), 1);
    if (!d.isValid()) throw ScriptError::convert(QStringLiteral("Ungültiges Datum"));
    return Value(d.daysInMonth());
  });
  lib.addFunction(QStringLiteral("YearOf"), 1, 1, part(yearOf));
  lib.addFunction(QStringLiteral("MonthOf"), 1, 1, part(monthOf));
  lib.addFunction(QStringLiteral("DayOf"), 1, 1, part(dayOf));
  lib.addFunction(QStringLiteral("HourOf"), 1, 1, part(hourOf));
  lib.addFunction(QStringLiteral("MinuteOf"), 1, 1, part(minuteOf));
  lib.addFunction(QStringLiteral("SecondOf"), 1, 1, part(secondOf));
}

void addBasicDateRoutines(Library& lib) {
  lib.addFunction(QStringLiteral("Year"), 1, 1, part(yearOf));
  lib.addFunction(QStringLiteral("Month"), 1, 1, part(monthOf));
  lib.addFunction(QStringLiteral("Day"), 1, 1, part(dayOf));
  lib.addFunction(QStringLiteral("Hour"), 1, 1, part(hourOf));
  lib.addFunction(QStringLiteral("Minute"), 1, 1, part(minuteOf));
  lib.addFunction(QStringLiteral("Second"), 1, 1, part(secondOf));
  lib.addFunction(QStringLiteral("Weekday"), 1, 1, part(weekdayOf));
  lib.addFunction(QStringLiteral("DateSerial"), 3, 3,
                  [](CallContext&, QObject*, Args a) { return encodeDate(a[0].toInt(), a[1].toInt(), a[2].toInt()); });
  lib.addFunction(QStringLiteral("TimeSerial"), 3, 3, [](CallContext&, QObject*, Args a) {
    return Value::date(timeFraction(int(a[0].toInt()), int(a[1].toInt()), int(a[2].toInt()), 0));
  });
  lib.addEnumeration(QStringLiteral("VbDayOfWeek"), {{"vbSunday", 1},
                                                     {"vbMonday", 2},
                                                     {"vbTuesday", 3},
                                                     {"vbWednesday", 4},
                                                     {"vbThursday", 5},
                                                     {"vbFriday", 6},
                                                     {"vbSaturday", 7}});
}

}  // namespace velmora::script::stdlib::detail
