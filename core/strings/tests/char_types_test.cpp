#include "core/strings/char_types.h"

#include "core/strings/delimiter_set.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

TEST(CharTypes, BitsOfEachByte) {
  struct Case {
    int byte;
    std::uint16_t bits;
  };
  const std::uint16_t number = ctIntegerChar | ctNumberChar | ctFloatChar;
  const Case cases[] = {
      {'A', ctUpper | ctAsciiUpper},
      {'E', ctUpper | ctAsciiUpper | ctFloatChar},
      {'e', ctLower | ctAsciiLower | ctFloatChar},
      {'z', ctLower | ctAsciiLower},
      {'0', ctDigit | number},
      {'9', ctDigit | number},
      {'+', ctPunct | number | ctDelimiter},
      {'-', ctPunct | number | ctDelimiter},
      {',', ctPunct | ctNumberChar | ctFloatChar | ctDelimiter},
      {'.', ctPunct | ctNumberChar | ctFloatChar | ctDelimiter},
      {' ', ctDelimiter},
      {'@', ctPunct | ctDelimiter},
      {'_', ctPunct | ctDelimiter},
      {'`', ctPunct},
      {'~', ctPunct | ctDelimiter},
      {'\t', ctDelimiter | ctControl},
      {31, ctDelimiter | ctControl},
      {0, ctControl},
      {127, 0},
      {0xC4, ctUpper},  // Ä: the fixed rules look at 7-bit codes only
      {0xDF, ctLower},  // ß
      {0x80, ctPunct},  // euro sign
      {0xA0, 0},        // no-break space
  };
  for (const Case& c : cases) EXPECT_EQ(charTypeTable()[c.byte], c.bits) << "byte " << c.byte;
}

TEST(CharTypes, StandardDelimitersAreTheNonAlphanumeric7BitCodes) {
  for (int byte : {1, 32, 47, 58, 64, 91, 95, 123, 126}) {
    EXPECT_TRUE(StandardDelimiters.contains(static_cast<unsigned char>(byte))) << byte;
  }
  for (int byte : {0, 48, 57, 65, 90, 96, 97, 122, 127, 128, 0xC4, 255}) {
    EXPECT_FALSE(StandardDelimiters.contains(static_cast<unsigned char>(byte))) << byte;
  }
  const DelimiterSet high = DelimiterSet::of("\xFF");
  EXPECT_TRUE(high.contains(static_cast<unsigned char>(0xFF)));
  EXPECT_FALSE(high.contains(static_cast<unsigned char>(0x7F)));
}

}  // namespace
}  // namespace velmora::core
