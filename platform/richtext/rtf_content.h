#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include <variant>

// What the RTF parser makes of a text, before it becomes a QTextDocument:
// paragraphs with their runs, and tables of cells of paragraphs. The parser
// fills it in reading order; the document builder turns it into blocks,
// lists and tables in one pass.
namespace velmora::richtext::detail {

// Lengths in the document are pixels at 96 dots per inch, as Qt's own
// document readers and writers take them; RTF measures in twips.
constexpr double kTwipsPerPixel = 15.0;

// Control characters are no text: not of the body (but for the tab), nor of
// a font's name, a link's target or a list's number text.
inline QString withoutControls(const QString& text, bool keepTabs) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 || (keepTabs && c == u'\t')) kept += c;
  }
  return kept;
}

struct RtfRun {
  QString text;            // one U+FFFC for a picture
  QTextCharFormat format;  // a QTextImageFormat for a picture
};

struct RtfParagraph {
  QTextBlockFormat format;
  QTextCharFormat markFormat;  // the formatting of the paragraph mark
  QList<RtfRun> runs;
  // A list item: the list's key (0: none) and its format at this level.
  int listKey = 0;
  QTextListFormat listFormat;
};

struct RtfCell {
  QList<RtfParagraph> paragraphs;
  QTextTableCellFormat format;
  int left = 0;                  // twips from the row's origin
  int right = 0;                 // twips
  bool mergedIntoAbove = false;  // continues the cell above (\clvmrg)
};

struct RtfRow {
  QList<RtfCell> cells;
  Qt::Alignment alignment = Qt::AlignLeft;
  bool header = false;
  int gap = 0;  // \trgaph: half the space between the texts of two cells, twips
};

struct RtfTable {
  QList<RtfRow> rows;
};

using RtfItem = std::variant<RtfParagraph, RtfTable>;

struct RtfImage {
  QString name;
  QImage image;
};

struct RtfContent {
  QList<RtfItem> items;
  QList<RtfImage> images;
  QFont defaultFont;
  double defaultTabStop = 720 / kTwipsPerPixel;
};

}  // namespace velmora::richtext::detail
