// Fuzz target of the code page 1252 conversion, both directions. The input
// as bytes must come back byte for byte (every byte, 0x80-0x9F and the five
// undefined ones included, is one character that fits the code page); read
// as UTF-16 text it converts one byte per character, a character the code
// page lacks (a surrogate pair counting as one) as '?', and the characters
// that fit come back unchanged.
#include "platform/text/cp1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkBytes(const QByteArray& bytes) {
  const QString text = velmora::text::fromCp1252(bytes);
  check(text.size() == bytes.size());
  check(velmora::text::fitsCp1252(text));
  check(velmora::text::toCp1252(text) == bytes);
  // The zero-terminated form ends at the first NUL.
  const qsizetype nul = bytes.indexOf('\0');
  check(velmora::text::fromCp1252(bytes.constData()) == text.left(nul < 0 ? text.size() : nul));
}

void checkText(const QString& text) {
  using namespace velmora::text;
  const QByteArray bytes = toCp1252(text);
  const QString back = fromCp1252(bytes);
  qsizetype k = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++k) {
    check(k < back.size());
    const char16_t ch = text[i].unicode();
    if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      check(back[k] == u'?');
      ++i;
      continue;
    }
    const int byte = unicodeToCp1252(ch);
    check(byte < 0 ? back[k] == u'?' : back[k] == QChar(ch));
    if (byte >= 0) check(cp1252ToUnicode(static_cast<unsigned char>(byte)) == ch);
  }
  check(k == back.size());
  check(fitsCp1252(text) == (back == text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  checkBytes(bytes);
  checkText(QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2));
  checkText(QString::fromUtf8(bytes));
  return 0;
}
