#pragma once

#include "platform/querybuilder/structure.h"

#include <QString>
#include <QVariant>

// The value texts of conditions, read as values of their field's type and
// written either as a query parameter's value or as a SQL literal.
//
// Numbers: an optional sign and digits; decimals (float, currency) with "," or
// "." as the decimal mark, and "." between groups of three digits when ","
// marks the decimals ("1.234,50"). Dates: "31.12.2026", "1.2.2026" or
// "2026-12-31"; times "8:05" or "08:05:30"; timestamps a date with an
// optional time after a blank. Anything else is refused with a QueryError:
// no text reaches a statement unchecked.
namespace velmora::querybuilder {

struct SqlValue {
  QVariant value;   // for a query parameter: QString, qint64, double, QDate, QTime or QDateTime
  QString literal;  // the same as SQL text: '...' with apostrophes doubled, 1234.5, DATE '2026-12-31'
};

SqlValue sqlValue(FieldType type, const QString& text);
SqlValue sqlStringValue(const QString& text);

// Text for LIKE ... ESCAPE '\': "\", "%" and "_" get a "\" in front.
QString escapeLikeText(const QString& text);
// The user's pattern ("*" any text, "?" one character) as a LIKE pattern;
// every other character stands for itself.
QString likePatternFromUserPattern(const QString& pattern);

}  // namespace velmora::querybuilder
