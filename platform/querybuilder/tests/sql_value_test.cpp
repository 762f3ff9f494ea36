// Condition values read by their field's type: what is accepted, how it is
// written as a literal and a parameter, and what is refused.
#include "platform/querybuilder/sql_value.h"

#include "platform/querybuilder/query_error.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace velmora::querybuilder {
namespace {

// One input text with the two forms expected from it: the SQL literal and the parameter value.
struct ValueCase {
  const char* name;
  FieldType type;
  QString text;
  QString literal;
  QVariant value;
};

// The field type decides how a text is read: blanks around -42 are dropped for an integer but kept
// in a string. In -1.234.567,89 the points group thousands and the comma is the decimal mark,
// giving -1234567.89; the lone point in +0.25 is the decimal mark itself. Day-first dates come out
// year first, so 5.3.2026 becomes 2026-03-05, and a timestamp without a time means midnight.
const std::vector<ValueCase> kValues = {
    {"StringKeepsBlanksAndDoublesApostrophes", FieldType::String, " d'Artagnan ", "' d''Artagnan '",
     QString(" d'Artagnan ")},
    {"EmptyString", FieldType::String, "", "''", QString("")},
    {"IntegerWithSignAndBlanks", FieldType::Integer, " -42 ", "-42", qint64(-42)},
    {"DecimalWithComma", FieldType::Currency, "1234,5", "1234.5", 1234.5},
    {"DecimalWithPoint", FieldType::Float, "+0.25", "0.25", 0.25},
    {"DecimalWithThousands", FieldType::Currency, "-1.234.567,89", "-1234567.89", -1234567.89},
    {"GermanDate", FieldType::Date, "5.3.2026", "DATE '2026-03-05'", QDate(2026, 3, 5)},
    {"IsoDate", FieldType::Date, "2026-03-05", "DATE '2026-03-05'", QDate(2026, 3, 5)},
    {"Time", FieldType::Time, "8:05", "TIME '08:05:00'", QTime(8, 5)},
    {"TimestampWithoutTime", FieldType::Timestamp, "24.12.2026", "TIMESTAMP '2026-12-24 00:00:00'",
     QDateTime(QDate(2026, 12, 24), QTime(0, 0))},
};

class SqlValueAccepted : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SqlValueAccepted, AsLiteralAndParameter) {
  const SqlValue v = sqlValue(GetParam().type, GetParam().text);
  EXPECT_EQ(v.literal, GetParam().literal);
  EXPECT_EQ(v.value, GetParam().value);
  // QVariant equality converts between numeric types, so an int -42 would pass the check above;
  // comparing the meta types pins qint64.
  EXPECT_EQ(v.value.metaType(), GetParam().value.metaType());
}

INSTANTIATE_TEST_SUITE_P(Table, SqlValueAccepted, ::testing::ValuesIn(kValues), velmora::testing::caseName);

struct RefusedCase {
  const char* name;
  FieldType type;
  QString text;
};

// Texts without a valid reading for their type. 99999999999999999999 exceeds the largest qint64,
// 9223372036854775807, and 12.34,5 has a group of two digits where thousands need three.
const std::vector<RefusedCase> kRefused = {
    {"IntegerWithSql", FieldType::Integer, "1 OR 1=1"},
    {"IntegerEmpty", FieldType::Integer, ""},
    {"IntegerDecimal", FieldType::Integer, "1,5"},
    {"IntegerBeyond64Bits", FieldType::Integer, "99999999999999999999"},
    {"DecimalTwoMarks", FieldType::Float, "1,2,3"},
    {"DecimalBadGroups", FieldType::Currency, "12.34,5"},
    {"DecimalExponent", FieldType::Float, "1e5"},
    {"DateImpossible", FieldType::Date, "30.02.2026"},
    {"DateWithQuote", FieldType::Date, "2026-01-01'"},
    {"TimeOutOfRange", FieldType::Time, "25:00"},
    {"TimestampBadTime", FieldType::Timestamp, "01.01.2026 12:61"},
};

class SqlValueRefused : public ::testing::TestWithParam<RefusedCase> {};

// An exception of an unrelated type fails the test just as no exception does.
TEST_P(SqlValueRefused, WithAnError) { EXPECT_THROW(sqlValue(GetParam().type, GetParam().text), QueryError); }

INSTANTIATE_TEST_SUITE_P(Table, SqlValueRefused, ::testing::ValuesIn(kRefused), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::querybuilder
