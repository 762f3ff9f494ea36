#pragma once

#include <QDate>
#include <QDateTime>

// The system's date values: a double counting whole days since 30.12.1899,
// with the time of day as the fraction (0.25 = 06:00). Before the epoch the
// whole part counts backwards and the fraction still moves forward in the
// day: -1.25 is 29.12.1899 06:00. The values cover 01.01.0001 to 31.12.9999.
// Scripts see dates as such numbers; the program itself works with QDate,
// QTime and QDateTime, and converts at the script boundary.
namespace velmora::datetime {

// Day 0 of the date values.
QDate delphiEpoch();

// The date itself when it is valid and within 01.01.0001 to 31.12.9999;
// throws EConvertError::invalidDate() otherwise.
QDate checkedDate(const QDate& date);

// The date of year, month and day; throws EConvertError::invalidDate() for a
// day the calendar does not have or a year outside 1 to 9999.
QDate encodeDate(int year, int month, int day);

// Wall-clock conversion: the QDateTime's date() and time() are read as they
// stand, whatever its time spec; the result of delphiToDateTime is local time.
// Both throw EConvertError::invalidDate() for an invalid or out-of-range value
// (NaN and infinities included). Milliseconds are rounded to the nearest.
double dateTimeToDelphi(const QDateTime& value);
QDateTime delphiToDateTime(double value);

}  // namespace velmora::datetime
