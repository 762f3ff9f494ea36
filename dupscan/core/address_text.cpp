#include "dupscan/core/address_text.h"

#include "platform/text/charclass.h"

namespace velmora::dupscan {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

QByteArray TrimText(const QByteArray& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && isTrimmed(s[begin])) ++begin;
  while (end > begin && isTrimmed(s[end - 1])) --end;
  return s.mid(begin, end - begin);
}

QByteArray ExtractHouseNumber(const QByteArray& street) {
  qsizetype left = street.size();
  while (left > 0 && (isDigit(street[left - 1]) || (left >= 2 && isDigit(street[left - 2])))) --left;
  return street.mid(left);
}

QByteArray FirstDigitRun(const QByteArray& s) {
  qsizetype begin = 0;
  while (begin < s.size() && !isDigit(s[begin])) ++begin;
  qsizetype end = begin;
  while (end < s.size() && isDigit(s[end])) ++end;
  return s.mid(begin, end - begin);
}

int FindWholeNumber(const QByteArray& number, const QByteArray& text) {
  if (number == text) return 1;
  const qsizetype last = text.size() - number.size() + 1;
  const auto digitAt = [&text](qsizetype index) { return index >= 0 && index < text.size() && isDigit(text[index]); };
  for (qsizetype p = 1; p <= last; ++p) {
    if (text.mid(p - 1, number.size()) != number) continue;
    const bool digitBefore = digitAt(p - 2);
    const bool digitAfter = digitAt(p - 1 + number.size());
    bool found;
    if (p == 1)
      found = !digitAfter;
    else if (p == last)
      found = !digitBefore;
    else
      found = !digitBefore && !digitAfter;
    if (found) return int(p);
  }
  return 0;
}

QByteArray UpperCaseGerman(const QByteArray& s) {
  QByteArray out = s;
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || b == 0xE4 || b == 0xF6 || b == 0xFC) c = static_cast<char>(b - 0x20);
  }
  return out;
}

bool IsGermanSpecial(unsigned char c) {
  switch (c) {
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xDF:
    case 0xE4:
    case 0xF6:
    case 0xFC: return true;
    default: return false;
  }
}

bool HasGermanSpecial(const QByteArray& s) {
  for (char c : s)
    if (IsGermanSpecial(static_cast<unsigned char>(c))) return true;
  return false;
}

QByteArray SplitRight(QByteArray& s, int n) {
  if (s.size() < n) {
    QByteArray right = s;
    s.clear();
    return right;
  }
  if (n <= 0) return {};
  QByteArray right = s.right(n);
  s.chop(n);
  return right;
}

QByteArray UpperCaseAnsi(const QByteArray& s) {
  QByteArray out = s;
  for (char& c : out) c = static_cast<char>(text::toUpperByte(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace velmora::dupscan
