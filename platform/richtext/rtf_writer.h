#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a QTextDocument as RTF that word processors read: 8-bit text in
// code page 1252 (\'xx), every other character as \uN with "?" for readers
// without Unicode; the fonts and colours the document uses in the font and
// colour tables; paragraphs with alignment, indents, spacing, tab stops and
// page breaks (\pagebb); lists in the list table, with the item text for
// readers without lists (\listtext); tables row by row with the cells'
// widths, spans, shading and borders; links as HYPERLINK fields; pictures as
// PNG (\pngblip), those the document holds as resources (never a file a
// picture's name points to).
//
// What RTF can say but a Qt document does not hold is not written (page
// size, headers, styles); tables inside cells become paragraphs of the cell.
namespace velmora::richtext {

QByteArray writeRtf(const QTextDocument& document);

}  // namespace velmora::richtext
