// Canonical numbers turned into what is dialled from this workstation.
#include "platform/telephony/dialable_number.h"

#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::telephony {
namespace {

struct DialCase {
  const char* name;
  QString number;
  QString localCountry;
  QString dialable;
};
class DialableNumbers : public ::testing::TestWithParam<DialCase> {};
TEST_P(DialableNumbers, FollowTheLocation) {
  EXPECT_EQ(dialableNumber(GetParam().number, GetParam().localCountry), GetParam().dialable);
}
const DialCase dialCases[] = {
    {"SameCountryWithArea", "+ 49 (030) 123456", "49", "030123456"},
    {"SameCountryAreaWithoutZero", "+49 (30) 12 34 56", "49", "030123456"},
    {"SameCountryWithoutArea", "+ 49 123456", "49", "123456"},
    {"OtherCountry", "+ 49 (030) 123456", "43", "004930123456"},
    {"ForeignNumberHere", "+ 43 (1) 5050", "49", "004315050"},
    {"PlainNumberKeepsDigits", "030-123 456", "49", "030123456"},
    {"PlusWithoutFormat", "+4930123456", "49", "004930123456"},
    {"NoDigits", "abc", "49", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, DialableNumbers, ::testing::ValuesIn(dialCases), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::telephony
