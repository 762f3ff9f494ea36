#pragma once

#include "platform/db/value.h"

#include <QString>

#include <optional>

// The unit price as the user types and reads it: digits with at most one
// decimal comma ("12,5"), whatever the machine's locale; kept as an exact
// decimal, never as a floating-point number.
namespace velmora::contacts {

// The price column takes this many digits before and after the comma.
inline constexpr int kPriceIntegerDigits = 5;
inline constexpr int kPriceDecimals = 4;

// True for a text the price field may hold while typing: digits, at most
// one comma, within the digits above ("", "12", "12,", ",5", "12,3456").
bool isPriceInput(const QString& text);

// The exact value of a complete input; nullopt for an empty or invalid one.
std::optional<db::Decimal> parsePriceText(const QString& text);

// A stored price as the field shows it for editing: at least two decimals,
// trailing zeros beyond them dropped ("12,50", "0,125"); empty for NULL.
QString priceEditText(const db::Value& price);

}  // namespace velmora::contacts
