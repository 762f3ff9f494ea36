#pragma once

#include <QString>

#include <optional>

// Recognition of tag lines of the tagged configuration format (".zxml").
//
// A line is a tag when, with every blank removed, it is longer than two
// characters, begins with "<" and ends with ">", and the keyword of its inner
// text is one of the 26 keywords below (letter case ignored). The keyword is
// the inner text before its first ":" (or all of it); the parameter is the
// rest after that ":" up to the first ">". Any other line is a content line.
namespace velmora::core {

// How a tag's lines are kept by the parser.
enum class ZxmlTagKind {
  Data,       // DATA: its tag lines are kept nowhere
  CfgOrCode,  // CFG, CODE: tag lines belong to the section itself and to every enclosing one
  Other,      // opening line kept nowhere, closing line added to every enclosing section
};

struct ZxmlTag {
  int code = -1;         // position of the keyword in the keyword table
  QString keyword;       // the keyword as written (blanks removed)
  QString baseKeyword;   // the table's keyword without "/", in capitals: "CFG"
  bool closing = false;  // "/" + keyword
  bool hasParameter = false;
  QString parameter;  // blanks removed; empty counts as missing for an opening tag
  ZxmlTagKind kind = ZxmlTagKind::Other;

  // The name of the section an opening tag opens: keyword in capitals (FILE
  // and CONTAINER as written) + ":" + parameter.
  QString sectionName() const;
};

// The keyword at a code of the table ("DATA" at 0, "/CONTAINER" at 25).
QString zxmlKeyword(int code);
inline constexpr int kZxmlKeywordCount = 26;

// The tag of a line, or nothing for a content line.
std::optional<ZxmlTag> recognizeZxmlTag(const QString& line);

// The text without any blank.
QString withoutBlanks(const QString& text);

}  // namespace velmora::core
