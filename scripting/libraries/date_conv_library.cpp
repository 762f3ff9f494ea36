#include "core/dates/date_tools.h"
#include "platform/datetime/convert_error.h"
#include "platform/datetime/delphi_datetime.h"
#include "platform/script/script_error.h"
#include "scripting/libraries/desktop_libraries.h"

#include <array>

// "tDateConv": the date routines of forms for scripts, with the script's
// dates (days since 30.12.1899) in and out.
namespace velmora::scripting {

namespace {

using script::Args;
using script::CallContext;
using script::Value;

QDateTime dateTimeOf(const Value& v) {
  const Value& value = v.isRef() ? *v.refTarget() : v;
  if (value.isString()) {
    const QString text = value.toString().trimmed();
    for (const char* format :
         {"dd.MM.yyyy HH:mm:ss", "d.M.yyyy H:mm:ss", "dd.MM.yyyy", "d.M.yyyy", "HH:mm:ss", "H:mm"}) {
      const QDateTime parsed = QDateTime::fromString(text, QLatin1String(format));
      if (parsed.isValid()) return parsed;
    }
    throw script::ScriptError::convert(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
  }
  return datetime::delphiToDateTime(value.toDouble());
}

QDate dateOf(const Value& v) { return dateTimeOf(v).date(); }

Value dateValue(const QDate& date) { return Value::date(datetime::dateTimeToDelphi(date.startOfDay())); }

Value timeValue(const QTime& time) {
  return Value::date(datetime::dateTimeToDelphi(QDateTime(datetime::delphiEpoch(), time)));
}

// The routine's conversion errors as the script's EConvertError.
template <typename F>
script::NativeFunction converting(F f) {
  return [f](CallContext& ctx, QObject* self, Args a) -> Value {
    try {
      return f(ctx, self, a);
    } catch (const datetime::EConvertError& e) {
      throw script::ScriptError::convert(QString::fromUtf8(e.what()));
    }
  };
}

int intOf(const Value& v) { return int((v.isRef() ? *v.refTarget() : v).toInt()); }

}  // namespace

std::shared_ptr<const script::Library> dateConvLibrary() {
  static const std::shared_ptr<const script::Library> library = [] {
    auto lib = std::make_shared<script::Library>(QStringLiteral("tDateConv"));
    const auto fn = [&lib](const char* name, int args, auto f, std::uint64_t byRef = 0) {
      lib->addFunction(QLatin1String(name), args, args, converting(f), byRef);
    };
    fn("GetWeekOfDay", 1, [](CallContext&, QObject*, Args a) { return Value(core::GetWeekOfDay(dateOf(a[0]))); });
    fn("Date_FirstDayOfWeek", 1,
       [](CallContext&, QObject*, Args a) { return dateValue(core::Date_FirstDayOfWeek(dateOf(a[0]))); });
    fn("GetDaysofLastMonth", 1,
       [](CallContext&, QObject*, Args a) { return Value(core::GetDaysofLastMonth(intOf(a[0]))); });
    fn("GetMonthDays", 1, [](CallContext&, QObject*, Args a) { return Value(core::GetMonthDays(intOf(a[0]))); });
    fn("GetDaysofNextMonth", 1,
       [](CallContext&, QObject*, Args a) { return Value(core::GetDaysofNextMonth(intOf(a[0]))); });
    fn("MoveDate", 2,
       [](CallContext&, QObject*, Args a) { return dateValue(core::MoveDate(dateOf(a[0]), intOf(a[1]))); });
    fn("MoveDatebyMonth", 2,
       [](CallContext&, QObject*, Args a) { return dateValue(core::MoveDatebyMonth(dateOf(a[0]), intOf(a[1]))); });
    fn("MoveDateByYear", 2,
       [](CallContext&, QObject*, Args a) { return dateValue(core::MoveDateByYear(dateOf(a[0]), intOf(a[1]))); });
    fn(
        "GetDatesBetween", 4,
        [](CallContext&, QObject*, Args a) {
          QDate first, last;
          core::GetDatesBetween(intOf(a[0]), intOf(a[1]), first, last);
          a[2] = dateValue(first);
          a[3] = dateValue(last);
          return Value();
        },
        0b1100);
    fn("GetDayByDate", 1, [](CallContext&, QObject*, Args a) { return Value(core::GetDayByDate(dateOf(a[0]))); });
    fn("GetMonthByDate", 1, [](CallContext&, QObject*, Args a) { return Value(core::GetMonthByDate(dateOf(a[0]))); });
    fn("GetYearByDate", 1, [](CallContext&, QObject*, Args a) { return Value(core::GetYearByDate(dateOf(a[0]))); });
    fn("MoveTimeByMin", 3, [](CallContext&, QObject*, Args a) {
      return timeValue(core::MoveTimeByMin(dateTimeOf(a[0]).time(), intOf(a[1]), a[2].toBool()));
    });
    fn(
        "CheckTime", 2,
        [](CallContext&, QObject*, Args a) {
          auto hour = std::uint16_t(intOf(a[0]));
          auto minute = std::uint16_t(intOf(a[1]));
          const bool ok = core::CheckTime(hour, minute);
          a[0] = Value(int(hour));
          a[1] = Value(int(minute));
          return Value(ok);
        },
        0b11);
    fn("IsDate", 1, [](CallContext&, QObject*, Args a) { return Value(core::IsDate(a[0].toString())); });
    fn("DaysBetween", 2,
       [](CallContext&, QObject*, Args a) { return Value(core::DaysBetween(dateOf(a[0]), dateOf(a[1]))); });
    fn("GetYears", 2, [](CallContext&, QObject*, Args a) { return Value(core::GetYears(dateOf(a[0]), dateOf(a[1]))); });
    fn("GetDaysOfDate", 1, [](CallContext&, QObject*, Args a) { return Value(core::GetDaysOfDate(dateOf(a[0]))); });
    fn(
        "GetHighAndLowDate", 4,
        [](CallContext&, QObject*, Args a) {
          QDate low, high;
          core::GetHighAndLowDate(a[0].toBool(), dateOf(a[1]), low, high);
          a[2] = dateValue(low);
          a[3] = dateValue(high);
          return Value();
        },
        0b1100);
    lib->addProperty(
        QStringLiteral("GlobalYear"), [](CallContext&, QObject*, Args) { return Value(int(core::GlobalYear)); },
        [](CallContext&, QObject*, Args, const Value& v) { core::GlobalYear = std::uint16_t(v.toInt()); });
    constexpr std::array<const char*, 12> months = {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun",
                                                    "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    for (std::size_t i = 0; i < months.size(); ++i) {
      lib->addConstant(QStringLiteral("m") + QLatin1String(months[i]), Value(core::MonthDaysTable[i]));
      lib->addConstant(QStringLiteral("cm") + QLatin1String(months[i]), Value(int(i + 1)));
    }
    return lib;
  }();
  return library;
}

}  // namespace velmora::scripting
