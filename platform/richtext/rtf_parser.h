#pragma once

#include "platform/richtext/rtf_codepage.h"
#include "platform/richtext/rtf_content.h"
#include "platform/richtext/rtf_error.h"
#include "platform/richtext/rtf_keywords.h"
#include "platform/richtext/rtf_lists.h"
#include "platform/richtext/rtf_tables.h"
#include "platform/richtext/rtf_tokenizer.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <QTextOption>

#include <optional>
#include <vector>

// The reading of RTF into RtfContent: a state machine over the tokens with
// a stack of group states (destination, character and paragraph properties,
// the \uc count, the link of a field result).
//
// Reading is lenient where a word processor is: unknown control words are
// properties it does not keep, unknown destinations marked \* are skipped
// with all they hold, groups still open at the end are closed, text after
// the closing brace is ignored. The only error is a text that does not start
// with "{\rtf". Nesting deeper than kMaxDepth shares the state of the
// deepest group, so that no input makes the stack grow without bound.
namespace velmora::richtext::detail {

// "{\rtf" at the start, after blanks, and not as the start of a longer word.
bool startsAsRtf(QByteArrayView input);

class RtfParser {
 public:
  static constexpr int kMaxDepth = 256;

  std::optional<RtfError> parse(QByteArrayView input, RtfContent& content);

 private:
  enum class Dest {
    Body,
    Ignore,  // properties are read, text is not
    FontTable,
    ColorTable,
    ListTable,
    List,
    ListLevel,
    LevelText,
    ListOverrideTable,
    ListOverride,
    FieldInstruction,
    Picture,
    Pn,
    PnBefore,
    PnAfter,
  };
  struct CharProps {
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool caps = false;
    bool smallCaps = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int foreground = 0;  // colour table index; 0 is automatic
    int background = 0;
    bool operator==(const CharProps&) const = default;
  };
  struct ParaProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;  // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool keep = false;
    bool pageBreakBefore = false;
    bool inTable = false;
    bool rightToLeft = false;
    int ls = 0;
    int level = 0;
    int shading = 0;
    int outline = -1;
    QTextOption::TabType tabType = QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs;
    RtfPn pn;
  };
  struct Group {
    Dest dest = Dest::Body;
    bool ownsDest = false;  // the group that started its destination
    Dest uprParent = Dest::Body;
    bool field = false;
    int uc = 1;
    CharProps chars;
    ParaProps para;
    QString href;
  };
  struct FontEntry {
    int number = -1;
    QString name;
    int codePage = 0;
  };
  struct Font {
    QString family;
    int codePage = 0;
  };
  struct Picture {
    enum Kind { None, Png, Jpeg, Other };
    Kind kind = None;
    QByteArray hex;
    QByteArray binary;
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;
  };

  Group& top() { return groups_.back(); }
  void openGroup();
  void closeGroup();
  void skipGroup();
  void endDestination(const Group& closed);
  void beginDestination(Dest dest);
  void startDestination(Keyword keyword);

  void handleWord(const RtfToken& token);
  bool documentWord(Keyword keyword, const RtfToken& token);
  void bodyWord(Keyword keyword, const RtfToken& token);
  bool characterWord(Keyword keyword, const RtfToken& token);
  bool paragraphWord(Keyword keyword, const RtfToken& token);
  bool tableWord(Keyword keyword, const RtfToken& token);
  void headerWord(Keyword keyword, const RtfToken& token);
  void handleSymbol(char symbol);
  void handleText(QByteArrayView text);
  void handleByte(unsigned char byte);

  void flushText();
  void emitText(const QString& text);
  void appendBodyText(const QString& text);
  int currentCodePage() const;

  void commitFont();
  void commitColor();
  void finishPicture();
  void commitParagraph(bool intoTable = false);
  void endCell();
  void endRow();
  void pageBreak();
  void closeTable();
  void assignList(RtfParagraph& paragraph, const ParaProps& para);
  void finish();

  QTextCharFormat charFormat(const CharProps& chars, const QString& href);
  QTextBlockFormat blockFormat(const ParaProps& para, bool inList) const;
  QColor color(int index) const;

  RtfContent* content_ = nullptr;
  std::vector<Group> groups_;
  bool done_ = false;
  int overflowDepth_ = 0;
  int skipDepth_ = 0;
  bool star_ = false;
  int unicodeSkip_ = 0;

  QByteArray pendingBytes_;
  RtfTextDecoder decoder_;
  int documentCodePage_ = 1252;

  QHash<int, Font> fonts_;
  int defaultFont_ = 0;
  FontEntry fontEntry_;
  QList<QColor> colors_;
  int red_ = 0;
  int green_ = 0;
  int blue_ = 0;
  bool colorSet_ = false;
  RtfListTable lists_;
  QString levelText_;
  RtfPn pn_;
  QString pnText_;
  RtfTableCollector tables_{colors_};
  QList<QString> fieldInstructions_;
  Picture picture_;

  RtfParagraph paragraph_;
  bool runOpen_ = false;
  CharProps runChars_;
  QString runHref_;
  bool pageBreakPending_ = false;
  bool sectionBreakPending_ = false;
  bool sectionBreakPage_ = true;
  int pnKey_ = 0;
  int lastPnKey_ = 0;
  RtfPn lastPn_;

  bool formatCached_ = false;
  CharProps cachedChars_;
  QString cachedHref_;
  QTextCharFormat cachedFormat_;
};

}  // namespace velmora::richtext::detail
