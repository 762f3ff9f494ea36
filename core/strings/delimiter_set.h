#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// A set of byte values (256 bits): the delimiters of whole-word searches and
// of splitting. Usable in constant expressions, so that fixed sets are
// compile-time constants.
namespace velmora::core {

class DelimiterSet {
 public:
  constexpr DelimiterSet() = default;

  // The set of the given bytes, e.g. DelimiterSet::of(",;").
  static constexpr DelimiterSet of(std::string_view bytes) {
    DelimiterSet set;
    for (const char c : bytes) set.insert(static_cast<unsigned char>(c));
    return set;
  }

  constexpr DelimiterSet& insert(unsigned char byte) {
    words_[byte >> 6] |= std::uint64_t{1} << (byte & 63);
    return *this;
  }

  // Adds the bytes first to last, both included.
  constexpr DelimiterSet& insertRange(unsigned char first, unsigned char last) {
    for (int c = first; c <= last; ++c) insert(static_cast<unsigned char>(c));
    return *this;
  }

  constexpr bool contains(unsigned char byte) const { return (words_[byte >> 6] >> (byte & 63)) & 1U; }
  constexpr bool contains(char byte) const { return contains(static_cast<unsigned char>(byte)); }

  constexpr bool empty() const {
    for (const std::uint64_t word : words_) {
      if (word != 0) return false;
    }
    return true;
  }

  constexpr bool operator==(const DelimiterSet&) const = default;

 private:
  std::array<std::uint64_t, 4> words_{};
};

// The delimiters of whole-word work: the 7-bit codes that are neither letters
// nor digits, 1-47, 58-64, 91-95 and 123-126 (NUL, the back quote and DEL are
// not among them).
inline constexpr DelimiterSet StandardDelimiters =
    DelimiterSet().insertRange(1, 47).insertRange(58, 64).insertRange(91, 95).insertRange(123, 126);

}  // namespace velmora::core
