#pragma once

#include "platform/richtext/rtf_content.h"

class QTextDocument;

namespace velmora::richtext::detail {

// Replaces the document's content with the parsed content: its paragraphs
// as blocks, list items in their lists, tables, pictures as resources of the
// document, and the default font and tab distance.
void buildDocument(const RtfContent& content, QTextDocument& document);

}  // namespace velmora::richtext::detail
