#include "core/strconv/text_checks.h"

#include "core/strconv/ascii.h"

#include <algorithm>

namespace velmora::strconv {

namespace {

template <typename Allowed>
bool nonEmptyAndAll(const AnsiString& s, Allowed allowed) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), allowed);
}

}  // namespace

bool IsNumber(const AnsiString& S) { return nonEmptyAndAll(S, detail::isDigit<char>); }

bool IsNumberTolerant(const AnsiString& S) {
  return nonEmptyAndAll(S, [](char c) { return detail::isDigit(c) || c == ' '; });
}

bool IsRelNumber(const AnsiString& S) {
  return nonEmptyAndAll(S, [](char c) { return detail::isDigit(c) || c == ',' || c == '.'; });
}

bool IsPath(const AnsiString& S) { return S.endsWith('\\') || S.endsWith('/'); }

bool AreThereSpecialChars(const AnsiString& S) {
  return std::any_of(S.begin(), S.end(),
                     [](char c) { return !(detail::isDigit(c) || detail::isLetter(c) || c == '_' || c == ' '); });
}

bool StrComp(const AnsiString& A, const AnsiString& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(),
                    [](char a, char b) { return detail::upper(a) == detail::upper(b); });
}

}  // namespace velmora::strconv
