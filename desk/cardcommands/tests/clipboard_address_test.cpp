// The postal address the card copies to the clipboard: a table over the
// kinds of address, the addressee and the title, and the choice of the
// addressee among the contact persons of a real tenant.
#include "desk/cardcommands/clipboard_address.h"

#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

// Carries a fax number although it is a company (typ 0), so the company rows also show that no fax
// line is added for them.
PostalAddress company(const QString& firma2 = QString()) {
  return {0,
          QStringLiteral("Berg GmbH"),
          firma2,
          QStringLiteral("Hauptstraße 5"),
          QStringLiteral("80331"),
          QStringLiteral("München"),
          QStringLiteral("089 123")};
}

// For typ 1 the surname is in firma and the first name in firma2. Without an addressee the text
// joins them in that order, giving "Meier Hans".
PostalAddress privatePerson(const QString& telefax) {
  return {1,
          QStringLiteral("Meier"),
          QStringLiteral("Hans"),
          QStringLiteral("Am Bach 2"),
          QStringLiteral("50667"),
          QStringLiteral("Köln"),
          telefax};
}

// The names are the same for both values of geschlecht, so rows differ only in what the form of
// address and the title do to the text.
PostalAddressee person(int geschlecht, const QString& titel) {
  return {geschlecht, titel, QStringLiteral("Hans"), QStringLiteral("Meier")};
}

// nullopt as the addressee stands for an address without a contact person. expected is read as
// UTF-8, which the ß and ü in the texts need.
struct ClipboardCase {
  const char* name;
  PostalAddress address;
  std::optional<PostalAddressee> addressee;
  const char* expected;
};

// The texts end with an empty line except the one with a fax, whose fax line comes last and has no
// CR LF. DoubleTitle passes geschlecht 1 and still expects no "Frau", since that word belongs to
// the care-of line of a company; the title in turn appears only for private persons.
const ClipboardCase kCases[] = {
    {"CompanyWithoutContactPerson", company(), std::nullopt, "Berg GmbH\r\nHauptstraße 5\r\n\r\n80331 München\r\n\r\n"},
    {"CompanyWithSecondNameAndContactPerson", company(QStringLiteral("Werkzeugbau")), person(0, QString()),
     "Berg GmbH\r\nWerkzeugbau\r\nz.Hd. Herrn Hans Meier\r\nHauptstraße 5\r\n\r\n80331 München\r\n\r\n"},
    {"CompanyToAWomanWithTitleLeavesTheTitleOut", company(), person(1, QStringLiteral("Dr.")),
     "Berg GmbH\r\nz.Hd. Frau Hans Meier\r\nHauptstraße 5\r\n\r\n80331 München\r\n\r\n"},
    {"PrivatePersonWithFaxEndsWithTheFaxLine", privatePerson(QStringLiteral("0221 98")), person(0, QString()),
     "Hans Meier\r\nAm Bach 2\r\n\r\n50667 Köln\r\n\r\nper Fax: 0221 98"},
    {"PrivatePersonWithoutFax", privatePerson(QString()), person(0, QString()),
     "Hans Meier\r\nAm Bach 2\r\n\r\n50667 Köln\r\n\r\n"},
    {"TitleIsFollowedByABlank", privatePerson(QString()), person(0, QStringLiteral("Dr.")),
     "Dr. Hans Meier\r\nAm Bach 2\r\n\r\n50667 Köln\r\n\r\n"},
    {"DoubleTitle", privatePerson(QString()), person(1, QStringLiteral("Prof. Dr.")),
     "Prof. Dr. Hans Meier\r\nAm Bach 2\r\n\r\n50667 Köln\r\n\r\n"},
    {"PrivatePersonWithoutContactPersonTakesTheAddressNames", privatePerson(QString()), std::nullopt,
     "Meier Hans\r\nAm Bach 2\r\n\r\n50667 Köln\r\n\r\n"},
};

void PrintTo(const ClipboardCase& c, std::ostream* out) { *out << c.name; }

class ClipboardText : public ::testing::TestWithParam<ClipboardCase> {};

// Compares the whole text at once, so a missing CR LF, a stray blank or a wrong order of lines
// fails the row.
TEST_P(ClipboardText, IsThePostalAddressWithCrLf) {
  const ClipboardCase& c = GetParam();
  EXPECT_EQ(postalAddressText(c.address, c.addressee), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Table, ClipboardText, ::testing::ValuesIn(kCases), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::desk
