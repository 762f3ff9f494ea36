#include "contacts/products/price_text.h"

#include <QRegularExpression>

namespace velmora::contacts {

bool isPriceInput(const QString& text) {
  static const QRegularExpression allowed(
      QStringLiteral("^[0-9]{0,%1}(,[0-9]{0,%2})?$").arg(kPriceIntegerDigits).arg(kPriceDecimals));
  return allowed.match(text).hasMatch();
}

std::optional<db::Decimal> parsePriceText(const QString& text) {
  if (!isPriceInput(text)) return std::nullopt;
  const qsizetype comma = text.indexOf(u',');
  const QString whole = comma < 0 ? text : text.left(comma);
  const QString fraction = comma < 0 ? QString() : text.mid(comma + 1);
  if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
  bool ok = false;
  const qlonglong unscaled = QString(whole + fraction).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return db::Decimal{unscaled, int(fraction.size())};
}

QString priceEditText(const db::Value& price) {
  if (price.isNull()) return {};
  QString digits = price.toString();  // exact: "12.5000"
  if (!digits.contains(u'.')) digits += u'.';
  const qsizetype point = digits.indexOf(u'.');
  while (digits.size() - point - 1 < 2) digits += u'0';
  while (digits.size() - point - 1 > 2 && digits.endsWith(u'0')) digits.chop(1);
  digits.replace(u'.', u',');
  return digits;
}

}  // namespace velmora::contacts
