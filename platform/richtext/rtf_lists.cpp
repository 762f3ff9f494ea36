#include "platform/richtext/rtf_lists.h"

#include "platform/richtext/rtf_content.h"

namespace velmora::richtext::detail {

namespace {

constexpr int kBulletFormat = 23;
constexpr int kNoNumberFormat = 255;

QTextListFormat::Style numberStyle(int numberFormat) {
  switch (numberFormat) {
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    default: return QTextListFormat::ListDecimal;
  }
}

}  // namespace

RtfLevelText parseLevelText(const QString& levelText) {
  RtfLevelText result;
  if (levelText.isEmpty()) return result;
  const QString text = levelText.mid(1, levelText.at(0).unicode());
  qsizetype first = -1;
  qsizetype last = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).unicode() < 9) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) {
    result.bullet = withoutControls(text, false);
    return result;
  }
  result.prefix = withoutControls(text.left(first), false);
  result.suffix = withoutControls(text.mid(last + 1), false);
  return result;
}

QTextListFormat::Style bulletStyle(const QString& bullet) {
  const char16_t c = bullet.isEmpty() ? u'\x2022' : bullet.at(0).unicode();
  switch (c) {
    case u'\x25E6':  // white bullet
    case u'\x25CB':  // white circle
    case u'o':
    case u'\xF06F':  // "o" of the Wingdings and Courier New bullet lists
      return QTextListFormat::ListCircle;
    case u'\x25AA':  // small black square
    case u'\x25A0':  // black square
    case u'\xF0A7':  // Wingdings square
    case u'\xF06E': return QTextListFormat::ListSquare;
    default: return QTextListFormat::ListDisc;
  }
}

void RtfListTable::beginList() {
  list_ = ListDef();
  listId_ = 0;
}

void RtfListTable::setListId(int id) { listId_ = id; }

void RtfListTable::beginLevel() { level_ = Level(); }

void RtfListTable::setLevelNumberFormat(int nfc) { level_.numberFormat = nfc; }

void RtfListTable::setLevelText(const QString& text) { level_.text = text; }

void RtfListTable::endLevel() {
  if (list_.levels.size() < 9) list_.levels.append(level_);
}

void RtfListTable::endList() {
  if (listId_ != 0) lists_.insert(listId_, list_);
}

void RtfListTable::beginOverride() {
  overrideListId_ = 0;
  overrideNumber_ = 0;
}

void RtfListTable::setOverrideListId(int id) { overrideListId_ = id; }

void RtfListTable::setOverrideNumber(int ls) { overrideNumber_ = ls; }

void RtfListTable::endOverride() {
  if (overrideNumber_ != 0) overrides_.insert(overrideNumber_, overrideListId_);
}

std::optional<QTextListFormat> RtfListTable::format(int ls, int level) const {
  const auto override = overrides_.constFind(ls);
  if (override == overrides_.constEnd()) return std::nullopt;
  const auto list = lists_.constFind(override.value());
  if (list == lists_.constEnd()) return std::nullopt;
  level = std::clamp(level, 0, 8);
  Level def;
  if (level < list->levels.size()) def = list->levels.at(level);
  if (def.numberFormat == kNoNumberFormat) return std::nullopt;
  const RtfLevelText text = parseLevelText(def.text);
  QTextListFormat format;
  format.setIndent(level + 1);
  if (def.numberFormat == kBulletFormat) {
    format.setStyle(bulletStyle(text.bullet));
    return format;
  }
  format.setStyle(numberStyle(def.numberFormat));
  format.setNumberPrefix(text.prefix);
  format.setNumberSuffix(text.suffix);
  return format;
}

QTextListFormat RtfPn::format() const {
  QTextListFormat format;
  format.setIndent(level + 1);
  if (bullet) {
    format.setStyle(QTextListFormat::ListDisc);
    return format;
  }
  format.setStyle(numberStyle);
  format.setNumberPrefix(before);
  format.setNumberSuffix(after);
  return format;
}

}  // namespace velmora::richtext::detail
