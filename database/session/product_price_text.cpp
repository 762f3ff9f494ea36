#include "database/session/product_price_text.h"

#include "platform/db/value.h"

#include <cstdint>

namespace velmora::database {

QString DisplayProductPrice(const db::Value& price, const QString& currencySymbol) {
  if (price.isNull()) return {};
  db::Decimal d = price.toDecimal();
  // To hundredths: scale up, or divide with rounding half away from zero.
  std::int64_t cents = d.unscaled;
  for (int s = d.scale; s < 2; ++s) cents *= 10;
  if (d.scale > 2) {
    std::int64_t divisor = 1;
    for (int s = 2; s < d.scale; ++s) divisor *= 10;
    const std::int64_t rest = cents % divisor;
    cents /= divisor;
    if (2 * rest >= divisor) ++cents;
    if (2 * rest <= -divisor) --cents;
  }
  const bool negative = cents < 0;
  const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(cents) : std::uint64_t(cents);
  QString digits = QString::number(magnitude).rightJustified(3, u'0');
  digits.insert(digits.size() - 2, u',');
  return (negative ? QStringLiteral("-") : QString()) + digits + u' ' + currencySymbol;
}

}  // namespace velmora::database
