#pragma once

#include "platform/text/cp1252.h"

#include <QString>

// Decimal texts between the user's locale and storage: amounts are stored
// with "." as the decimal point and shown with the locale's separator.
namespace velmora::strconv {

using text::AnsiString;

// For reading a stored decimal text with the locale's number conversion: the
// first "." of S, or when S has none its first ",", becomes the decimal
// separator of QLocale(). S unchanged when it has neither, or when the cp1252
// form cannot hold the separator.
AnsiString GetCurCompVal(const AnsiString& S);
QString GetCurCompVal(const QString& S);

// For storing a decimal text: "0" for an empty S, otherwise S with its first
// "," turned into "."; a "." already present stays.
AnsiString GetCurrencyVal(const AnsiString& S);
QString GetCurrencyVal(const QString& S);

}  // namespace velmora::strconv
