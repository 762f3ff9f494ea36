#pragma once

#include <QByteArray>

// Byte routines of the duplicate check on cp1252 street, postcode and city
// texts. Digits are the ASCII digits "0".."9" only.
namespace velmora::dupscan {

// The text without the bytes up to and including the blank at both ends
// (control characters count as blanks, as the system's Trim has it).
QByteArray TrimText(const QByteArray& s);

// The house number at the end of a street: walking back from the end, the
// last character is dropped while it is a digit or the one before it is a
// digit; the dropped part is the house number. "Hauptstr. 12a" gives "12a",
// "Weg 5-7" gives "5-7", "Straße 12 b" gives nothing.
QByteArray ExtractHouseNumber(const QByteArray& street);

// The first unbroken run of digits ("12a" -> "12", "5-7" -> "5").
QByteArray FirstDigitRun(const QByteArray& s);

// The 1-based position where number stands in text without being glued to
// other digits; 1 when both are equal, 0 when it is not found.
int FindWholeNumber(const QByteArray& number, const QByteArray& text);

// "a".."z" and "ä", "ö", "ü" to upper case; every other byte ("ß" too) stays.
QByteArray UpperCaseGerman(const QByteArray& s);

// True when s holds one of "Ä", "Ö", "Ü", "ß", "ä", "ö", "ü".
bool HasGermanSpecial(const QByteArray& s);
bool IsGermanSpecial(unsigned char c);

// Splits the last n characters off s and returns them; a shorter s is
// returned whole and left empty; n = 0 returns nothing and leaves s.
QByteArray SplitRight(QByteArray& s, int n);

// The text upper-cased with the code page's case map (every letter).
QByteArray UpperCaseAnsi(const QByteArray& s);

}  // namespace velmora::dupscan
