#include "core/strconv/scramblers.h"

#include "core/strconv/ascii.h"

#include <array>

namespace velmora::strconv {

namespace {

static_assert(sizeof(kCodeSourceAlphabet) == 47 && sizeof(kCodeTargetAlphabet) == 47, "46 characters each");

enum class Direction { Scramble, Unscramble };

AnsiString runningKey(const AnsiString& s, int key, Direction direction) {
  auto running = static_cast<std::uint16_t>(key);
  AnsiString result(s.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const auto in = static_cast<unsigned char>(s[i]);
    const auto out = static_cast<unsigned char>(in ^ (running >> 8));
    result[i] = static_cast<char>(out);
    // Both directions feed the scrambled byte into the key, so they stay in step.
    const unsigned scrambled = direction == Direction::Scramble ? out : in;
    running = static_cast<std::uint16_t>((running + scrambled) * kScrambleMultiplier + kScrambleAddend);
  }
  return result;
}

using ByteMap = std::array<unsigned char, 256>;

// Byte -> byte after upper-casing, with the alphabet characters substituted.
ByteMap substitution(const char* from, const char* to) {
  ByteMap map{};
  for (unsigned c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(detail::upper(static_cast<char>(c)));
  for (unsigned c = 0; c < 256; ++c) {
    for (int i = 0; from[i] != '\0'; ++i) {
      if (map[c] == static_cast<unsigned char>(from[i])) {
        map[c] = static_cast<unsigned char>(to[i]);
        break;
      }
    }
  }
  return map;
}

AnsiString substitute(const AnsiString& s, const ByteMap& map) {
  AnsiString result(s.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < s.size(); ++i) result[i] = static_cast<char>(map[static_cast<unsigned char>(s[i])]);
  return result;
}

}  // namespace

AnsiString strEncrypt(const AnsiString& S, int Key) { return runningKey(S, Key, Direction::Scramble); }

AnsiString strDecrypt(const AnsiString& S, int Key) { return runningKey(S, Key, Direction::Unscramble); }

AnsiString codieren(const AnsiString& S) {
  static const ByteMap map = substitution(kCodeSourceAlphabet, kCodeTargetAlphabet);
  return substitute(S, map);
}

AnsiString DeCodieren(const AnsiString& S) {
  static const ByteMap map = substitution(kCodeTargetAlphabet, kCodeSourceAlphabet);
  return substitute(S, map);
}

}  // namespace velmora::strconv
