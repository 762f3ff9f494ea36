#include "core/strconv/decimal_text.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace velmora::strconv {
namespace {

// Each test picks the user's locale; the default is put back afterwards.
class DecimalText : public ::testing::Test {
 protected:
  void TearDown() override { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

struct Case {
  const char* text;
  const char* result;
};

void expectBothForms(QByteArray (*bytes)(const QByteArray&), QString (*qstring)(const QString&),
                     std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(bytes(c.text), QByteArray(c.result)) << c.text;
    EXPECT_EQ(qstring(QString::fromLatin1(c.text)), QString::fromLatin1(c.result)) << c.text;
  }
}

TEST_F(DecimalText, CurCompValUsesTheGermanSeparator) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  expectBothForms(GetCurCompVal, GetCurCompVal,
                  {{"12.5", "12,5"},
                   {"12,5", "12,5"},
                   {"1.234.5", "1,234.5"},  // only the first point
                   {"1,2,3", "1,2,3"},
                   {"125", "125"},
                   {"", ""}});
}

TEST_F(DecimalText, CurCompValUsesTheEnglishSeparator) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  expectBothForms(GetCurCompVal, GetCurCompVal, {{"12,5", "12.5"}, {"12.5", "12.5"}, {"1,2,3", "1.2,3"}});
}

TEST_F(DecimalText, ASeparatorTheCodePageLacksLeavesTheBytesAlone) {
  QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
  const QString separator = QLocale().decimalPoint();
  ASSERT_FALSE(text::fitsCp1252(separator)) << "the locale data no longer has a non-Latin separator";
  EXPECT_EQ(GetCurCompVal(QByteArray("12.5")), QByteArray("12.5"));
  EXPECT_EQ(GetCurCompVal(QStringLiteral("12.5")), QStringLiteral("12") + separator + QStringLiteral("5"));
}

TEST_F(DecimalText, CurrencyValMakesADecimalPoint) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  expectBothForms(
      GetCurrencyVal, GetCurrencyVal,
      {{"", "0"}, {"12,5", "12.5"}, {"12.5", "12.5"}, {"1.234,5", "1.234.5"}, {"1,2,3", "1.2,3"}, {"7", "7"}});
}

}  // namespace
}  // namespace velmora::strconv
