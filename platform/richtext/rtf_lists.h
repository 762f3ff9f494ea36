#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTextListFormat>

#include <algorithm>
#include <optional>

// Lists of an RTF text. New-style lists are defined once in \listtable (a
// list of up to nine levels, each with its number format and level text)
// and named by paragraphs through \lsN of \listoverridetable and \ilvlN.
// Old-style paragraph numbering (\pn) describes the list in each paragraph.
namespace velmora::richtext::detail {

// The level text of \leveltext: its first character is the length, then the
// text in which the characters 0 to 8 stand for the numbers of the levels.
struct RtfLevelText {
  QString prefix;  // before the number
  QString suffix;  // after the number
  QString bullet;  // the whole text of a level without a number
};
RtfLevelText parseLevelText(const QString& levelText);

// The list style of a bullet character: disc, circle or square.
QTextListFormat::Style bulletStyle(const QString& bullet);

class RtfListTable {
 public:
  // \list ... \listid
  void beginList();
  void setListId(int id);
  // \listlevel ... \levelnfc ... {\leveltext}
  void beginLevel();
  void setLevelNumberFormat(int nfc);
  void setLevelText(const QString& text);
  void endLevel();
  void endList();
  // \listoverride \listid \ls
  void beginOverride();
  void setOverrideListId(int id);
  void setOverrideNumber(int ls);
  void endOverride();

  // The format of a paragraph with \lsN and \ilvlN; none when the list is
  // unknown or its level shows no number ("no number" is no list item).
  std::optional<QTextListFormat> format(int ls, int level) const;

 private:
  struct Level {
    int numberFormat = 0;
    QString text;
  };
  struct ListDef {
    QList<Level> levels;
  };

  QHash<int, ListDef> lists_;
  QHash<int, int> overrides_;  // \ls -> \listid
  ListDef list_;
  int listId_ = 0;
  Level level_;
  int overrideListId_ = 0;
  int overrideNumber_ = 0;
};

// Old-style numbering of one paragraph (\pn).
struct RtfPn {
  bool active = false;
  bool bullet = false;
  QTextListFormat::Style numberStyle = QTextListFormat::ListDecimal;
  int level = 0;
  QString before;  // \pntxtb
  QString after;   // \pntxta
  bool operator==(const RtfPn&) const = default;
  QTextListFormat format() const;
};

}  // namespace velmora::richtext::detail
