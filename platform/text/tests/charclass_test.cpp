#include "platform/text/charclass.h"

#include <gtest/gtest.h>

namespace velmora::text {
namespace {

TEST(CharClass, CaseMapsOfTheCodePage) {
  struct Case {
    unsigned char lower;
    unsigned char upper;
  };
  // Pairs that map both ways.
  const Case pairs[] = {{'a', 'A'},   {'z', 'Z'},   {0xE4, 0xC4}, {0xF6, 0xD6}, {0xFC, 0xDC}, {0x9A, 0x8A},
                        {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xE0, 0xC0}, {0xFE, 0xDE}};
  for (const Case& c : pairs) {
    EXPECT_EQ(toUpperByte(c.lower), c.upper) << int(c.lower);
    EXPECT_EQ(toLowerByte(c.upper), c.lower) << int(c.upper);
  }
  // Letters without a partner in the code page, and non-letters, stay.
  for (int same : {0xDF, 0xB5, 0x83, 0xAA, 0xBA, 0xD7, 0xF7, int('1'), int('@'), 0x80}) {
    EXPECT_EQ(toUpperByte(static_cast<unsigned char>(same)), same) << int(same);
    EXPECT_EQ(toLowerByte(static_cast<unsigned char>(same)), same) << int(same);
  }
}

TEST(CharClass, Classes) {
  struct Case {
    unsigned char byte;
    std::uint16_t set;
    std::uint16_t unset;
  };
  const Case cases[] = {
      {'A', ccUpper | ccAlpha | ccHexDigit, ccLower | ccPunct},
      {'g', ccLower | ccAlpha, ccUpper | ccHexDigit},
      {0xC4, ccUpper | ccAlpha, ccLower | ccPunct},  // Ä
      {0xDF, ccLower | ccAlpha, ccUpper},            // ß
      {'7', ccDigit | ccHexDigit, ccAlpha | ccPunct},
      {' ', ccSpace | ccBlank, ccPunct | ccControl},
      {'\t', ccSpace | ccBlank | ccControl, ccPunct},
      {'\n', ccSpace | ccControl, ccBlank},
      {0xA0, ccSpace | ccBlank, ccPunct},
      {'-', ccPunct, ccAlpha | ccDigit},
      {0x80, ccPunct, ccAlpha},              // euro sign
      {0xD7, ccPunct, ccAlpha},              // multiplication sign
      {0xB2, ccPunct, ccDigit},              // superscript two
      {0x81, ccControl, ccPunct | ccAlpha},  // undefined byte
      {0x00, ccControl, ccSpace},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(charClassTable()[c.byte] & c.set, c.set) << int(c.byte);
    EXPECT_EQ(charClassTable()[c.byte] & c.unset, 0) << int(c.byte);
  }
}

}  // namespace
}  // namespace velmora::text
