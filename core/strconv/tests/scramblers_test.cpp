#include "core/strconv/scramblers.h"

#include <gtest/gtest.h>

#include <random>

namespace velmora::strconv {
namespace {

QByteArray upperAsciiOnly(QByteArray s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return s;
}

QByteArray randomBytes(std::mt19937& rng, int maxLength) {
  QByteArray s(std::uniform_int_distribution<int>(0, maxLength)(rng), '\0');
  for (char& c : s) c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
  return s;
}

// Texts scrambled by an earlier build must still be read: these outputs are
// the stored format of the constants, worked out apart from this code.
TEST(Scramblers, EncryptedTextsAreStable) {
  struct Case {
    QByteArray text;
    int key;
    const char* hex;
  };
  const Case cases[] = {
      {"Geheim", 4711, "55e5e926ac79"},
      {"pinecrowd", 0, "70c3f7cf0df57c8f20"},
      {"M\xFCller-L\xFC"
       "denscheid",
       -1, "b22a82e8e64f150494a644593e56715ddfbd"},
      {QByteArray("\x00\xFF", 2), 65535, "ff93"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strEncrypt(c.text, c.key).toHex(), QByteArray(c.hex)) << c.text.constData();
    EXPECT_EQ(strDecrypt(QByteArray::fromHex(c.hex), c.key), c.text) << c.text.constData();
  }
}

TEST(Scramblers, DecryptReversesEncryptForAnyTextAndKey) {
  std::mt19937 rng(20040305);
  for (int i = 0; i < 2000; ++i) {
    const QByteArray s = randomBytes(rng, 64);
    const int key =
        std::uniform_int_distribution<int>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())(rng);
    const QByteArray scrambled = strEncrypt(s, key);
    ASSERT_EQ(scrambled.size(), s.size());
    ASSERT_EQ(strDecrypt(scrambled, key), s) << s.toHex().constData() << " key " << key;
  }
  EXPECT_TRUE(strEncrypt(QByteArray(), 4711).isEmpty());
}

TEST(Scramblers, OnlyTheLow16BitsOfTheKeyCount) {
  const QByteArray s("Passwort");
  EXPECT_EQ(strEncrypt(s, 4711), strEncrypt(s, 4711 + 65536));
  EXPECT_EQ(strEncrypt(s, -1), strEncrypt(s, 65535));
  EXPECT_NE(strEncrypt(s, 4711), strEncrypt(s, 4711 ^ 0x100));
}

TEST(Scramblers, CodierenSubstitutesTheAlphabet) {
  const std::pair<const char*, const char*> cases[] = {
      {"Velmora 4.0", "0XUARCQ 3H;"},
      {"abc xyz", "Q7M J8P"},
      {"Stra\xDF"
       "e 12!",
       ":*CQ\xDFX WE6"},  // ß has no upper case here and is not in the alphabet
      {"", ""},
  };
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(codieren(plain), QByteArray(coded)) << plain;
    EXPECT_EQ(DeCodieren(coded), upperAsciiOnly(plain)) << plain;
  }
}

TEST(Scramblers, DeCodierenReversesCodierenUpToCase) {
  std::mt19937 rng(1899);
  for (int i = 0; i < 2000; ++i) {
    const QByteArray s = randomBytes(rng, 48);
    const QByteArray coded = codieren(s);
    ASSERT_EQ(coded.size(), s.size());
    ASSERT_EQ(DeCodieren(coded), upperAsciiOnly(s)) << s.toHex().constData();
  }
  // Lower-case input decodes to the upper-case text.
  EXPECT_EQ(DeCodieren(codieren("m\xE4rz")), QByteArray("M\xE4RZ"));
}

}  // namespace
}  // namespace velmora::strconv
