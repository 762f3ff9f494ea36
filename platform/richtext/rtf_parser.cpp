#include "platform/richtext/rtf_parser.h"

#include "platform/richtext/rtf_field.h"

#include <QCoreApplication>
#include <QTextImageFormat>

#include <algorithm>
#include <utility>

namespace velmora::richtext::detail {

namespace {

constexpr int kMaxHalfPoints = 3276;
constexpr char16_t kLineSeparator = 0x2028;

bool isOn(const RtfToken& token) { return !token.hasParameter || token.parameter != 0; }

double pixels(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

bool startsAsRtf(QByteArrayView input) {
  input = input.trimmed();
  if (!input.startsWith("{\\rtf")) return false;
  if (input.size() == 5) return true;
  const char next = input.at(5);
  return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'));
}

std::optional<RtfError> RtfParser::parse(QByteArrayView input, RtfContent& content) {
  content_ = &content;
  input = input.trimmed();
  if (!startsAsRtf(input)) {
    return RtfError{
        QCoreApplication::translate("RichText", "Der Text ist kein RTF-Text: er beginnt nicht mit \"{\\rtf\"."), 0};
  }
  RtfTokenizer tokens(input);
  tokens.next();  // {
  tokens.next();  // \rtf1
  groups_.push_back(Group());
  while (!done_) {
    const RtfToken token = tokens.next();
    if (token.kind == RtfToken::End) break;
    if (skipDepth_ > 0) {
      if (token.kind == RtfToken::GroupOpen) ++skipDepth_;
      if (token.kind == RtfToken::GroupClose) --skipDepth_;
      continue;
    }
    switch (token.kind) {
      case RtfToken::GroupOpen: openGroup(); break;
      case RtfToken::GroupClose: closeGroup(); break;
      case RtfToken::ControlWord: handleWord(token); break;
      case RtfToken::ControlSymbol: handleSymbol(token.symbol); break;
      case RtfToken::Text: handleText(token.text); break;
      case RtfToken::HexByte: handleByte(token.byte); break;
      case RtfToken::Binary:
        if (unicodeSkip_ > 0) {
          --unicodeSkip_;
          break;
        }
        if (top().dest == Dest::Picture) picture_.binary.append(token.text.data(), token.text.size());
        break;
      case RtfToken::End: break;
    }
  }
  finish();
  return std::nullopt;
}

// --- Groups and destinations ---

void RtfParser::openGroup() {
  flushText();
  star_ = false;
  unicodeSkip_ = 0;
  if (static_cast<int>(groups_.size()) >= kMaxDepth) {
    ++overflowDepth_;
    return;
  }
  Group group = top();
  group.ownsDest = false;
  group.field = false;
  groups_.push_back(std::move(group));
}

void RtfParser::closeGroup() {
  flushText();
  star_ = false;
  unicodeSkip_ = 0;
  if (overflowDepth_ > 0) {
    --overflowDepth_;
    return;
  }
  if (groups_.size() == 1) {
    done_ = true;  // the document's group: what follows is no part of it
    return;
  }
  const Group closed = std::move(top());
  groups_.pop_back();
  if (closed.dest == Dest::FontTable) commitFont();
  if (closed.ownsDest) endDestination(closed);
  if (closed.field && !fieldInstructions_.isEmpty()) fieldInstructions_.removeLast();
}

// Leaves out the rest of the current group, whatever it holds.
void RtfParser::skipGroup() {
  if (groups_.size() <= 1 && overflowDepth_ == 0) return;  // never the document itself
  closeGroup();
  skipDepth_ = 1;
}

void RtfParser::beginDestination(Dest dest) {
  top().dest = dest;
  top().ownsDest = true;
}

void RtfParser::endDestination(const Group& closed) {
  switch (closed.dest) {
    case Dest::List: lists_.endList(); break;
    case Dest::ListLevel: lists_.endLevel(); break;
    case Dest::LevelText: lists_.setLevelText(levelText_); break;
    case Dest::ListOverride: lists_.endOverride(); break;
    case Dest::Picture: finishPicture(); break;
    case Dest::Pn: top().para.pn = pn_; break;
    case Dest::PnBefore: pn_.before = withoutControls(pnText_, false); break;
    case Dest::PnAfter: pn_.after = withoutControls(pnText_, false); break;
    default: break;
  }
}

void RtfParser::startDestination(Keyword keyword) {
  const Dest dest = top().dest;
  const bool body = dest == Dest::Body;
  switch (keyword) {
    case Keyword::Rtf:
    case Keyword::Transparent: return;
    case Keyword::FontTable: beginDestination(Dest::FontTable); return;
    case Keyword::ColorTable:
      beginDestination(Dest::ColorTable);
      colorSet_ = false;
      red_ = green_ = blue_ = 0;
      return;
    case Keyword::ListTable: beginDestination(Dest::ListTable); return;
    case Keyword::List:
      if (dest != Dest::ListTable) break;
      beginDestination(Dest::List);
      lists_.beginList();
      return;
    case Keyword::ListLevel:
      if (dest != Dest::List) break;
      beginDestination(Dest::ListLevel);
      lists_.beginLevel();
      return;
    case Keyword::LevelText:
      if (dest != Dest::ListLevel) break;
      beginDestination(Dest::LevelText);
      levelText_.clear();
      return;
    case Keyword::ListOverrideTable: beginDestination(Dest::ListOverrideTable); return;
    case Keyword::ListOverride:
      if (dest != Dest::ListOverrideTable) break;
      beginDestination(Dest::ListOverride);
      lists_.beginOverride();
      return;
    case Keyword::Field:
      if (!body) break;
      top().field = true;
      fieldInstructions_.append(QString());
      return;
    case Keyword::FieldInstruction:
      if (!body || fieldInstructions_.isEmpty()) break;
      beginDestination(Dest::FieldInstruction);
      return;
    case Keyword::FieldResult: {
      if (!body || fieldInstructions_.isEmpty()) break;
      beginDestination(Dest::Body);
      const QString target = withoutControls(hyperlinkTarget(fieldInstructions_.last()), false);
      if (!target.isEmpty()) top().href = target;
      return;
    }
    case Keyword::Picture:
      if (!body) break;
      beginDestination(Dest::Picture);
      picture_ = Picture();
      return;
    case Keyword::Pn:
      if (!body) break;
      beginDestination(Dest::Pn);
      pn_ = RtfPn();
      pn_.active = true;
      return;
    case Keyword::PnTextBefore:
    case Keyword::PnTextAfter:
      if (dest != Dest::Pn) break;
      beginDestination(keyword == Keyword::PnTextBefore ? Dest::PnBefore : Dest::PnAfter);
      pnText_.clear();
      return;
    case Keyword::UnicodePair:
      // {\upr{8-bit text}{\*\ud{the same in Unicode}}}: only the second is read.
      top().uprParent = dest;
      beginDestination(Dest::Ignore);
      return;
    case Keyword::UnicodeOfPair:
      if (dest != Dest::Ignore) return;
      top().dest = top().uprParent;
      return;
    default: break;
  }
  skipGroup();
}

// --- Control words ---

void RtfParser::handleWord(const RtfToken& token) {
  if (unicodeSkip_ > 0) {
    --unicodeSkip_;
    return;
  }
  // Whatever the word does, the bytes before it are text of the state before it.
  flushText();
  const Keyword keyword = keywordOf(token.text);
  const bool star = std::exchange(star_, false);
  switch (keyword) {
    case Keyword::Rtf:
    case Keyword::FontTable:
    case Keyword::ColorTable:
    case Keyword::ListTable:
    case Keyword::List:
    case Keyword::ListLevel:
    case Keyword::LevelText:
    case Keyword::ListOverrideTable:
    case Keyword::ListOverride:
    case Keyword::Field:
    case Keyword::FieldInstruction:
    case Keyword::FieldResult:
    case Keyword::Picture:
    case Keyword::Transparent:
    case Keyword::Pn:
    case Keyword::PnTextAfter:
    case Keyword::PnTextBefore:
    case Keyword::UnicodePair:
    case Keyword::UnicodeOfPair:
      flushText();
      startDestination(keyword);
      return;
    case Keyword::SkippedDestination:
      flushText();
      skipGroup();
      return;
    default: break;
  }
  if (star) {
    // An ignorable destination this reader does not know.
    flushText();
    skipGroup();
    return;
  }
  if (documentWord(keyword, token)) return;
  switch (top().dest) {
    case Dest::Body: bodyWord(keyword, token); break;
    case Dest::FontTable:
    case Dest::ColorTable:
    case Dest::List:
    case Dest::ListLevel:
    case Dest::ListOverride:
    case Dest::Picture:
    case Dest::Pn: headerWord(keyword, token); break;
    default: break;
  }
}

// Words that mean the same in every destination.
bool RtfParser::documentWord(Keyword keyword, const RtfToken& token) {
  switch (keyword) {
    case Keyword::Unicode: {
      flushText();
      int unit = token.parameter;
      if (unit < 0) unit += 65536;
      emitText(QString(QChar(static_cast<char16_t>(std::clamp(unit, 0, 0xFFFF)))));
      unicodeSkip_ = top().uc;
      return true;
    }
    case Keyword::UnicodeSkipCount: top().uc = std::clamp(token.parameter, 0, 100); return true;
    case Keyword::Ansi: documentCodePage_ = 1252; return true;
    case Keyword::Mac: documentCodePage_ = 10000; return true;
    case Keyword::Pc: documentCodePage_ = 437; return true;
    case Keyword::Pca: documentCodePage_ = 850; return true;
    case Keyword::AnsiCodePage:
      if (token.parameter > 0) documentCodePage_ = token.parameter;
      return true;
    case Keyword::DefaultFont:
      if (top().dest == Dest::Body) defaultFont_ = token.parameter;
      return top().dest == Dest::Body;
    case Keyword::DefaultTab:
      if (token.parameter > 0) content_->defaultTabStop = pixels(token.parameter);
      return true;
    default: return false;
  }
}

// Words inside the font and colour tables, the list table and pictures.
void RtfParser::headerWord(Keyword keyword, const RtfToken& token) {
  const Dest dest = top().dest;
  const int value = token.parameter;
  switch (keyword) {
    case Keyword::Font:
      if (dest != Dest::FontTable) return;
      flushText();
      commitFont();
      fontEntry_.number = value;
      return;
    case Keyword::FontCharset:
      if (dest == Dest::FontTable && fontEntry_.codePage == 0) fontEntry_.codePage = codePageOfCharset(value);
      return;
    case Keyword::CodePage:
      if (dest == Dest::FontTable && value > 0) fontEntry_.codePage = value;
      return;
    case Keyword::Red:
    case Keyword::Green:
    case Keyword::Blue:
      if (dest != Dest::ColorTable) return;
      colorSet_ = true;
      (keyword == Keyword::Red ? red_ : keyword == Keyword::Green ? green_ : blue_) = std::clamp(value, 0, 255);
      return;
    case Keyword::ListId:
      if (dest == Dest::List) lists_.setListId(value);
      if (dest == Dest::ListOverride) lists_.setOverrideListId(value);
      return;
    case Keyword::ListOverrideNumber:
      if (dest == Dest::ListOverride) lists_.setOverrideNumber(value);
      return;
    case Keyword::LevelNumberFormat:
      if (dest == Dest::ListLevel) lists_.setLevelNumberFormat(value);
      return;
    default: break;
  }
  if (dest == Dest::Picture) {
    switch (keyword) {
      case Keyword::PngBlip: picture_.kind = Picture::Png; break;
      case Keyword::JpegBlip: picture_.kind = Picture::Jpeg; break;
      case Keyword::OtherBlip: picture_.kind = Picture::Other; break;
      case Keyword::PictureGoalWidth: picture_.goalWidth = value; break;
      case Keyword::PictureGoalHeight: picture_.goalHeight = value; break;
      case Keyword::PictureScaleX: picture_.scaleX = value; break;
      case Keyword::PictureScaleY: picture_.scaleY = value; break;
      default: break;
    }
    return;
  }
  if (dest == Dest::Pn) {
    switch (keyword) {
      case Keyword::PnLevelBullet: pn_.bullet = true; break;
      case Keyword::PnLevelBody: pn_.bullet = false; break;
      case Keyword::PnLevelContinue: pn_.active = false; break;
      case Keyword::PnLevel:
        pn_.bullet = false;
        pn_.level = std::clamp(value - 1, 0, 8);
        break;
      case Keyword::PnDecimal: pn_.numberStyle = QTextListFormat::ListDecimal; break;
      case Keyword::PnUpperRoman: pn_.numberStyle = QTextListFormat::ListUpperRoman; break;
      case Keyword::PnLowerRoman: pn_.numberStyle = QTextListFormat::ListLowerRoman; break;
      case Keyword::PnUpperLetter: pn_.numberStyle = QTextListFormat::ListUpperAlpha; break;
      case Keyword::PnLowerLetter: pn_.numberStyle = QTextListFormat::ListLowerAlpha; break;
      default: break;
    }
  }
}

void RtfParser::bodyWord(Keyword keyword, const RtfToken& token) {
  if (characterWord(keyword, token)) return;
  if (paragraphWord(keyword, token)) return;
  tableWord(keyword, token);
}

bool RtfParser::characterWord(Keyword keyword, const RtfToken& token) {
  CharProps& chars = top().chars;
  const int value = token.parameter;
  auto character = [this](char16_t c) {
    flushText();
    appendBodyText(QString(QChar(c)));
  };
  // Every property change ends the bytes decoded so far: a new font may
  // bring another code page.
  switch (keyword) {
    case Keyword::Plain:
      flushText();
      chars = CharProps();
      return true;
    case Keyword::Font:
      flushText();
      chars.font = value;
      return true;
    case Keyword::FontSize: chars.halfPoints = value > 0 ? std::min(value, kMaxHalfPoints) : 24; return true;
    case Keyword::Bold:
      flushText();
      chars.bold = isOn(token);
      return true;
    case Keyword::Italic:
      flushText();
      chars.italic = isOn(token);
      return true;
    case Keyword::Strike:
      flushText();
      chars.strike = isOn(token);
      return true;
    case Keyword::Caps:
      flushText();
      chars.caps = isOn(token);
      return true;
    case Keyword::SmallCaps:
      flushText();
      chars.smallCaps = isOn(token);
      return true;
    case Keyword::Hidden:
      flushText();
      chars.hidden = isOn(token);
      return true;
    case Keyword::Underline:
      flushText();
      chars.underline = isOn(token) ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline;
      return true;
    case Keyword::UnderlineDotted:
      flushText();
      chars.underline = QTextCharFormat::DotLine;
      return true;
    case Keyword::UnderlineDashed:
      flushText();
      chars.underline = QTextCharFormat::DashUnderline;
      return true;
    case Keyword::UnderlineDashDot:
      flushText();
      chars.underline = QTextCharFormat::DashDotLine;
      return true;
    case Keyword::UnderlineDashDotDot:
      flushText();
      chars.underline = QTextCharFormat::DashDotDotLine;
      return true;
    case Keyword::UnderlineWave:
      flushText();
      chars.underline = QTextCharFormat::WaveUnderline;
      return true;
    case Keyword::UnderlineNone:
      flushText();
      chars.underline = QTextCharFormat::NoUnderline;
      return true;
    case Keyword::ForegroundColor:
      flushText();
      chars.foreground = value;
      return true;
    case Keyword::BackgroundColor:
      flushText();
      chars.background = value;
      return true;
    case Keyword::Superscript:
      flushText();
      chars.vertical = QTextCharFormat::AlignSuperScript;
      return true;
    case Keyword::Subscript:
      flushText();
      chars.vertical = QTextCharFormat::AlignSubScript;
      return true;
    case Keyword::NoSuperSub:
      flushText();
      chars.vertical = QTextCharFormat::AlignNormal;
      return true;
    case Keyword::Up:
      flushText();
      chars.vertical = value > 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
      return true;
    case Keyword::Down:
      flushText();
      chars.vertical = value > 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
      return true;
    case Keyword::Line: character(kLineSeparator); return true;
    case Keyword::Tab: character(u'\t'); return true;
    case Keyword::EmDash: character(u'\x2014'); return true;
    case Keyword::EnDash: character(u'\x2013'); return true;
    case Keyword::EmSpace: character(u'\x2003'); return true;
    case Keyword::EnSpace: character(u'\x2002'); return true;
    case Keyword::QmSpace: character(u'\x2005'); return true;
    case Keyword::Bullet: character(u'\x2022'); return true;
    case Keyword::LeftQuote: character(u'\x2018'); return true;
    case Keyword::RightQuote: character(u'\x2019'); return true;
    case Keyword::LeftDoubleQuote: character(u'\x201C'); return true;
    case Keyword::RightDoubleQuote: character(u'\x201D'); return true;
    case Keyword::ZeroWidthJoiner: character(u'\x200D'); return true;
    case Keyword::ZeroWidthNonJoiner: character(u'\x200C'); return true;
    case Keyword::LtrMark: character(u'\x200E'); return true;
    case Keyword::RtlMark: character(u'\x200F'); return true;
    default: return false;
  }
}

bool RtfParser::paragraphWord(Keyword keyword, const RtfToken& token) {
  ParaProps& para = top().para;
  const int value = token.parameter;
  switch (keyword) {
    case Keyword::Par: commitParagraph(); return true;
    case Keyword::Section:
      commitParagraph();
      sectionBreakPending_ = true;
      return true;
    case Keyword::SectionDefaults:
    case Keyword::SectionBreakPage: sectionBreakPage_ = true; return true;
    case Keyword::SectionBreakNone: sectionBreakPage_ = false; return true;
    case Keyword::Page: pageBreak(); return true;
    case Keyword::ParagraphDefaults: para = ParaProps(); return true;
    case Keyword::AlignLeft: para.alignment = Qt::AlignLeft; return true;
    case Keyword::AlignRight: para.alignment = Qt::AlignRight; return true;
    case Keyword::AlignCenter: para.alignment = Qt::AlignHCenter; return true;
    case Keyword::AlignJustify: para.alignment = Qt::AlignJustify; return true;
    case Keyword::LeftIndent: para.left = value; return true;
    case Keyword::RightIndent: para.right = value; return true;
    case Keyword::FirstIndent: para.first = value; return true;
    case Keyword::SpaceBefore: para.before = value; return true;
    case Keyword::SpaceAfter: para.after = value; return true;
    case Keyword::LineSpacing: para.lineSpacing = value; return true;
    case Keyword::LineSpacingMultiple: para.lineMultiple = isOn(token); return true;
    case Keyword::Keep: para.keep = isOn(token); return true;
    case Keyword::PageBreakBefore: para.pageBreakBefore = isOn(token); return true;
    case Keyword::InTable: para.inTable = true; return true;
    case Keyword::NestingLevel: para.inTable = value > 0; return true;
    case Keyword::ListOverrideNumber: para.ls = value; return true;
    case Keyword::ListLevelNumber: para.level = std::clamp(value, 0, 8); return true;
    case Keyword::TabRight: para.tabType = QTextOption::RightTab; return true;
    case Keyword::TabCenter: para.tabType = QTextOption::CenterTab; return true;
    case Keyword::TabDecimal: para.tabType = QTextOption::DelimiterTab; return true;
    case Keyword::TabPosition:
      para.tabs.append(QTextOption::Tab(pixels(value), para.tabType,
                                        para.tabType == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
      para.tabType = QTextOption::LeftTab;
      return true;
    case Keyword::ParagraphShading: para.shading = value; return true;
    case Keyword::OutlineLevel: para.outline = value; return true;
    case Keyword::RightToLeftParagraph: para.rightToLeft = true; return true;
    case Keyword::LeftToRightParagraph: para.rightToLeft = false; return true;
    default: return false;
  }
}

bool RtfParser::tableWord(Keyword keyword, const RtfToken& token) {
  const int value = token.parameter;
  switch (keyword) {
    case Keyword::RowDefaults: tables_.resetRow(); return true;
    case Keyword::RowLeft: tables_.setRowLeft(value); return true;
    case Keyword::RowGap: tables_.setRowGap(std::max(value, 0)); return true;
    case Keyword::RowAlignLeft: tables_.setRowAlignment(Qt::AlignLeft); return true;
    case Keyword::RowAlignCenter: tables_.setRowAlignment(Qt::AlignHCenter); return true;
    case Keyword::RowAlignRight: tables_.setRowAlignment(Qt::AlignRight); return true;
    case Keyword::RowHeader: tables_.setRowHeader(); return true;
    case Keyword::Cell: endCell(); return true;
    case Keyword::Row: endRow(); return true;
    case Keyword::NestedCell:
    case Keyword::NestedRow:
      // A table inside a cell: its cells become paragraphs of the cell.
      commitParagraph(true);
      return true;
    case Keyword::CellRight: tables_.endCellDefinition(value); return true;
    case Keyword::CellMergeFirst: tables_.setCellMergeFirst(); return true;
    case Keyword::CellMerge: tables_.setCellMerge(); return true;
    case Keyword::CellVerticalMergeFirst: return true;
    case Keyword::CellVerticalMerge: tables_.setCellVerticalMerge(); return true;
    case Keyword::CellTop: tables_.setCellAlignment(QTextCharFormat::AlignTop); return true;
    case Keyword::CellMiddle: tables_.setCellAlignment(QTextCharFormat::AlignMiddle); return true;
    case Keyword::CellBottom: tables_.setCellAlignment(QTextCharFormat::AlignBottom); return true;
    case Keyword::CellShading: tables_.setCellShading(value); return true;
    case Keyword::CellBorderTop: tables_.selectCellBorder(RtfTableCollector::Top); return true;
    case Keyword::CellBorderLeft: tables_.selectCellBorder(RtfTableCollector::Left); return true;
    case Keyword::CellBorderBottom: tables_.selectCellBorder(RtfTableCollector::Bottom); return true;
    case Keyword::CellBorderRight: tables_.selectCellBorder(RtfTableCollector::Right); return true;
    case Keyword::RowBorderTop: tables_.selectRowBorder(RtfTableCollector::Top); return true;
    case Keyword::RowBorderLeft: tables_.selectRowBorder(RtfTableCollector::Left); return true;
    case Keyword::RowBorderBottom: tables_.selectRowBorder(RtfTableCollector::Bottom); return true;
    case Keyword::RowBorderRight: tables_.selectRowBorder(RtfTableCollector::Right); return true;
    case Keyword::RowBorderHorizontal: tables_.selectRowInnerBorder(true); return true;
    case Keyword::RowBorderVertical: tables_.selectRowInnerBorder(false); return true;
    case Keyword::ParagraphBorder: tables_.selectOtherBorder(); return true;
    case Keyword::BorderWidth: tables_.border().width = std::clamp(value, 0, 1000); return true;
    case Keyword::BorderColor: tables_.border().color = value; return true;
    default: break;
  }
  QTextFrameFormat::BorderStyle style;
  switch (keyword) {
    case Keyword::BorderNone: style = QTextFrameFormat::BorderStyle_None; break;
    case Keyword::BorderSingle: style = QTextFrameFormat::BorderStyle_Solid; break;
    case Keyword::BorderDouble: style = QTextFrameFormat::BorderStyle_Double; break;
    case Keyword::BorderDotted: style = QTextFrameFormat::BorderStyle_Dotted; break;
    case Keyword::BorderDashed: style = QTextFrameFormat::BorderStyle_Dashed; break;
    case Keyword::BorderDotDash: style = QTextFrameFormat::BorderStyle_DotDash; break;
    case Keyword::BorderDotDotDash: style = QTextFrameFormat::BorderStyle_DotDotDash; break;
    case Keyword::BorderInset: style = QTextFrameFormat::BorderStyle_Inset; break;
    case Keyword::BorderOutset: style = QTextFrameFormat::BorderStyle_Outset; break;
    case Keyword::BorderGroove: style = QTextFrameFormat::BorderStyle_Groove; break;
    case Keyword::BorderRidge: style = QTextFrameFormat::BorderStyle_Ridge; break;
    default: return false;
  }
  tables_.border().style = style;
  return true;
}

void RtfParser::handleSymbol(char symbol) {
  if (unicodeSkip_ > 0) {
    --unicodeSkip_;
    return;
  }
  if (symbol == '*') {
    flushText();
    star_ = true;
    return;
  }
  star_ = false;
  char16_t c = 0;
  switch (symbol) {
    case '~': c = 0x00A0; break;  // no-break space
    case '-': c = 0x00AD; break;  // soft hyphen
    case '_': c = 0x2011; break;  // no-break hyphen
    default: return;
  }
  flushText();
  emitText(QString(QChar(c)));
}

// --- Text ---

void RtfParser::handleText(QByteArrayView text) {
  star_ = false;
  if (unicodeSkip_ > 0) {
    const qsizetype skipped = std::min<qsizetype>(unicodeSkip_, text.size());
    unicodeSkip_ -= static_cast<int>(skipped);
    text = text.sliced(skipped);
  }
  if (text.isEmpty()) return;
  switch (top().dest) {
    case Dest::Picture: picture_.hex.append(text.data(), text.size()); return;
    case Dest::ColorTable:
      for (const char c : text) {
        if (c == ';') commitColor();
      }
      return;
    case Dest::FontTable:
      // A font's entry ends at ";".
      while (!text.isEmpty()) {
        const qsizetype semicolon = text.indexOf(';');
        if (semicolon < 0) {
          pendingBytes_.append(text.data(), text.size());
          return;
        }
        pendingBytes_.append(text.data(), semicolon);
        flushText();
        commitFont();
        text = text.sliced(semicolon + 1);
      }
      return;
    case Dest::Body:
    case Dest::LevelText:
    case Dest::FieldInstruction:
    case Dest::PnBefore:
    case Dest::PnAfter: pendingBytes_.append(text.data(), text.size()); return;
    default: return;
  }
}

void RtfParser::handleByte(unsigned char byte) {
  star_ = false;
  if (unicodeSkip_ > 0) {
    --unicodeSkip_;
    return;
  }
  switch (top().dest) {
    case Dest::Body:
    case Dest::FontTable:
    case Dest::LevelText:
    case Dest::FieldInstruction:
    case Dest::PnBefore:
    case Dest::PnAfter: pendingBytes_.append(static_cast<char>(byte)); return;
    default: return;
  }
}

int RtfParser::currentCodePage() const {
  const Group& group = groups_.back();
  int codePage = 0;
  if (group.dest == Dest::FontTable) {
    codePage = fontEntry_.codePage;
  } else {
    const auto font = fonts_.constFind(group.chars.font < 0 ? defaultFont_ : group.chars.font);
    if (font != fonts_.constEnd()) codePage = font->codePage;
  }
  return codePage > 0 ? codePage : documentCodePage_;
}

void RtfParser::flushText() {
  if (pendingBytes_.isEmpty()) return;
  const QString text = decoder_.decode(pendingBytes_, currentCodePage());
  pendingBytes_.clear();
  emitText(text);
}

void RtfParser::emitText(const QString& text) {
  switch (top().dest) {
    case Dest::Body: appendBodyText(text); break;
    case Dest::FontTable: fontEntry_.name += text; break;
    case Dest::LevelText: levelText_ += text; break;
    case Dest::FieldInstruction: fieldInstructions_.last() += text; break;
    case Dest::PnBefore:
    case Dest::PnAfter: pnText_ += text; break;
    default: break;
  }
}

void RtfParser::appendBodyText(const QString& text) {
  const Group& group = top();
  if (group.chars.hidden) return;
  const QString kept = withoutControls(text, true);
  if (kept.isEmpty()) return;
  if (runOpen_ && runChars_ == group.chars && runHref_ == group.href) {
    paragraph_.runs.last().text += kept;
    return;
  }
  paragraph_.runs.append(RtfRun{kept, charFormat(group.chars, group.href)});
  runOpen_ = true;
  runChars_ = group.chars;
  runHref_ = group.href;
}

// --- Header tables and pictures ---

void RtfParser::commitFont() {
  if (fontEntry_.number >= 0) {
    fonts_.insert(fontEntry_.number, Font{withoutControls(fontEntry_.name, false).trimmed(), fontEntry_.codePage});
  }
  fontEntry_ = FontEntry();
}

void RtfParser::commitColor() {
  colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
  colorSet_ = false;
  red_ = green_ = blue_ = 0;
}

QColor RtfParser::color(int index) const {
  if (index <= 0 || index >= colors_.size()) return {};
  return colors_.at(index);
}

void RtfParser::finishPicture() {
  if (picture_.kind != Picture::Png && picture_.kind != Picture::Jpeg) return;
  const QByteArray data = picture_.binary.isEmpty() ? QByteArray::fromHex(picture_.hex) : picture_.binary;
  QImage image;
  if (!image.loadFromData(data, picture_.kind == Picture::Png ? "PNG" : "JPEG") && !image.loadFromData(data)) return;
  double width = picture_.goalWidth > 0 ? pixels(picture_.goalWidth) : image.width();
  double height = picture_.goalHeight > 0 ? pixels(picture_.goalHeight) : image.height();
  if (picture_.scaleX > 0) width = width * picture_.scaleX / 100;
  if (picture_.scaleY > 0) height = height * picture_.scaleY / 100;
  const QString name = QStringLiteral("rtf-image-%1").arg(content_->images.size() + 1);
  content_->images.append(RtfImage{name, image});
  QTextImageFormat format;
  format.merge(charFormat(top().chars, top().href));
  format.setName(name);
  format.setWidth(width);
  format.setHeight(height);
  paragraph_.runs.append(RtfRun{QString(QChar::ObjectReplacementCharacter), format});
  runOpen_ = false;
  picture_ = Picture();
}

// --- Paragraphs and tables ---

void RtfParser::commitParagraph(bool intoTable) {
  flushText();
  const Group& group = top();
  const ParaProps& para = group.para;
  RtfParagraph paragraph = std::move(paragraph_);
  paragraph_ = RtfParagraph();
  runOpen_ = false;
  const bool inTable = intoTable || para.inTable;
  assignList(paragraph, para);
  paragraph.format = blockFormat(para, paragraph.listKey != 0);
  paragraph.markFormat = charFormat(group.chars, QString());
  const bool breakBefore = pageBreakPending_ || (sectionBreakPending_ && sectionBreakPage_);
  pageBreakPending_ = false;
  sectionBreakPending_ = false;
  if (breakBefore && !inTable) paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  if (inTable) {
    tables_.addParagraph(std::move(paragraph));
    return;
  }
  closeTable();
  content_->items.append(std::move(paragraph));
}

// \cell ends the cell's last paragraph, an empty one too ("a\par\cell" is a
// cell of "a" and an empty paragraph).
void RtfParser::endCell() {
  commitParagraph(true);
  tables_.endCell();
}

void RtfParser::endRow() {
  flushText();
  if (!paragraph_.runs.isEmpty()) endCell();
  tables_.endRow();
}

// \page ends the paragraph before it; the text after it starts a new page.
void RtfParser::pageBreak() {
  if (top().para.inTable) return;
  flushText();
  if (!paragraph_.runs.isEmpty()) commitParagraph();
  pageBreakPending_ = true;
}

void RtfParser::closeTable() {
  tables_.finish();
  if (tables_.hasTable()) content_->items.append(tables_.takeTable());
}

void RtfParser::assignList(RtfParagraph& paragraph, const ParaProps& para) {
  if (para.ls > 0) {
    lastPnKey_ = 0;
    if (const auto format = lists_.format(para.ls, para.level)) {
      paragraph.listKey = para.ls;
      paragraph.listFormat = *format;
    }
    return;
  }
  if (!para.pn.active) {
    lastPnKey_ = 0;
    return;
  }
  // Old-style numbering: paragraphs in a row with the same numbering are
  // one list. Their keys are negative, apart from those of \ls.
  if (lastPnKey_ == 0 || !(lastPn_ == para.pn)) {
    lastPnKey_ = --pnKey_;
    lastPn_ = para.pn;
  }
  paragraph.listKey = lastPnKey_;
  paragraph.listFormat = para.pn.format();
}

void RtfParser::finish() {
  flushText();
  // A last \par ends the last paragraph; it starts no empty one.
  if (!paragraph_.runs.isEmpty() || pageBreakPending_) commitParagraph();
  closeTable();
  QFont font;
  const auto defaultFont = fonts_.constFind(defaultFont_);
  if (defaultFont != fonts_.constEnd() && !defaultFont->family.isEmpty()) font.setFamilies({defaultFont->family});
  font.setPointSizeF(12);
  content_->defaultFont = font;
}

// --- Formats ---

QTextCharFormat RtfParser::charFormat(const CharProps& chars, const QString& href) {
  if (formatCached_ && cachedChars_ == chars && cachedHref_ == href) return cachedFormat_;
  QTextCharFormat format;
  const auto font = fonts_.constFind(chars.font < 0 ? defaultFont_ : chars.font);
  if (font != fonts_.constEnd() && !font->family.isEmpty()) format.setFontFamilies({font->family});
  format.setFontPointSize(chars.halfPoints / 2.0);
  if (chars.bold) format.setFontWeight(QFont::Bold);
  if (chars.italic) format.setFontItalic(true);
  if (chars.underline != QTextCharFormat::NoUnderline) format.setUnderlineStyle(chars.underline);
  if (chars.strike) format.setFontStrikeOut(true);
  if (chars.caps)
    format.setFontCapitalization(QFont::AllUppercase);
  else if (chars.smallCaps)
    format.setFontCapitalization(QFont::SmallCaps);
  if (chars.vertical != QTextCharFormat::AlignNormal) format.setVerticalAlignment(chars.vertical);
  if (const QColor c = color(chars.foreground); c.isValid()) format.setForeground(c);
  if (const QColor c = color(chars.background); c.isValid()) format.setBackground(c);
  if (!href.isEmpty()) {
    format.setAnchor(true);
    format.setAnchorHref(href);
  }
  formatCached_ = true;
  cachedChars_ = chars;
  cachedHref_ = href;
  cachedFormat_ = format;
  return format;
}

QTextBlockFormat RtfParser::blockFormat(const ParaProps& para, bool inList) const {
  QTextBlockFormat format;
  if (para.alignment != Qt::AlignLeft) format.setAlignment(para.alignment);
  // A list item is indented by its list.
  if (!inList && para.left != 0) format.setLeftMargin(pixels(para.left));
  if (!inList && para.first != 0) format.setTextIndent(pixels(para.first));
  if (para.right != 0) format.setRightMargin(pixels(para.right));
  if (para.before != 0) format.setTopMargin(pixels(para.before));
  if (para.after != 0) format.setBottomMargin(pixels(para.after));
  if (para.lineSpacing != 0) {
    if (para.lineMultiple) {
      if (para.lineSpacing > 0 && para.lineSpacing != 240) {
        format.setLineHeight(para.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
      }
    } else if (para.lineSpacing > 0) {
      format.setLineHeight(pixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    } else {
      format.setLineHeight(pixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    }
  }
  if (para.keep) format.setNonBreakableLines(true);
  if (para.pageBreakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  if (!para.tabs.isEmpty()) format.setTabPositions(para.tabs);
  if (const QColor c = color(para.shading); c.isValid()) format.setBackground(c);
  if (para.outline >= 0 && para.outline < 9) format.setHeadingLevel(para.outline + 1);
  if (para.rightToLeft) format.setLayoutDirection(Qt::RightToLeft);
  return format;
}

}  // namespace velmora::richtext::detail
