#pragma once

#include <QString>

namespace velmora::db {
class Value;
}

namespace velmora::database {

// The text of DISPLAY_PRODUKTPREIS: the unit price with two decimals and the
// decimal comma, a blank and the currency symbol ("12,50 €"), rounded half
// away from zero on the exact value; empty for a NULL price.
QString DisplayProductPrice(const db::Value& price, const QString& currencySymbol);

}  // namespace velmora::database
