/*
 * Splits a canonical number into country, area and rest, then joins them again for dialling at
 * home or from abroad.
 */
#include "platform/telephony/dialable_number.h"

#include <QRegularExpression>

namespace velmora::telephony {

namespace {
QString digitsOf(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c.isDigit()) digits.append(c);
  return digits;
}
}  // namespace

QString dialableNumber(const QString& number, const QString& localCountry) {
  // The country code must be followed by a bracket or a space; "+4930123" does not match and
  // becomes "004930123" below.
  static const QRegularExpression canonical(
      QStringLiteral("^\\s*\\+\\s*([0-9]{1,3})\\s*(?:\\(\\s*([0-9 ]*)\\)|\\s)\\s*(.*)$"));
  const QRegularExpressionMatch match = canonical.match(number);
  if (!match.hasMatch()) {
    const QString digits = digitsOf(number);
    return number.trimmed().startsWith(QLatin1Char('+')) ? QStringLiteral("00") + digits : digits;
  }
  const QString country = match.captured(1);
  // Leading zeros are dropped so that "030" yields "004930..." abroad; the home form puts one
  // back.
  QString area = digitsOf(match.captured(2));
  while (area.startsWith(QLatin1Char('0'))) area.remove(0, 1);
  const QString rest = digitsOf(match.captured(3));
  if (country == localCountry) return (area.isEmpty() ? QString() : QStringLiteral("0") + area) + rest;
  return QStringLiteral("00") + country + area + rest;
}

}  // namespace velmora::telephony
