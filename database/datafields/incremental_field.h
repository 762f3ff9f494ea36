#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace velmora::database {

class TIBData;

// "no Strings!", "Generator nicht gefunden.": the counter cannot be read.
class EReadError : public std::runtime_error {
 public:
  explicit EReadError(const QString& message);
};

// The counters of serial-number fields: two Strings rows per counter
// (OBJECT 41, STR1 = its name, compared without regard to case): ID 1 with
// the next value to hand out, ID 2 with the number of digits, both as
// decimal text.
//
// Drawing a number is one statement that reads and advances the value
// together, so two users drawing at the same moment never get the same
// number; a draw that meets another user's draw in progress tries again.
class TincrementalField {
 public:
  // The Strings component the counters are read through; nullptr gives the
  // errors and empty answers of a counter store that is missing.
  explicit TincrementalField(TIBData* strings);

  // Off: NextValue only reads the next value.
  bool AutoInc = true;
  TIBData* vmStrings;

  // Rewrites both rows of the counter, inserting a missing one.
  void SetCounter(const QString& Name, int Value, int Digits);
  // The value to hand out; with AutoInc the counter moves on by one. Raises
  // EReadError when there is no such counter and core::EConvertError ("Zähler
  // hat einen ungültigen Wert.", the counter unchanged) when its value is no
  // number.
  int NextValue(const QString& Name);
  // The counter's digits; 0 without such a counter.
  int GetDigits(const QString& Name);
  // The counter names, sorted; nothing when there is none.
  std::optional<QStringList> GetCounterNames();
  bool DeleteCounter(const QString& Name);

 private:
  int drawNext(int strId);
  int readNext(int strId);
};

}  // namespace velmora::database
