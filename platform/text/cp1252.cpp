#include "platform/text/cp1252.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmora::text {

namespace {

// 0x80-0x9F: the Windows additions; the undefined bytes keep their C1 value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

int unicodeToCp1252(char16_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == ch) return static_cast<int>(0x80 + i);
  }
  return -1;
}

QString fromCp1252(const QByteArray& bytes) {
  // Outside 0x80-0x9F the code page is Latin-1, which Qt decodes fastest.
  const auto windowsAddition = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 && byte <= 0x9F;
  };
  if (std::none_of(bytes.begin(), bytes.end(), windowsAddition)) return QString::fromLatin1(bytes);
  QString result(bytes.size(), Qt::Uninitialized);
  QChar* out = result.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    out[i] = QChar(cp1252ToUnicode(static_cast<unsigned char>(bytes[i])));
  }
  return result;
}

QString fromCp1252(const char* zeroTerminated) {
  if (zeroTerminated == nullptr) return {};
  return fromCp1252(QByteArray(zeroTerminated, static_cast<qsizetype>(std::strlen(zeroTerminated))));
}

QByteArray toCp1252(const QString& text) {
  QByteArray result(text.size(), Qt::Uninitialized);
  qsizetype length = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i].unicode();
    // A surrogate pair is one character the code page lacks: one '?'.
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ++i;
    const int byte = unicodeToCp1252(ch);
    result[length++] = static_cast<char>(byte < 0 ? '?' : byte);
  }
  result.truncate(length);
  return result;
}

bool fitsCp1252(const QString& text) {
  for (const QChar ch : text) {
    if (unicodeToCp1252(ch.unicode()) < 0) return false;
  }
  return true;
}

}  // namespace velmora::text
