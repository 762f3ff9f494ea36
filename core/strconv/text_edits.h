#pragma once

#include "platform/text/cp1252.h"

#include <QString>

// Small edits of 8-bit texts for import scripts and the programs.
namespace velmora::strconv {

using text::AnsiString;

// A + Sep + B when both are not empty; otherwise the one that is not empty
// (no separator); empty when both are.
AnsiString chainstring(const AnsiString& A, const AnsiString& B, const AnsiString& Sep);
QString chainstring(const QString& A, const QString& B, const QString& Sep);

// S without any occurrence of C.
AnsiString DeleteStr(const AnsiString& S, char C);
// The form scripts call, with the character given as a text: its first
// character counts; an empty text removes nothing.
AnsiString DeleteStr(const AnsiString& S, const AnsiString& C);

// Appends T to S.
void add_(AnsiString& S, const AnsiString& T);

// "true" or "false".
AnsiString BoolToStr(bool B);

// FileName without the extension of its name part (from the last dot after
// the last "\" or "/"); the folder part stays, also when it holds dots.
AnsiString ExtractFileNameOnly(const AnsiString& FileName);

// S with every "-" removed (column names made from translated captions);
// blanks and all other characters stay.
AnsiString RemoveHyphens(const AnsiString& S);

}  // namespace velmora::strconv
