#pragma once

#include "platform/text/cp1252.h"

#include <QDate>
#include <QString>

// Dates written as day.month.year without leading zeros, the form in which
// data-field values keep their dates ("5.3.2004").
namespace velmora::strconv {

using text::AnsiString;

// The day before the first ".", the month between the first and the second
// ".", the year after it, each a decimal integer (an optional sign and
// digits). Throws core::EConvertError for a piece that is no number and for a
// date the calendar does not have ("Ungültiges Datum").
QDate DotTextToDate(const AnsiString& S);
QDate DotTextToDate(const QString& S);

// Day, month and year of D without leading zeros, joined by ".". Throws
// core::EConvertError for an invalid date.
QString DateToDotText(const QDate& D);

}  // namespace velmora::strconv
