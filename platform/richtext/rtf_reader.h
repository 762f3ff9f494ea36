#pragma once

#include "platform/richtext/rtf_error.h"

#include <QByteArrayView>

#include <memory>
#include <optional>

class QTextDocument;

// Reads RTF into a QTextDocument. A pure parser: bytes in, a document or an
// error out; no window, no file, no database.
//
// Read: the 8-bit text in the document's code page (\ansicpg, 1252 byte for
// byte) or a font's (\fcharset, \cpg); \uN with its \uc fallback skipped;
// fonts and sizes; bold, italic, underline (with its dotted, dashed and wavy
// kinds), strike-through, capitals, super- and subscript; text and
// background colours; paragraphs with alignment, indents, spacing, line
// spacing, tab stops, shading and page breaks (\page, \pagebb and page
// section breaks); line breaks and tabs; bullet and numbered lists of the
// list table and the older \pn numbering; tables with column widths, merged
// cells, vertical alignment, shading and borders; HYPERLINK fields as links
// (other fields as their result text); PNG and JPEG pictures. Headers,
// footers, notes, comments, styles and unknown destinations are left out.
namespace velmora::richtext {

// True when the bytes start with "{\rtf" (leading blanks allowed).
bool isRtf(QByteArrayView bytes);

// Replaces the document's content; on an error the document is unchanged.
std::optional<RtfError> readRtfInto(QByteArrayView rtf, QTextDocument& document);

struct RtfReadResult {
  std::unique_ptr<QTextDocument> document;  // set when error is not
  std::optional<RtfError> error;
};

RtfReadResult readRtf(QByteArrayView rtf);

}  // namespace velmora::richtext
