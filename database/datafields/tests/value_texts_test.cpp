// The stored text of every kind of data-field value and its way back into a
// control, without a database.

#include "database/datafields/field_value_texts.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace velmora::database {
namespace {

class GermanLocale : public ::testing::Test {
 protected:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  void TearDown() override { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

using ValueTexts = GermanLocale;

TEST_F(ValueTexts, DatesAreStoredWithoutLeadingZerosAndReadWithOneOrTwoDigits) {
  EXPECT_EQ(dateValueText(QDate(2024, 3, 5)), "5.3.2024");
  EXPECT_EQ(dateValueText(QDate(2024, 12, 31)), "31.12.2024");
  EXPECT_EQ(readDateValue("5.3.2024"), QDate(2024, 3, 5));
  EXPECT_EQ(readDateValue("05.03.2024"), QDate(2024, 3, 5));
  for (const char* unreadable : {"", "31.2.2024", "5.3", "heute", "5-3-2024"})
    EXPECT_FALSE(readDateValue(QString::fromUtf8(unreadable))) << unreadable;
}

TEST_F(ValueTexts, AmountsAreStoredWithAPointAndShownWithTheLocalesComma) {
  struct Case {
    const char* typed;
    const char* stored;
  } const cases[] = {{"12,50", "12.50"}, {"", "0"}, {"7", "7"}, {"3.5", "3.5"}, {"1,2,3", "1.2,3"}};
  for (const auto& c : cases) EXPECT_EQ(moneyValueText(QString::fromUtf8(c.typed)), c.stored) << c.typed;

  EXPECT_EQ(readMoneyValue("12.50"), 12.5);
  EXPECT_EQ(readMoneyValue("12,5"), 12.5);
  EXPECT_EQ(readMoneyValue("-3"), -3.0);
  for (const char* unreadable : {"", "1.234,50", "1,234.50", "zwölf", "1.2.3"})
    EXPECT_FALSE(readMoneyValue(QString::fromUtf8(unreadable))) << unreadable;

  EXPECT_EQ(moneyControlText("12.50"), "12,50");
  EXPECT_EQ(moneyValueText(moneyControlText("12.50")), "12.50") << "shown and saved again unchanged";
}

TEST_F(ValueTexts, ChoicesAndNotesRoundTrip) {
  const QStringList checked{"Rot", "Grün", "Blau"};
  EXPECT_EQ(choiceValueText(checked), "Rot,Grün,Blau");
  EXPECT_EQ(choiceEntries(choiceValueText(checked)), checked);
  EXPECT_TRUE(choiceEntries("").isEmpty());

  const QStringList lines{"Erste Zeile", "", "dritte"};
  EXPECT_EQ(noteValueText(lines), "Erste Zeile\r\n\r\ndritte");
  EXPECT_EQ(noteLines(noteValueText(lines)), lines);
  EXPECT_TRUE(noteLines("").isEmpty());
}

TEST_F(ValueTexts, ACompleteSerialNumberEndsWithTheNonBreakingSpace) {
  EXPECT_TRUE(isCompleteSerialNumber(QStringLiteral("AB03240007") + QChar(160)));
  EXPECT_FALSE(isCompleteSerialNumber("AB0324"));
  EXPECT_FALSE(isCompleteSerialNumber(QStringLiteral("AB") + QChar(160) + QStringLiteral("0324")));
}

TEST_F(ValueTexts, MergeFieldNamesAndLetterTemplateCaptions) {
  EXPECT_EQ(publicFieldName("Technik Daten", "Nächster Termin"), "Technik_Daten_Nächster_Termin");
  EXPECT_EQ(publicFieldName("", "Umsatz 2024"), "_Umsatz_2024");
  EXPECT_TRUE(isLetterTemplateCaption("Umsatz 2024_a"));
  for (const char* special : {"Größe", "a-b", "Preis/Stück", "€"})
    EXPECT_FALSE(isLetterTemplateCaption(QString::fromUtf8(special))) << special;
}

}  // namespace
}  // namespace velmora::database
