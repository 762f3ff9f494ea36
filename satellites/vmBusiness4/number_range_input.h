#pragma once

#include <QString>

#include <optional>

namespace velmora::core {
struct TAutomaticNumbers;
}

// What the number-range dialog holds: both check boxes and the texts of both
// edit boxes, checked and written back without a window.
namespace velmora::busext {

struct TNumberRangeInput {
  bool usecustomerno = false;
  QString customerText;
  bool useoderno = false;
  QString orderText;
};

// A number as the user writes it ("10000", "10000.5"); nothing for any other
// text. The C locale: the value means the same on every machine.
std::optional<double> parseRangeNumber(const QString& text);
// The shortest text that reads back as the value: 10000 is "10000".
QString rangeNumberText(double value);

// The input of the dialog's controls for the record.
TNumberRangeInput inputOf(const core::TAutomaticNumbers& numbers);

// The message that stops saving ("Kundennummer ist keine Zahl!", then
// "Auftragsnummer ist keine Zahl!"); empty when the input may be saved. A box
// is checked only while its range is switched on.
QString rangeInputError(const TNumberRangeInput& input);

// Writes the input into the record: both flags, and each number whose text is
// a number. A switched-off range whose box holds no number keeps its previous
// value.
void applyRangeInput(const TNumberRangeInput& input, core::TAutomaticNumbers& numbers);

}  // namespace velmora::busext
