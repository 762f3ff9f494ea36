/*
 * Sets each occurrence of the given names in a text block in bold, case-sensitively.
 */
#include "satellites/InternationalFormat4/layout_highlighter.h"

#include <QTextCharFormat>

#include <utility>

namespace velmora::intaddrfmt {

TLayoutHighlighter::TLayoutHighlighter(QTextDocument* document, QStringList fieldNames)
    : QSyntaxHighlighter(document), fieldNames_(std::move(fieldNames)) {}

void TLayoutHighlighter::highlightBlock(const QString& text) {
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (const QString& name : fieldNames_) {
    // The search resumes behind the hit, so the names must not be empty or it would never advance.
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + name.size()))
      setFormat(int(at), int(name.size()), bold);
  }
}

}  // namespace velmora::intaddrfmt
