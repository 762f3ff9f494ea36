#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>

#include <memory>

// The 8-bit text of an RTF file: bytes of the document's code page
// (\ansicpg), or of a font's character set (\fcharset, \cpg). Code page 1252
// goes through the system's own byte-exact conversion; others through Qt's
// converters, with 1252 where Qt has none.
namespace velmora::richtext::detail {

// The Windows code page of an RTF font character set; 0 for the document's.
int codePageOfCharset(int charset);

class RtfTextDecoder {
 public:
  QString decode(const QByteArray& bytes, int codePage);

 private:
  QHash<int, std::shared_ptr<QStringDecoder>> decoders_;
};

}  // namespace velmora::richtext::detail
