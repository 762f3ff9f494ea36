#include "desk/telephony/caller_digits.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

// What a caller id or a typed number becomes before the index lookup.
TEST(CallerDigits, GivesTheNationalFormOfHomeNumbersAndKeepsForeignCodes) {
  const struct {
    const char* number;
    const char* digits;
  } cases[] = {
      {"+49 30 123456", "030123456"},      // home country: code becomes the trunk prefix
      {"+4930123456", "030123456"},        // without separators
      {"0049 30 123456", "030123456"},     // international prefix 00
      {"+49 (0)30 123456", "030123456"},   // the written "(0)" is the trunk prefix already
      {"+49 171 2345678", "01712345678"},  // mobile
      {"030 / 12 34 56", "030123456"},     // national form: the digits
      {"030-123456-12", "03012345612"},    // with an extension
      {"123456", "123456"},                // local number
      {"+43 1 2345678", "004312345678"},   // foreign: the code stays behind 00
      {"0043 1 2345678", "004312345678"},  //
      {"+1 (212) 555-0100", "0012125550100"},
      {"+", ""},
      {"", ""},
      {"Zentrale", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(callerDigits(QString::fromUtf8(c.number)), QLatin1String(c.digits)) << c.number;
}

TEST(CallerDigits, UsesTheGivenHomeCountry) {
  EXPECT_EQ(callerDigits(QStringLiteral("+43 1 2345678"), QStringLiteral("43")), QStringLiteral("012345678"));
  EXPECT_EQ(callerDigits(QStringLiteral("+49 30 123456"), QStringLiteral("43")), QStringLiteral("004930123456"));
}

}  // namespace
}  // namespace velmora::desk
