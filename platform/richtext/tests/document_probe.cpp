#include "platform/richtext/tests/document_probe.h"

#include "platform/richtext/rtf_reader.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace velmora::richtext::testing {

std::unique_ptr<QTextDocument> read(const QByteArray& rtf) {
  RtfReadResult result = readRtf(rtf);
  EXPECT_FALSE(result.error.has_value()) << (result.error ? result.error->message.toStdString() : std::string());
  if (!result.document) return std::make_unique<QTextDocument>();
  return std::move(result.document);
}

QTextBlock blockWith(const QTextDocument& document, const QString& text) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.text().contains(text)) return block;
  }
  return {};
}

CharAt charAt(const QTextDocument& document, const QString& text) {
  const QTextCursor found = document.find(text);
  if (found.isNull()) return {};
  QTextCursor cursor(found.document());
  cursor.setPosition(found.selectionStart() + 1);  // the format of the character before the position
  return {true, cursor.charFormat()};
}

QTextTable* firstTable(const QTextDocument& document) {
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
  }
  return nullptr;
}

QString cellText(const QTextTable& table, int row, int column) {
  const QTextTableCell cell = table.cellAt(row, column);
  QString text;
  for (QTextBlock block = cell.firstCursorPosition().block();
       block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
    if (!text.isEmpty() || block != cell.firstCursorPosition().block()) text += u'|';
    text += block.text();
  }
  return text;
}

}  // namespace velmora::richtext::testing
