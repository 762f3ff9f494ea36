#include "platform/richtext/rtf_tokenizer.h"

#include <algorithm>
#include <limits>

namespace velmora::richtext::detail {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfTokenizer::next() {
  RtfToken token;
  if (pendingBinary_ >= 0) {
    const qsizetype length = std::min(pendingBinary_, input_.size() - position_);
    token.kind = RtfToken::Binary;
    token.offset = position_;
    token.text = input_.sliced(position_, length);
    position_ += length;
    pendingBinary_ = -1;
    return token;
  }
  while (position_ < input_.size() && (input_[position_] == '\r' || input_[position_] == '\n')) ++position_;
  token.offset = position_;
  if (position_ >= input_.size()) return token;
  const char c = input_[position_];
  if (c == '{' || c == '}') {
    token.kind = c == '{' ? RtfToken::GroupOpen : RtfToken::GroupClose;
    ++position_;
    return token;
  }
  if (c == '\\') return controlSequence(position_);
  qsizetype end = position_;
  while (end < input_.size()) {
    const char b = input_[end];
    if (b == '\\' || b == '{' || b == '}' || b == '\r' || b == '\n') break;
    ++end;
  }
  token.kind = RtfToken::Text;
  token.text = input_.sliced(position_, end - position_);
  position_ = end;
  return token;
}

RtfToken RtfTokenizer::controlSequence(qsizetype start) {
  RtfToken token;
  token.offset = start;
  qsizetype p = start + 1;
  if (p >= input_.size()) {
    position_ = p;
    return token;  // a lone backslash at the end: nothing more
  }
  const char c = input_[p];
  if (!isLetter(c)) {
    position_ = p + 1;
    if (c == '\\' || c == '{' || c == '}') {
      token.kind = RtfToken::Text;
      token.text = input_.sliced(p, 1);
      return token;
    }
    if (c == '\r' || c == '\n') {
      token.kind = RtfToken::ControlWord;
      token.text = "par";
      return token;
    }
    if (c == '\'') {
      const int high = p + 1 < input_.size() ? hexValue(input_[p + 1]) : -1;
      const int low = p + 2 < input_.size() ? hexValue(input_[p + 2]) : -1;
      if (high >= 0 && low >= 0) {
        token.kind = RtfToken::HexByte;
        token.byte = static_cast<unsigned char>(high * 16 + low);
        position_ = p + 3;
        return token;
      }
    }
    token.kind = RtfToken::ControlSymbol;
    token.symbol = c;
    return token;
  }
  qsizetype end = p;
  while (end < input_.size() && isLetter(input_[end])) ++end;
  token.kind = RtfToken::ControlWord;
  token.text = input_.sliced(p, end - p);
  qsizetype digits = end;
  const bool negative = digits < input_.size() && input_[digits] == '-' && digits + 1 < input_.size() &&
                        isDigit(input_[digits + 1]);
  if (negative) ++digits;
  if (digits < input_.size() && isDigit(input_[digits])) {
    long long value = 0;
    while (digits < input_.size() && isDigit(input_[digits])) {
      // More digits than an int holds are read but saturate.
      value = std::min<long long>(value * 10 + (input_[digits] - '0'), 1LL << 40);
      ++digits;
    }
    if (negative) value = -value;
    value = std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    token.parameter = static_cast<int>(value);
    token.hasParameter = true;
    end = digits;
  }
  // One blank after a control word belongs to it.
  if (end < input_.size() && input_[end] == ' ') ++end;
  position_ = end;
  if (token.text == "bin" && token.hasParameter && token.parameter > 0) pendingBinary_ = token.parameter;
  return token;
}

}  // namespace velmora::richtext::detail
