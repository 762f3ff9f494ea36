#include "platform/db/sql_identifier.h"

#include <gtest/gtest.h>

namespace velmora::db {
namespace {

TEST(SqlIdentifier, AcceptsOnlyTheTwoIdentifierForms) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"ADRESSE", true},    {"adresse", true},         {"RDB$RELATIONS", true},
      {"FIELD_1", true},    {"\"SQL\"", true},         {"\"Mein \"\"Feld\"\"\"", true},
      {"", false},          {"1ADRESSE", false},       {"_X", false},
      {"ADRESSE X", false}, {"A;DROP TABLE B", false}, {"A--", false},
      {"A/*x*/", false},    {"\"\"", false},           {"\"A\"B\"", false},
      {"\"A", false},       {"Größe", false},          {"A,B", false},
  };
  for (const Case& c : cases) {
    const std::optional<QString> identifier = sqlIdentifier(QString::fromUtf8(c.name));
    EXPECT_EQ(identifier.has_value(), c.accepted) << c.name;
    if (identifier) {
      EXPECT_EQ(*identifier, QString::fromUtf8(c.name));
    }
  }
}

TEST(SqlIdentifier, QuotesAndNormalizesNamesFromMetadataAndSettings) {
  struct Case {
    const char* name;
    const char* quoted;
    const char* normalized;
  } cases[] = {
      {"ADRESSE", "\"ADRESSE\"", "ADRESSE"},
      {" adresse ", "\" adresse \"", "ADRESSE"},
      {"\"Mein \"\"Feld\"\"\"", "\"\"\"Mein \"\"\"\"Feld\"\"\"\"\"\"\"", "Mein \"Feld\""},
      {"A\" OR 1=1 --", "\"A\"\" OR 1=1 --\"", "A\" OR 1=1 --"},
      {"\"\"", "\"\"\"\"\"\"", ""},
  };
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    EXPECT_EQ(quoteIdentifier(name), QString::fromUtf8(c.quoted)) << c.name;
    EXPECT_EQ(normalizeIdentifier(name), QString::fromUtf8(c.normalized)) << c.name;
  }
}

}  // namespace
}  // namespace velmora::db
