#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Data-field values are stored as text (FIELDVALS.FVALUE, VADREIG.WERT).
// These are the stored forms of each kind and their way back to what a
// control shows; pure functions, no database.
namespace velmora::database {

// Longest value the stores take; a text field takes that many characters,
// a note 170.
inline constexpr int kMaxValueLength = 200;
inline constexpr int kMaxNoteLength = 170;

// Dates: day, month and four-digit year joined by "." without leading
// zeros ("5.3.2004"). Reading takes one or two digits for day and month;
// nothing for an empty text or one that is no date.
QString dateValueText(const QDate& date);
std::optional<QDate> readDateValue(const QString& stored);

// Amounts: the control's text with its first "," turned into "." (an empty
// text stores "0"). Reading takes "." or "," as the decimal separator, one of
// them at most: "1.234,50" is no number. The text a control shows is the
// stored one with the locale's separator in place of the stored one.
QString moneyValueText(const QString& controlText);
std::optional<double> readMoneyValue(const QString& stored);
QString moneyControlText(const QString& stored);

// Multiple choices: the checked entries joined by ",".
QString choiceValueText(const QStringList& checked);
QStringList choiceEntries(const QString& stored);

// Notes: the lines joined by CR LF.
QString noteValueText(const QStringList& lines);
QStringList noteLines(const QString& stored);

// A complete serial number ends with the non-breaking space (character
// 160); it is part of the stored value, and a number that carries it is
// never composed again.
inline constexpr QChar kSerialCompleteMark{0x00A0};
bool isCompleteSerialNumber(const QString& text);

// The merge-field name of a field usable in letter templates: group name, a
// blank and caption, every blank then "_" ("_Caption" without group).
QString publicFieldName(const QString& group, const QString& caption);

// A caption fit for letter templates holds only ASCII letters, digits, "_"
// and blanks.
bool isLetterTemplateCaption(const QString& caption);

}  // namespace velmora::database
