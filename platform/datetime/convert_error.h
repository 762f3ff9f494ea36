#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::datetime {

// The conversion error of the date and number routines: an impossible date,
// a date value outside the range the system's date values can hold, or a text
// that is no number. The message is German and meant for the user.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(const QString& message);

  // "Ungültiges Datum": the one error of every routine that encodes a date.
  static EConvertError invalidDate();
  // "Ungültige Uhrzeit": a time of day that does not exist.
  static EConvertError invalidTime();

  QString message() const;
};

}  // namespace velmora::datetime
