#pragma once

#include <QString>

// The digits of a caller's number in the form the phone-number index holds
// for numbers of the home country: the national form with the trunk prefix.
//   "+49 30 123456", "0049 30 123456", "+49 (0)30 123456"  ->  "030123456"
//   "+43 1 234567"                                          ->  "00431234567"
//   "030/123456", "123456"                                  ->  the digits
// An international number ("+" or "00" in front) of the home country drops
// the country code for the trunk prefix "0" (a "(0)" written after the code
// is that prefix already); one of another country keeps its code behind the
// international prefix "00". Anything else is its digits (GetAsNumber).
namespace velmora::desk {

inline constexpr const char* homeCountryCode = "49";

QString callerDigits(const QString& number, const QString& countryCode = QString::fromLatin1(homeCountryCode));

}  // namespace velmora::desk
