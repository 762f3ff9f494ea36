#include "platform/richtext/rtf_reader.h"

#include "platform/richtext/rtf_content.h"
#include "platform/richtext/rtf_document_builder.h"
#include "platform/richtext/rtf_parser.h"

#include <QTextDocument>

namespace velmora::richtext {

bool isRtf(QByteArrayView bytes) { return detail::startsAsRtf(bytes); }

std::optional<RtfError> readRtfInto(QByteArrayView rtf, QTextDocument& document) {
  detail::RtfContent content;
  detail::RtfParser parser;
  if (auto error = parser.parse(rtf, content)) return error;
  detail::buildDocument(content, document);
  return std::nullopt;
}

RtfReadResult readRtf(QByteArrayView rtf) {
  RtfReadResult result;
  auto document = std::make_unique<QTextDocument>();
  result.error = readRtfInto(rtf, *document);
  if (!result.error) result.document = std::move(document);
  return result;
}

}  // namespace velmora::richtext
