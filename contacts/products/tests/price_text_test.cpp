// The price as typed and shown: the keys the price field takes, the exact
// value of a typed price, and the two-decimal display with the currency.

#include "contacts/products/price_text.h"

#include "contacts/products/price_edit.h"
#include "database/session/product_price_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace velmora::contacts {
namespace {

TEST(PriceField, TakesDigitsOneCommaAndBackspaceOnly) {
  const struct {
    const char* typed;  // "\b" is backspace
    const char* shown;
  } cases[] = {
      {"12,5", "12,5"},    {"12.5", "125"}, {"1,2,3", "1,23"},   {"7a-€ 9", "79"},      {"12,5\b", "12,"},
      {"12,\b,7", "12,7"}, {",5", ",5"},    {"123456", "12345"}, {"1,23456", "1,2345"},
  };
  for (const auto& c : cases) {
    TPriceEdit field;
    field.setFocus();
    for (const QChar key : QString::fromUtf8(c.typed)) {
      if (key == u'\b') {
        QTest::keyClick(&field, Qt::Key_Backspace);
      } else {
        // As a keyboard sends it: the key's text, also for "€".
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QApplication::sendEvent(&field, &press);
      }
    }
    EXPECT_EQ(field.text(), QString::fromUtf8(c.shown)) << c.typed;
  }
}

TEST(PriceText, ATypedPriceIsAnExactDecimal) {
  const struct {
    const char* text;
    std::optional<db::Decimal> value;
  } cases[] = {
      {"12,5", db::Decimal{125, 1}}, {"0,125", db::Decimal{125, 3}}, {"12", db::Decimal{12, 0}},
      {"12,", db::Decimal{12, 0}},   {",5", db::Decimal{5, 1}},      {"", std::nullopt},
      {",", std::nullopt},           {"1.5", std::nullopt},          {"1,2,3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parsePriceText(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(PriceText, StoredPricesShowWithTwoDecimalsAndTheCurrency) {
  const struct {
    db::Value price;
    const char* edit;
    const char* display;
  } cases[] = {
      {db::Value::decimal(125000, 4), "12,50", "12,50 €"},
      {db::Value::decimal(1250, 4), "0,125", "0,13 €"},
      {db::Value::decimal(12449, 4), "1,2449", "1,24 €"},
      {db::Value::decimal(0, 0), "0,00", "0,00 €"},
      {db::Value::decimal(999999999, 4), "99999,9999", "100000,00 €"},
      {db::Value(), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(priceEditText(c.price), QString::fromUtf8(c.edit)) << c.display;
    EXPECT_EQ(database::DisplayProductPrice(c.price, QStringLiteral("€")), QString::fromUtf8(c.display)) << c.display;
  }
}

}  // namespace
}  // namespace velmora::contacts
