// Fuzz target of the date tools. The whole input, read as UTF-8 and as
// Latin-1 text, goes through the shape test of typed dates: a text it takes
// has the form dd.mm.yy or dd.mm.yyyy. The first bytes also make a date, a
// time and offsets: a valid date written as text passes the shape test and
// reads back as the same date, and moving it by days, months or years either
// fails with the conversion error or gives the date the calendar says.
#include "core/dates/convert_error.h"
#include "core/dates/date_tools.h"
#include "core/dates/delphi_datetime.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace velmora::core;

void check(bool condition) {
  if (!condition) std::abort();
}

void checkShapeTest(const QString& text) {
  if (!IsDate(text)) return;
  check(text.size() == 8 || text.size() == 10);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool dot = i == 2 || i == 5;
    check(dot ? text[i] == u'.' : (text[i] >= u'0' && text[i] <= u'9'));
  }
}

// Reads the numbers of the input one after the other; 0 once it is used up.
class Numbers {
 public:
  Numbers(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  std::int32_t next() {
    std::int32_t value = 0;
    const size_t n = std::min(sizeof value, size_ - used_);
    std::memcpy(&value, data_ + used_, n);
    used_ += n;
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t used_ = 0;
};

template <typename Move>
void checkMove(Move move, const QDate& expected) {
  try {
    const QDate moved = move();
    check(moved.isValid() && moved == expected);
  } catch (const EConvertError&) {
    check(!expected.isValid() || expected.year() < 1 || expected.year() > 9999);
  }
}

void checkDate(const QDate& date, std::int32_t days, std::int32_t months, std::int32_t years) {
  const QString text = DateToText(date);
  check(text.size() == 10 && IsDate(text));
  check(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")) == date);
  check(GetWeekOfDay(date) >= 0 && GetWeekOfDay(date) <= 52);
  check(GetDaysOfDate(date) == date.daysInYear() + date.dayOfYear());

  checkMove([&] { return MoveDate(date, days); }, date.addDays(days));
  const qint64 monthIndex = qint64(date.year()) * 12 + date.month() - 1 + months;
  const qint64 year = monthIndex >= 0 ? monthIndex / 12 : -1;
  checkMove([&] { return MoveDatebyMonth(date, months); },
            year >= 1 && year <= 9999 ? QDate(int(year), int(monthIndex % 12) + 1, date.day()) : QDate());
  const qint64 movedYear = qint64(date.year()) + years;
  checkMove([&] { return MoveDateByYear(date, years); },
            movedYear >= 1 && movedYear <= 9999 ? QDate(int(movedYear), date.month(), date.day()) : QDate());

  // The Sunday on or before the date; day 0 where that Sunday lies before the year 1.
  const QDate sunday = date.addDays(-(date.dayOfWeek() % 7));
  check(Date_FirstDayOfWeek(date) == (sunday.year() >= 1 ? sunday : delphiEpoch()));
}

void checkTime(const QTime& time, std::int32_t minutes) {
  const QTime moved = MoveTimeByMin(time, minutes, false);
  check(moved.isValid() && moved.second() == time.second() && moved.msec() == 0);
  const qint64 shift = qint64(QTime(time.hour(), time.minute()).secsTo(QTime(moved.hour(), moved.minute()))) / 60;
  check(((shift - minutes) % (24 * 60) + 24 * 60) % (24 * 60) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  checkShapeTest(QString::fromUtf8(bytes));
  checkShapeTest(QString::fromLatin1(bytes));

  Numbers numbers(data, size);
  // Year, month and day in bits 0-13, 14-17 and 18-22 of the first number.
  const std::uint32_t ymd = std::uint32_t(numbers.next());
  const QDate date(1 + int((ymd & 0x3FFF) % 9999), 1 + int(((ymd >> 14) & 0xF) % 12),
                   1 + int(((ymd >> 18) & 0x1F) % 31));
  const std::int32_t days = numbers.next();
  const std::int32_t months = numbers.next();
  const std::int32_t years = numbers.next();
  if (date.isValid()) checkDate(date, days, months, years);

  // Hour, minute and second in bits 0-4, 5-10 and 11-16.
  const std::uint32_t hms = std::uint32_t(numbers.next());
  const QTime time(int((hms & 0x1F) % 24), int(((hms >> 5) & 0x3F) % 60), int(((hms >> 11) & 0x3F) % 60));
  checkTime(time, numbers.next());
  return 0;
}
