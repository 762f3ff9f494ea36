#include "scripting/helpers/vm_strings.h"

#include "core/strings/strman.h"

#include <array>
#include <cmath>

namespace velmora::scripting {

namespace {

// Whole-word search from the first position, case ignored, with the
// standard delimiters (control characters, blank and the printable
// characters that are neither letters nor digits, except the back quote).
bool hasWord(const QString& text, const char* word) {
  return core::StringManager.WordPos(QString::fromUtf8(word), text, 1, core::StandardDelimiters) > 0;
}

template <std::size_t N>
bool hasAnyWord(const QString& text, const std::array<const char*, N>& words) {
  for (const char* word : words)
    if (hasWord(text, word)) return true;
  return false;
}

constexpr std::array<const char*, 6> kFemale = {"Mme", "Frau", "2", "Madame", "Mrs", "Fr."};
constexpr std::array<const char*, 7> kMale = {"Herr", "Herrn", "M.", "Hr.", "Mr", "1", "Monsieur"};
constexpr std::array<const char*, 6> kCompany = {"Firma", "Firm", "Geschäft", "Geschäftlich", "0", "Business"};
constexpr std::array<const char*, 7> kGenderFemale = {"Mme", "Frau", "2", "Mademoiselle", "Madame", "Mrs", "Fr."};

// Days before each month in a year of 365 days.
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace

bool Empty(const QString& text) {
  for (const QChar c : text)
    if (c != u' ') return false;
  return true;
}

int GetVelmoraAnrede(const QString& salutation) {
  if (hasAnyWord(salutation, kFemale)) return 2;
  if (hasAnyWord(salutation, kMale)) return 1;
  if (hasAnyWord(salutation, kCompany)) return 0;
  return -1;
}

int GenderCode(const QString& salutation) { return hasAnyWord(salutation, kGenderFemale) ? 1 : 0; }

QString GetNormDate(const QString& text) {
  const qsizetype blank = text.indexOf(u' ');
  return blank < 0 ? QString() : text.left(blank + 1);
}

int getid(const QString& text) {
  const QString digits = text.mid(1);
  bool ok = false;
  // Decimal digits with an optional sign, as a Pascal integer conversion reads them.
  const int value = digits.toInt(&ok, 10);
  return ok && !digits.contains(u' ') ? value : -1;
}

int WeekOfYear(const QDate& date) {
  const int day = date.day() + kDaysBefore.at(std::size_t(date.month() - 1));
  return int(std::lround(day / 7.0));
}

}  // namespace velmora::scripting
