#pragma once

#include "platform/text/cp1252.h"

#include <QString>

#include <cstdint>

// E-mail and phone-number texts: the rough e-mail check of the entry forms,
// the digits of a phone number for the phone index and search, and the
// dialling prefix that a form offers when the user enters an empty phone
// field. Each routine has a cp1252 and a QString form with the same result.
namespace velmora::strconv {

using text::AnsiString;

// The results of CheckEMail; scripts see them under these names.
enum TEMailCheck : std::uint8_t { stNoAT = 0, stNoDot = 1, stOkay = 2 };

// stNoAT without "@"; stNoDot when the text after the first "@" has no ".";
// stOkay otherwise. Nothing else is checked.
TEMailCheck CheckEMail(const AnsiString& S);
TEMailCheck CheckEMail(const QString& S);

// The text after the first "@" when CheckEMail gives stOkay, else empty.
AnsiString GetDomain(const AnsiString& EMail);
QString GetDomain(const QString& EMail);

// The digits 0 to 9 of S in their order.
AnsiString GetAsNumber(const AnsiString& S);
QString GetAsNumber(const QString& S);

// The dialling prefix, decided by the first of these that occurs: "-" (the
// text before it and "-"), ")" (the text before it and ")", with a "(" put in
// front unless the text already begins with one), "/", "\" and the blank
// (each: the text before it and the character). Empty when none occurs.
AnsiString GetPhonePrefix(const AnsiString& Phone);
QString GetPhonePrefix(const QString& Phone);

}  // namespace velmora::strconv
