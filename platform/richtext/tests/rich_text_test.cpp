#include "platform/richtext/rich_text.h"

#include "platform/richtext/tests/document_probe.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace velmora::richtext {
namespace {

TEST(RichText, TellsWhatAStoredBodyHolds) {
  struct Case {
    QByteArray stored;
    StoredTextKind kind;
  };
  const Case cases[] = {
      {"{\\rtf1\\ansi x}", StoredTextKind::Rtf},
      {"\r\n {\\rtf1 x}", StoredTextKind::Rtf},
      {"{\\rtfx}", StoredTextKind::Plain},
      {"<!DOCTYPE html><html><body>x</body></html>", StoredTextKind::Html},
      {"  <HTML><body>x</body></HTML>", StoredTextKind::Html},
      {"<p>kein Dokument</p>", StoredTextKind::Plain},
      {"Anruf wegen Angebot", StoredTextKind::Plain},
      {"", StoredTextKind::Plain},
  };
  for (const Case& c : cases) EXPECT_EQ(storedTextKind(c.stored), c.kind) << c.stored.constData();
}

TEST(RichText, LoadsEveryKindOfStoredBody) {
  struct Case {
    const char* name;
    QByteArray stored;
    StoredTextKind kind;
    QString text;
  };
  const Case cases[] = {
      {"rtf", "{\\rtf1\\ansi Gr\\'fc\\'dfe\\par Zeile}", StoredTextKind::Rtf, QStringLiteral("Grüße\nZeile")},
      {"plain cp1252",
       "Gr\xfc\xdf"
       "e\r\nvon M\xfcller \x80",
       StoredTextKind::Plain, QStringLiteral("Grüße\nvon Müller €")},
      {"html", "<html><body><p>Gr&uuml;&szlig;e</p><ul><li>eins</li></ul></body></html>", StoredTextKind::Html,
       QStringLiteral("Grüße\n• eins")},
      {"html in the utf-8 its meta names",
       "<html><head><meta charset=\"utf-8\"></head><body>Gr\xc3\xbc\xc3\x9f"
       "e</body></html>",
       StoredTextKind::Html, QStringLiteral("Grüße")},
      {"html without a charset is cp1252",
       "<html><body>Gr\xfc\xdf"
       "e \x80</body></html>",
       StoredTextKind::Html, QStringLiteral("Grüße €")},
      {"broken rtf start shown as it stands", "{\\rtfoo kaputt", StoredTextKind::Plain,
       QStringLiteral("{\\rtfoo kaputt")},
  };
  for (const Case& c : cases) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("alt"));
    const StoredText loaded = loadStoredText(c.stored, document);
    EXPECT_EQ(loaded.kind, c.kind) << c.name;
    EXPECT_FALSE(loaded.rtfError.has_value()) << c.name;
    EXPECT_EQ(plainText(document), c.text) << c.name;
    EXPECT_FALSE(document.isModified()) << c.name;
    EXPECT_EQ(plainTextOfStoredText(c.stored), c.text) << c.name;
  }
}

TEST(RichText, StoresAnEditedDocumentAsRtfThatLoadsBack) {
  QTextDocument document;
  loadStoredText("{\\rtf1\\ansi Anruf}", document);
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral(" bei Müller"), bold);
  const QByteArray stored = storedTextOf(document);
  EXPECT_EQ(storedTextKind(stored), StoredTextKind::Rtf);
  QTextDocument again;
  loadStoredText(stored, again);
  EXPECT_EQ(plainText(again), QStringLiteral("Anruf bei Müller"));
  EXPECT_EQ(testing::charAt(again, "Müller").format.fontWeight(), QFont::Bold);
}

TEST(RichText, PlainTextReadsAsAReaderSeesTheDocument) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral("Kopf\u00A0zeile Trenn\u00ADung eins"));
  cursor.insertText(QString(QChar::LineSeparator));
  cursor.insertText(QStringLiteral("zwei"));
  cursor.insertList(QTextListFormat::ListLowerAlpha);
  cursor.insertText(QStringLiteral("Punkt"));
  QTextTable* table = cursor.insertTable(2, 3);
  table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"));
  table->cellAt(0, 2).firstCursorPosition().insertText(QStringLiteral("c"));
  table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("über"));
  table->cellAt(1, 0).lastCursorPosition().insertBlock();
  table->cellAt(1, 0).lastCursorPosition().insertText(QStringLiteral("zwei"));
  table->mergeCells(1, 0, 1, 2);
  table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("z"));
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("Ende"));
  EXPECT_EQ(plainText(document),
            QStringLiteral("Kopf zeile Trennung eins\nzwei\na. Punkt\na\t\tc\nüber zwei\t\tz\nEnde"));
}

TEST(RichText, MakesABodyOfPlainText) {
  const QString text = QStringLiteral("Erste Zeile\nGrüße {x}\n\nnach Leerzeile");
  const QByteArray rtf = rtfFromPlainText(text);
  EXPECT_EQ(storedTextKind(rtf), StoredTextKind::Rtf);
  EXPECT_EQ(plainTextOfStoredText(rtf), text);
}

}  // namespace
}  // namespace velmora::richtext
