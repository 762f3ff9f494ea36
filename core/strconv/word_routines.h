#pragma once

#include "platform/text/cp1252.h"

#include <QList>
#include <QString>

// Blank-separated words of import scripts. A blank is the character 32 only,
// never a tab. Positions and counts are those of the 8-bit text.
namespace velmora::strconv {

using text::AnsiString;

// The number of blanks in S.
int howmanyblanks(const AnsiString& S);

// Walks S counting blanks: a character is taken while at least FromBlank
// blanks stand before it, and the walk stops as soon as ToBlank blanks have
// been passed, so the blank that ends the last word taken is part of the
// result ("a b c", 1, 2 gives "b "). With ToBlank 0 the walk stops after the
// first character unless that is a blank.
AnsiString readtillblank(const AnsiString& S, int FromBlank, int ToBlank);

// Splits S at every blank and every comma: two separators in a row give an
// empty piece, a trailing separator none; an empty S gives one empty piece.
QList<AnsiString> SplitString(const AnsiString& S);

// S without leading and trailing blanks (tabs stay).
AnsiString TrimBlanks(const AnsiString& S);
QString TrimBlanks(const QString& S);

}  // namespace velmora::strconv
