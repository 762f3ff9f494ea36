#include "platform/richtext/rtf_codepage.h"

#include "platform/text/cp1252.h"

namespace velmora::richtext::detail {

int codePageOfCharset(int charset) {
  switch (charset) {
    case 0:  // ANSI
    case 2:  // symbol fonts: their bytes are read as 1252, as the font's glyph codes
      return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;  // OEM
    default: return 0;
  }
}

namespace {

QByteArray converterName(int codePage) {
  switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    default: return "windows-" + QByteArray::number(codePage);
  }
}

}  // namespace

QString RtfTextDecoder::decode(const QByteArray& bytes, int codePage) {
  if (codePage == 1252 || codePage <= 0) return text::fromCp1252(bytes);
  auto found = decoders_.find(codePage);
  if (found == decoders_.end()) {
    auto decoder =
        std::make_shared<QStringDecoder>(converterName(codePage).constData(), QStringConverter::Flag::Stateless);
    if (!decoder->isValid()) decoder.reset();
    found = decoders_.insert(codePage, decoder);
  }
  if (!found.value()) return text::fromCp1252(bytes);
  return found.value()->decode(bytes);
}

}  // namespace velmora::richtext::detail
