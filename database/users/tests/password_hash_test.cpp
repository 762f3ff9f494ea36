#include "database/users/password_hash.h"

#include <gtest/gtest.h>

namespace velmora::database {
namespace {

TEST(PasswordHash, VerifiesOnlyTheHashedPassword) {
  const QString password = QStringLiteral("Grüße 2024!");
  const QByteArray hash = hashPassword(password);

  EXPECT_FALSE(hash.contains(password.toUtf8()));
  EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
  EXPECT_TRUE(verifyPassword(password, hash));
  EXPECT_FALSE(verifyPassword(QStringLiteral("grüße 2024!"), hash));
  EXPECT_FALSE(verifyPassword(QString(), hash));
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
  const QByteArray first = hashPassword(QStringLiteral("geheim"));
  const QByteArray second = hashPassword(QStringLiteral("geheim"));
  EXPECT_NE(first, second);
  EXPECT_TRUE(verifyPassword(QStringLiteral("geheim"), second));
}

TEST(PasswordHash, TextsThatAreNoHashNeverVerify) {
  // The stored form of older tenants or a damaged row must not let anyone in,
  // not even with the stored text itself as password.
  for (const QByteArray& stored :
       {QByteArray(), QByteArray("geheim"), QByteArray("$argon2id$v=19$"), QByteArray(200, 'x')}) {
    EXPECT_FALSE(verifyPassword(QString::fromLatin1(stored), stored)) << stored.toStdString();
  }
}

}  // namespace
}  // namespace velmora::database
