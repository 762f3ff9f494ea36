#pragma once

#include <QString>

namespace velmora::telephony {

// The dialable form of a number for a workstation in the country with the
// calling code localCountry ("49"). A canonical number "+ 49 (030) 123456" is
// dialled "030123456" within that country and
// "004930123456" from elsewhere; without an area code in brackets ("+ 49 123456") the rest
// is a local number ("123456"). Any other number keeps its digits (and a
// leading "+" becomes the international prefix "00"). Only digits are
// returned.
QString dialableNumber(const QString& number, const QString& localCountry);

}  // namespace velmora::telephony
