#include "core/controls/char_array.h"

#include "platform/text/cp1252.h"

#include <algorithm>

namespace velmora::core {

void StrToCharArray(const QString& text, CharArray& block) {
  block.fill('\0');
  const QByteArray bytes = text::toCp1252(text);
  std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), kCharArraySize), block.begin());
}

QString CharArrayToStr(const CharArray& block) {
  QByteArray bytes;
  bytes.reserve(kCharArraySize);
  for (char byte : block) {
    if (byte != '\0') bytes.append(byte);
  }
  return text::fromCp1252(bytes);
}

}  // namespace velmora::core
