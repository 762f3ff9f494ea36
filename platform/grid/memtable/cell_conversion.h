#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>
#include <optional>

// Text to cell values and cell values to the text a German user reads. The
// reading does not depend on the locale of the machine: data-field values
// arrive as text typed by users ("1.234,50", "1234.5", "12,5").
namespace velmora::grid {

// A decimal text as an integer times 10^scale, rounded half away from zero.
// A leading sign and blanks around are allowed. With both "." and "," the
// later one is the decimal point and the other groups thousands; with only
// one of them it is the decimal point, unless it occurs more than once (then
// it groups thousands). Anything else, and an empty text, gives nullopt.
std::optional<std::int64_t> parseScaledDecimal(QStringView text, int scale);

// "2024-01-31" or "31.01.2024" (day and month may have one digit); an
// invalid date otherwise.
QDate parseDateText(QStringView text);
// "13:45", "13:45:10" (also with milliseconds); an invalid time otherwise.
QTime parseTimeText(QStringView text);
// A date, a blank or "T", and a time; a date alone is midnight.
QDateTime parseDateTimeText(QStringView text);
// "1", "0", "true", "false", "ja", "nein" in any case.
std::optional<bool> parseBooleanText(QStringView text);

// A scaled number as German text with `digits` after the comma, and the dots
// between the thousands when `grouped`: 123450 at scale 2 → "1.234,50".
QString germanDecimalText(std::int64_t unscaled, int scale, int digits, bool grouped);

// Days and milliseconds of the wall-clock time a DateTime cell keeps.
std::int64_t dateTimeToStored(const QDateTime& dateTime);
QDateTime storedToDateTime(std::int64_t stored);

}  // namespace velmora::grid
