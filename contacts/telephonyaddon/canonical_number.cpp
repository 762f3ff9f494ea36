#include "contacts/telephonyaddon/canonical_number.h"

namespace velmora::contacts {

namespace {

bool isSeparator(QChar c) { return c == u'-' || c == u'/' || c == u')' || c == u' '; }

bool isAllowed(QChar c) { return c.isDigit() || isSeparator(c) || c == u'('; }

QString digitsOf(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c.isDigit()) digits.append(c);
  return digits;
}

// The number split at its first separator; no separator: all of it is the
// rest.
struct Split {
  QString head;  // before the separator (brackets removed); empty when none
  QString rest;  // after it
  bool separated = false;
};

Split splitFirstGroup(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'(')) {
    const qsizetype close = trimmed.indexOf(u')');
    if (close > 0) return {digitsOf(trimmed.mid(1, close - 1)), trimmed.mid(close + 1), true};
  }
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    if (isSeparator(trimmed.at(i))) return {digitsOf(trimmed.left(i)), trimmed.mid(i + 1), true};
  }
  return {{}, trimmed, false};
}

QString canonical(const QString& country, const QString& area, const QString& rest) {
  if (country.isEmpty() || rest.isEmpty()) return {};
  if (area.isEmpty()) return QStringLiteral("+ %1 %2").arg(country, rest);
  return QStringLiteral("+ %1 (%2) %3").arg(country, area, rest);
}

QString international(const QString& afterPrefix) {
  const Split country = splitFirstGroup(afterPrefix);
  if (!country.separated) {
    // Country and number run together: they cannot be told apart.
    const QString digits = digitsOf(afterPrefix);
    return digits.isEmpty() ? QString() : QStringLiteral("+ ") + digits;
  }
  const Split area = splitFirstGroup(country.rest);
  if (!area.separated) return canonical(country.head, {}, digitsOf(country.rest));
  // Brackets hold an area code whose trunk prefix is left out when dialled
  // from abroad; one that keeps its "0" there (Italy) stays in the number.
  if (area.head.startsWith(u'0')) return canonical(country.head, {}, area.head + digitsOf(area.rest));
  return canonical(country.head, area.head, digitsOf(area.rest));
}

// areaMarked: the first group is an area code even without the trunk
// prefix (it was written in brackets, or after "(0)").
QString national(const QString& number, const QString& countryCode, bool areaMarked) {
  const Split area = splitFirstGroup(number);
  if (!area.separated) return canonical(countryCode, {}, digitsOf(number));
  QString areaCode = area.head;
  if (areaCode.startsWith(u'0'))
    areaCode.remove(0, 1);
  else if (!areaMarked)
    return canonical(countryCode, {}, digitsOf(number));  // a local number
  return canonical(countryCode, areaCode, digitsOf(area.rest));
}

}  // namespace

QString canonicalNumber(const QString& number, const QString& countryCode) {
  if (number.contains(u'+')) return number;
  QString text = number.trimmed();
  const bool trunkInBrackets = text.startsWith(QStringLiteral("(0)"));
  text.remove(QStringLiteral("(0)"));
  text = text.trimmed();
  if (text.isEmpty() || digitsOf(text).isEmpty()) return {};
  for (QChar c : text)
    if (!isAllowed(c)) return {};
  if (text.startsWith(QStringLiteral("00"))) return international(text.mid(2));
  return national(text, countryCode, trunkInBrackets || text.startsWith(u'('));
}

}  // namespace velmora::contacts
