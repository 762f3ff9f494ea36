// Card numbers as stored and shown: protected under the tenant's key, opened
// only with it (a wrong or missing key is an error, never text), clear rows
// of older versions read as they are, and the mask.

#include "desk/bankdata/card_numbers.h"

#include "platform/registry/hive.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <QFile>
#include <QUuid>

namespace velmora::desk {
namespace {

QString freshKey() { return cardNumberKeyName(QUuid::createUuid().toString()); }

void writeKeyFile(const QString& keyName, const QByteArray& bytes) {
  QFile file(registry::hiveFolder() + u'/' + keyName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(CardNumbers, ASealedNumberOpensWithTheTenantsKeyAndHidesItsDigits) {
  const QString key = freshKey();
  const QString number = QStringLiteral("4111 1111 1111 1234");
  const QString sealed = sealCardNumber(number, key);
  EXPECT_TRUE(sealed.startsWith(QStringLiteral("protected:1:")));
  EXPECT_FALSE(sealed.contains(QStringLiteral("1234")));
  EXPECT_NE(sealCardNumber(number, key), sealed) << "every seal has its own nonce";
  EXPECT_EQ(readCardNumber(sealed, key).number, number);
  EXPECT_TRUE(readCardNumber(sealed, key).error.isEmpty());

  // The longest number the form takes still fits the column.
  EXPECT_LE(sealCardNumber(QString(100, u'9'), key).size(), 200);
  EXPECT_EQ(sealCardNumber(QString(), key), QString());
}

TEST(CardNumbers, AClearNumberOfAnOlderVersionIsReadAsItIs) {
  const CardNumberRead read = readCardNumber(QStringLiteral("5500000000000004"), freshKey());
  EXPECT_EQ(read.number, QStringLiteral("5500000000000004"));
  EXPECT_TRUE(read.error.isEmpty());
  EXPECT_FALSE(isSealedCardNumber(QStringLiteral("5500000000000004")));
}

// Each failure is an error with its reason and no number: never the stored
// bytes, never text decrypted under the wrong key.
TEST(CardNumbers, ANumberTheKeyCannotOpenIsAnErrorNotText) {
  const QString key = freshKey();
  const QString sealed = sealCardNumber(QStringLiteral("4111111111111111"), key);
  QString tampered = sealed;
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';
  const QString otherTenant = freshKey();
  (void)sealCardNumber(QStringLiteral("1"), otherTenant);  // that tenant has a key of its own

  const struct {
    const char* name;
    QString stored;
    QString key;
    const char* reason;
  } cases[] = {
      {"another tenant's key", sealed, otherTenant, "anderen Schlüssel"},
      {"changed after sealing", tampered, key, "anderen Schlüssel"},
      {"no key on this machine", sealed, freshKey(), "fehlt"},
      {"cut short", QStringLiteral("protected:1:AAAA"), key, "beschädigt"},
      {"not base64", QStringLiteral("protected:1:%%%%not-base64%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%"), key,
       "beschädigt"},
  };
  for (const auto& c : cases) {
    const CardNumberRead read = readCardNumber(c.stored, c.key);
    EXPECT_FALSE(read.number.has_value()) << c.name;
    EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << read.error.toStdString();
  }
}

TEST(CardNumbers, AReplacedKeyFileMakesTheOldNumbersUnreadable) {
  const QString key = freshKey();
  const QString sealed = sealCardNumber(QStringLiteral("4111111111111111"), key);
  QByteArray other(crypto_secretbox_KEYBYTES, '\0');
  randombytes_buf(other.data(), other.size());
  writeKeyFile(key, other);
  EXPECT_FALSE(readCardNumber(sealed, key).number.has_value());
  EXPECT_FALSE(readCardNumber(sealed, key).error.isEmpty());
}

TEST(CardNumbers, TheMaskShowsOnlyTheLastFourDigits) {
  const struct {
    const char* number;
    const char* masked;
  } cases[] = {
      {"4111111111111234", "************1234"},
      {"4111 1111 1111 1234", "**** **** **** 1234"},
      {"3782-822463-10005", "****-******-*0005"},
      {"1234", "1234"},
      {"12", "12"},
      {"", ""},
      {"12a34b56", "**a34b56"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(maskCardNumber(QString::fromUtf8(c.number)), QString::fromUtf8(c.masked)) << c.number;
}

}  // namespace
}  // namespace velmora::desk
