#include "platform/richtext/rich_text.h"

#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/text/cp1252.h"

#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace velmora::richtext {

namespace {

bool startsWithNoCase(QByteArrayView text, QByteArrayView start) {
  return text.size() >= start.size() && text.first(start.size()).compare(start, Qt::CaseInsensitive) == 0;
}

// An HTML mail in the Unicode encoding its byte order mark or <meta charset>
// names; else in code page 1252, which is also what HTML takes "iso-8859-1"
// to mean. (Qt answers UTF-8 also when the text names no encoding.)
QString htmlText(const QByteArray& bytes) {
  const bool named = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                     bytes.first(std::min<qsizetype>(bytes.size(), 1024)).toLower().contains("charset");
  const auto encoding = named ? QStringConverter::encodingForHtml(bytes) : std::nullopt;
  if (!encoding || *encoding == QStringConverter::Latin1 || *encoding == QStringConverter::System) {
    return text::fromCp1252(bytes);
  }
  QStringDecoder decoder(*encoding);
  return decoder.decode(bytes);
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
    if (child == nullptr)
      appendLine(out, blockText(it.currentBlock()), first);
    else if (const auto* table = qobject_cast<const QTextTable*>(child))
      tableText(table, out, first);
    else
      frameText(child, out, first);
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
  if (result.kind == StoredTextKind::Html)
    document.setHtml(htmlText(bytes));
  else
    document.setPlainText(text::fromCp1252(bytes));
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
