/*
 * Brings a caller's number into one digit form by choosing between international and plain input,
 * then swapping a matching country code for the trunk "0".
 */
#include "desk/telephony/caller_digits.h"

#include "core/strconv/email_phone.h"

namespace velmora::desk {

QString callerDigits(const QString& number, const QString& countryCode) {
  const QString digits = strconv::GetAsNumber(number);
  QString international;
  // The plus is looked for in the raw text, since the choice can't rest on digits alone. "+49
  // (0)30 123456" gives 49030123456, then 030123456 without the code, 30123456 without its zero,
  // and 030123456 at the end.
  if (number.trimmed().startsWith(QLatin1Char('+')))
    international = digits;
  else if (digits.startsWith(QLatin1String("00")))
    international = digits.mid(2);
  else
    return digits;
  // A bare "+" or "00" stays empty instead of turning into "00"; FindCaller stops on an empty
  // result.
  if (international.isEmpty()) return international;
  if (countryCode.isEmpty() || !international.startsWith(countryCode)) return QStringLiteral("00") + international;
  QString national = international.mid(countryCode.size());
  if (national.startsWith(QLatin1Char('0'))) national.remove(0, 1);
  return QLatin1Char('0') + national;
}

}  // namespace velmora::desk
