#include "satellites/vmBusiness4/number_range_input.h"

#include "core/branding/system_types.h"
#include "platform/ui/translate.h"

#include <QLocale>

#include <cmath>

namespace velmora::busext {

std::optional<double> parseRangeNumber(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString rangeNumberText(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

TNumberRangeInput inputOf(const core::TAutomaticNumbers& numbers) {
  return {numbers.usecustomerno, rangeNumberText(numbers.customerno), numbers.useoderno,
          rangeNumberText(numbers.orderno)};
}

QString rangeInputError(const TNumberRangeInput& input) {
  if (input.usecustomerno && !parseRangeNumber(input.customerText))
    return ui::translate("Kundennummer ist keine Zahl!");
  if (input.useoderno && !parseRangeNumber(input.orderText)) return ui::translate("Auftragsnummer ist keine Zahl!");
  return {};
}

void applyRangeInput(const TNumberRangeInput& input, core::TAutomaticNumbers& numbers) {
  numbers.usecustomerno = input.usecustomerno;
  numbers.useoderno = input.useoderno;
  if (const auto customer = parseRangeNumber(input.customerText)) numbers.customerno = *customer;
  if (const auto order = parseRangeNumber(input.orderText)) numbers.orderno = *order;
}

}  // namespace velmora::busext
