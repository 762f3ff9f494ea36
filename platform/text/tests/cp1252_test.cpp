#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

namespace velmora::text {
namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  QByteArray all;
  for (int c = 0; c < 256; ++c) all.append(static_cast<char>(c));
  const QString text = fromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(toCp1252(text), all);
}

TEST(Cp1252, MapsTheWindowsCharacters) {
  struct Case {
    unsigned char byte;
    char16_t unicode;
  };
  const Case cases[] = {
      {0x41, u'A'},
      {0x80, 0x20AC},
      {0x84, 0x201E},
      {0x8A, 0x0160},
      {0x96, 0x2013},
      {0x9F, 0x0178},
      {0xC4, u'Ä'},
      {0xDF, u'ß'},
      {0xFC, u'ü'},
      {0xA0, 0x00A0},
      // The five undefined bytes stand for their C1 controls.
      {0x81, 0x0081},
      {0x8D, 0x008D},
      {0x8F, 0x008F},
      {0x90, 0x0090},
      {0x9D, 0x009D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252ToUnicode(c.byte), c.unicode) << int(c.byte);
    EXPECT_EQ(unicodeToCp1252(c.unicode), c.byte) << int(c.byte);
  }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(toCp1252(QStringLiteral("Straße €5 Ωmega")), QByteArray("Stra\xDF\x65 \x80"
                                                                    "5 ?mega"));
  EXPECT_EQ(toCp1252(QString::fromUtf8("a\xF0\x9F\x98\x80z")), QByteArray("a?z"));  // one '?' per emoji
  EXPECT_EQ(unicodeToCp1252(0x0080), -1);  // C1 0x80 is no cp1252 byte: 0x80 is the euro sign
  EXPECT_TRUE(fitsCp1252(QStringLiteral("Müller – „Zitat“")));
  EXPECT_FALSE(fitsCp1252(QStringLiteral("Ωmega")));
}

TEST(Cp1252, ZeroTerminatedInput) {
  EXPECT_EQ(fromCp1252(static_cast<const char*>(nullptr)), QString());
  EXPECT_EQ(fromCp1252("M\xFCller"), QStringLiteral("Müller"));
}

}  // namespace
}  // namespace velmora::text
