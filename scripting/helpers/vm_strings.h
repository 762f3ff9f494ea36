#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The small text and conversion helpers that import scripts and the desktop's
// scripts call as global functions, and that the import table classes use:
// emptiness, salutation codes, the date part of a date-time text, ids written
// after a letter, string lists to variant arrays and back, and the week
// number of order statistics. Pure functions; the script functions over them
// are in vm_libraries.h.
namespace velmora::scripting {

// True when the text is empty or holds blanks only.
bool Empty(const QString& text);

// The salutation code of a salutation text, decided by whole words (case
// ignored): 2 female, 1 male, 0 company, -1 none of the words.
int GetVelmoraAnrede(const QString& salutation);

// The GESCHLECHT of an imported contact person: 1 for a female salutation
// word, 0 for everything else.
int GenderCode(const QString& salutation);

// The text up to and including its first blank; empty without a blank.
QString GetNormDate(const QString& text);

// The text after its first character read as a decimal integer; -1 when it
// is none ("E123" gives 123, "E12x" and "E" give -1).
int getid(const QString& text);

// Day of the year counted in a common year, divided by 7 and rounded:
// 1 to 3 January give 0, 4 January 1, 31 December 52.
int WeekOfYear(const QDate& date);

}  // namespace velmora::scripting
