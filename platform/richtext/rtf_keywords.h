#pragma once

#include <QByteArrayView>

// The RTF control words the reader acts on. Every other word is a property
// it does not keep; inside a group marked \* an unknown word makes the whole
// group an unknown destination, which is skipped.
namespace velmora::richtext::detail {

enum class Keyword {
  Unknown,
  // Destinations the reader reads.
  Rtf, FontTable, ColorTable, ListTable, List, ListLevel, LevelText, ListOverrideTable, ListOverride,
  Field, FieldInstruction, FieldResult, Picture, Transparent, Pn, PnTextAfter, PnTextBefore,
  UnicodePair, UnicodeOfPair,
  // Destinations whose content is left out.
  SkippedDestination,
  // Document.
  Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, DefaultTab, UnicodeSkipCount, Unicode,
  // Font and colour tables, lists, pictures.
  Font, FontCharset, CodePage, Red, Green, Blue, ListId, ListOverrideNumber, LevelNumberFormat,
  PictureWidth, PictureHeight, PictureGoalWidth, PictureGoalHeight, PictureScaleX, PictureScaleY, PngBlip,
  JpegBlip, OtherBlip,
  // Old-style paragraph numbering.
  PnLevelBullet, PnLevelBody, PnLevelContinue, PnLevel, PnDecimal, PnUpperRoman, PnLowerRoman, PnUpperLetter,
  PnLowerLetter,
  // Characters.
  Plain, FontSize, Bold, Italic, Underline, UnderlineDotted, UnderlineDashed, UnderlineDashDot,
  UnderlineDashDotDot, UnderlineWave, UnderlineNone, Strike, ForegroundColor, BackgroundColor, Superscript,
  Subscript, NoSuperSub, Up, Down, Caps, SmallCaps, Hidden,
  // Special characters and breaks.
  Par, Line, Tab, Page, Section, SectionDefaults, SectionBreakNone, SectionBreakPage, EmDash, EnDash,
  EmSpace, EnSpace, QmSpace, Bullet, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, ZeroWidthJoiner,
  ZeroWidthNonJoiner, LtrMark, RtlMark,
  // Paragraphs.
  ParagraphDefaults, AlignLeft, AlignRight, AlignCenter, AlignJustify, LeftIndent, RightIndent, FirstIndent,
  SpaceBefore, SpaceAfter, LineSpacing, LineSpacingMultiple, Keep, PageBreakBefore, InTable, NestingLevel,
  ListLevelNumber, TabRight, TabCenter, TabDecimal, TabPosition, ParagraphShading, OutlineLevel,
  RightToLeftParagraph, LeftToRightParagraph,
  // Tables.
  RowDefaults, RowLeft, RowGap, RowAlignLeft, RowAlignCenter, RowAlignRight, RowHeader, Cell, Row, NestedCell,
  NestedRow, CellRight, CellMergeFirst, CellMerge, CellVerticalMergeFirst, CellVerticalMerge, CellTop,
  CellMiddle, CellBottom, CellShading, CellBorderTop, CellBorderLeft, CellBorderBottom, CellBorderRight,
  RowBorderTop, RowBorderLeft, RowBorderBottom, RowBorderRight, RowBorderHorizontal, RowBorderVertical,
  ParagraphBorder, BorderWidth, BorderColor, BorderNone, BorderSingle, BorderDouble, BorderDotted, BorderDashed,
  BorderDotDash, BorderDotDotDash, BorderInset, BorderOutset, BorderGroove, BorderRidge,
};

Keyword keywordOf(QByteArrayView word);

}  // namespace velmora::richtext::detail
