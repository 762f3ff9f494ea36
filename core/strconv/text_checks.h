#pragma once

#include "platform/text/cp1252.h"

// Yes/no tests on 8-bit texts. Character classes are plain byte ranges: only
// 0-9, A-Z and a-z count as digits and letters, never umlauts or other bytes
// above 127.
namespace velmora::strconv {

using text::AnsiString;

// Not empty and digits only ("-5" is no number).
bool IsNumber(const AnsiString& S);

// Not empty and digits and blanks only.
bool IsNumberTolerant(const AnsiString& S);

// Not empty and digits, "," and "." only, in any number and order; no sign.
bool IsRelNumber(const AnsiString& S);

// Not empty and ending in a folder separator: "\" as in the system's own
// paths, or "/" as on this platform.
bool IsPath(const AnsiString& S);

// True as soon as S holds a character other than 0-9, A-Z, a-z, "_" and the
// blank; false for an empty S.
bool AreThereSpecialChars(const AnsiString& S);

// Equal after upper-casing a to z in both; other bytes compare as they are.
bool StrComp(const AnsiString& A, const AnsiString& B);

}  // namespace velmora::strconv
