#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Numbers and dates as text the way the runtime of a German system writes
// and reads them: decimal comma, no thousands separator, "dd.mm.yyyy" and
// "hh:nn:ss". Value conversions and the SysUtils routines use these.
namespace velmora::script::localetext {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kDateSeparator = u'.';
inline constexpr QChar kTimeSeparator = u':';

// FloatToStr: up to 15 significant digits, decimal comma, no trailing zeros;
// scientific notation ("1,5E20", "1E-5") below 1E-4 and from 1E15 on.
QString floatToText(double value);

// StrToFloat: optional blanks around, sign, digits with at most one decimal
// comma, optional exponent ("E" or "e", sign, digits). nullopt otherwise.
std::optional<double> textToFloat(QStringView text);

// StrToInt: optional blanks around, sign, decimal digits, or hexadecimal
// after "$" or "0x". nullopt otherwise, also when the number does not fit.
std::optional<std::int64_t> textToInteger(QStringView text);

// The date value (days since 30.12.1899) as "dd.mm.yyyy", "hh:nn:ss", and
// DateTimeToStr's form: the date, and the time after a blank unless it is
// midnight. Raise ScriptError (EConvertError) outside 0001-9999.
QString dateToText(double value);
QString timeToText(double value);
QString dateTimeToText(double value);

// StrToDateTime: "d.m.yyyy" (a two-digit year counts from 1950 to 2049),
// optionally followed by a blank and "h:n" or "h:n:s"; or the time alone.
// nullopt for anything else and for days the calendar does not have.
std::optional<double> textToDateTime(QStringView text);

}  // namespace velmora::script::localetext
