#include "platform/richtext/rich_text.h"

#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/text/cp1252.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace velmora::richtext {

namespace {

bool startsWithNoCase(QByteArrayView text, QByteArrayView start) {
  return text.size() >= start.size() && text.first(start.size()).compare(start, Qt::CaseInsensitive) == 0;
}

QString blockText(const QTextBlock& block) {
  QString text;
  const QString raw = block.text();
  text.reserve(raw.size() + 3);
  if (const QTextList* list = block.textList()) {
    // Qt gives a bullet item the number suffix only ("."): the reader sees the bullet.
    const bool numbered = list->format().style() <= QTextListFormat::ListDecimal;
    text += numbered ? list->itemText(block) : QStringLiteral("\u2022");
    text += u' ';
  }
  for (const QChar c : raw) {
    switch (c.unicode()) {
      case QChar::LineSeparator: text += u'\n'; break;
      case QChar::Nbsp: text += u' '; break;
      case QChar::ObjectReplacementCharacter:
      case QChar::SoftHyphen: break;
      default: text += c;
    }
  }
  return text;
}

void appendLine(QString& out, const QString& line, bool& first) {
  if (!first) out += u'\n';
  out += line;
  first = false;
}

void frameText(const QTextFrame* frame, QString& out, bool& first);

void tableText(const QTextTable* table, QString& out, bool& first) {
  for (int r = 0; r < table->rows(); ++r) {
    QString row;
    for (int c = 0; c < table->columns(); ++c) {
      const QTextTableCell cell = table->cellAt(r, c);
      if (c > 0) row += u'\t';
      if (cell.row() != r || cell.column() != c) continue;  // covered by a merged cell
      QString cellText;
      bool firstInCell = true;
      for (QTextBlock b = cell.firstCursorPosition().block(); b.isValid() && b.position() <= cell.lastPosition();
           b = b.next()) {
        if (!firstInCell) cellText += u' ';
        cellText += blockText(b);
        firstInCell = false;
      }
      row += cellText;
    }
    appendLine(out, row, first);
  }
}

void frameText(const QTextFrame* frame, QString& out, bool& first) {
  for (auto it = frame->begin(); !it.atEnd(); ++it) {
    const QTextFrame* child = it.currentFrame();
    if (child == nullptr) appendLine(out, blockText(it.currentBlock()), first);
    else if (const auto* table = qobject_cast<const QTextTable*>(child)) tableText(table, out, first);
    else frameText(child, out, first);
  }
}

}  // namespace

StoredTextKind storedTextKind(QByteArrayView stored) {
  if (isRtf(stored)) return StoredTextKind::Rtf;
  const QByteArrayView start = stored.trimmed();
  if (startsWithNoCase(start, "<!doctype html") || startsWithNoCase(start, "<html")) return StoredTextKind::Html;
  return StoredTextKind::Plain;
}

StoredText loadStoredText(QByteArrayView stored, QTextDocument& document) {
  StoredText result;
  result.kind = storedTextKind(stored);
  const QByteArray bytes = stored.toByteArray();
  if (result.kind == StoredTextKind::Rtf) {
    result.rtfError = readRtfInto(stored, document);
    if (!result.rtfError) return result;
    result.kind = StoredTextKind::Plain;
  }
  if (result.kind == StoredTextKind::Html) document.setHtml(text::fromCp1252(bytes));
  else document.setPlainText(text::fromCp1252(bytes));
  document.setModified(false);
  return result;
}

QByteArray storedTextOf(const QTextDocument& document) { return writeRtf(document); }

QString plainText(const QTextDocument& document) {
  QString out;
  bool first = true;
  frameText(document.rootFrame(), out, first);
  return out;
}

QString plainTextOfStoredText(QByteArrayView stored) {
  QTextDocument document;
  loadStoredText(stored, document);
  return plainText(document);
}

QByteArray rtfFromPlainText(const QString& text) {
  QTextDocument document;
  document.setPlainText(text);
  return writeRtf(document);
}

}  // namespace velmora::richtext
