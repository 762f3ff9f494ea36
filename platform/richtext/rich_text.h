#pragma once

#include "platform/richtext/rtf_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;

// The rich-text bodies the system stores (contact bodies, template and
// archive texts) and the documents that show and edit them. Bodies are
// RTF; but a body may also be plain text or, from the mail archive, an HTML
// mail. Whatever a stored body holds, it is shown and nothing of it is
// lost: text that is no readable RTF is shown as it stands.
namespace velmora::richtext {

enum class StoredTextKind { Rtf, Html, Plain };

// What a stored body holds, by its start: "{\rtf", an HTML document
// ("<!DOCTYPE html" or "<html"), or anything else.
StoredTextKind storedTextKind(QByteArrayView stored);

struct StoredText {
  StoredTextKind kind = StoredTextKind::Plain;  // how the document was read
  std::optional<RtfError> rtfError;             // RTF that was read as plain text instead
};

// Replaces the document's content with the body; 8-bit text is code page
// 1252 (an HTML body in the Unicode encoding its <meta charset> names). The
// document is not marked modified.
StoredText loadStoredText(QByteArrayView stored, QTextDocument& document);

// The bytes to store for a document: its RTF.
QByteArray storedTextOf(const QTextDocument& document);

// The text of a document as a reader sees it: paragraphs as lines, the
// cells of a table row separated by tabs, list items after their number or
// bullet and a blank; line breaks as line breaks, no-break spaces as blanks,
// pictures and soft hyphens left out.
QString plainText(const QTextDocument& document);

// The plain text of a stored body (for searching and short previews).
QString plainTextOfStoredText(QByteArrayView stored);

// A body from plain text: every line a paragraph.
QByteArray rtfFromPlainText(const QString& text);

}  // namespace velmora::richtext
