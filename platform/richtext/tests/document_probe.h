#pragma once

#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>

#include <memory>

class QTextDocument;
class QTextTable;

// Looking into a document the way the tests check it: the block or the
// characters of a piece of text, the first table.
namespace velmora::richtext::testing {

// The document read from RTF; the test fails when it cannot be read.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf);

// The block whose text contains the text; an invalid block when none does.
QTextBlock blockWith(const QTextDocument& document, const QString& text);

// The character format at the text's first character, and whether it is found.
struct CharAt {
  bool found = false;
  QTextCharFormat format;
};
CharAt charAt(const QTextDocument& document, const QString& text);

// The document's first table, or null.
QTextTable* firstTable(const QTextDocument& document);

// The text of a table cell, its blocks joined by "|".
QString cellText(const QTextTable& table, int row, int column);

}  // namespace velmora::richtext::testing
