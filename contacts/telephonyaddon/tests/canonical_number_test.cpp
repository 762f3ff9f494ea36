/*
 * Checks how typed phone numbers become canonical ones and how these are dialled. The table feeds
 * canonicalNumber with country code 49 and passes a non-empty result on to dialableNumber, so both
 * directions are held against each other. The add-on tests then cover where the country code comes
 * from: the user's iCountry setting for building the canonical form, and the open line's own
 * country for translating it back.
 */
#include "contacts/telephonyaddon/canonical_number.h"

#include "contacts/telephonyaddon/tests/addon_fixture.h"
#include "platform/registry/registry.h"
#include "platform/telephony/dialable_number.h"
#include "testsupport/case_names.h"

namespace velmora::contacts {
namespace {

// An empty canonical text stands for a number without a canonical form; dialledInGermany is not
// looked at then.
struct NumberCase {
  const char* number;
  const char* canonical;
  const char* dialledInGermany;  // what the line makes of the canonical form
};

class CanonicalNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CanonicalNumberTest, NumberBecomesCanonicalAndDialsAsTyped) {
  const NumberCase& c = GetParam();
  const QString canonical = canonicalNumber(QString::fromUtf8(c.number), "49");
  EXPECT_EQ(canonical, QString::fromUtf8(c.canonical));
  if (!canonical.isEmpty()) {
    EXPECT_EQ(telephony::dialableNumber(canonical, "49"), QString::fromUtf8(c.dialledInGermany));
  }
}

// A separator after the area code lets it be recognised: "030-123456" loses its 0 and becomes "+
// 49 (30) 123456". In "030123456" nothing marks the area code, so the digits stay whole behind the
// 49, 0 included, and still dial as typed. A leading 00 supplies the country instead, as in "0043
// 1 234567", while input that starts with + stays unchanged. The 0 of "06" survives behind 39.
// Letters, a trailing separator or no digits at all give an empty result.
INSTANTIATE_TEST_SUITE_P(Table, CanonicalNumberTest,
                         ::testing::Values(NumberCase{"030-123456", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"(030) 123456", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"(030)123456", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"030/123456", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"030 12 34 56", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"030 123-456", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"  030-123456 ", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"0171 1234567", "+ 49 (171) 1234567", "01711234567"},
                                           NumberCase{"(0)30 123456", "+ 49 (30) 123456", "030123456"},
                                           NumberCase{"030123456", "+ 49 030123456", "030123456"},
                                           NumberCase{"123 456", "+ 49 123456", "123456"},
                                           NumberCase{"+49 (30) 123456", "+49 (30) 123456", "030123456"},
                                           NumberCase{"+1 212 5550100", "+1 212 5550100", "0012125550100"},
                                           NumberCase{"0043 1 234567", "+ 43 (1) 234567", "00431234567"},
                                           NumberCase{"0043-1-234567", "+ 43 (1) 234567", "00431234567"},
                                           NumberCase{"0044 (0)20 7946 0000", "+ 44 (20) 79460000", "00442079460000"},
                                           NumberCase{"0039 06 1234567", "+ 39 061234567", "0039061234567"},
                                           NumberCase{"0043 1234567", "+ 43 1234567", "00431234567"},
                                           NumberCase{"00431234567", "+ 431234567", "00431234567"},
                                           NumberCase{"", "", ""}, NumberCase{"   ", "", ""},
                                           NumberCase{" - / ", "", ""}, NumberCase{"Zentrale", "", ""},
                                           NumberCase{"030-ABC", "", ""}, NumberCase{"030-", "", ""}),
                         [](const ::testing::TestParamInfo<NumberCase>& test) {
                           // The index goes in with the number because GoogleTest needs unique
                           // names, and "(030) 123456" and "(030)123456" differ only by a blank.
                           return velmora::testing::caseNameFromText(test.index, test.param.number);
                         });

using AddonNumbersTest = testing::AddonTest;

TEST_F(AddonNumbersTest, CountryCodeComesFromTheUsersRegionalSettings) {
  EXPECT_EQ(addon->CanonicalNumber("01 234567"), "+ 49 (1) 234567") << "no setting: Germany";
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  // The true creates the key if it is missing, so the values can be written below.
  ASSERT_TRUE(reg.OpenKey("\\Control Panel\\International", true));
  reg.WriteString("iCountry", "43");
  EXPECT_EQ(addon->CanonicalNumber("01 234567"), "+ 43 (1) 234567");
  // No line is open, so the setting decides what is local: seen from 43, the 49 is foreign and is
  // dialled as 00, 49, 30, 123456.
  EXPECT_EQ(addon->TranslateNumber("+ 49 (30) 123456"), "004930123456") << "without a line, from Austria";
  reg.WriteString("iCountry", "");
  EXPECT_EQ(addon->CanonicalNumber("01 234567"), "+ 49 (1) 234567");
  reg.WriteInteger("iCountry", 43);  // not a text: the number has no canonical form
  EXPECT_EQ(addon->CanonicalNumber("01 234567"), "");
}

TEST_F(AddonNumbersTest, TranslationGoesThroughTheLine) {
  openLine();
  EXPECT_EQ(addon->TranslateNumber(addon->CanonicalNumber("030-123456")), "030123456");
  // Only the line moves to 43; the setting is untouched, so the canonical form is still "+ 49 (30)
  // 123456" and now needs the 0049 prefix.
  line.setLocalCountry("43");
  EXPECT_EQ(addon->TranslateNumber(addon->CanonicalNumber("030-123456")), "004930123456");
}

}  // namespace
}  // namespace velmora::contacts
