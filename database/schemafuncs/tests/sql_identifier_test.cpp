#include "database/schemafuncs/sql_identifier.h"

#include <gtest/gtest.h>

namespace velmora::database {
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

}  // namespace
}  // namespace velmora::database
