#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How a typed phrase becomes the keywords of a full-text search: the mode
// captions the mode box offers for it and the keywords and "all keywords"
// rule of each mode. Pure functions, so the page and the tests share them.
namespace velmora::contacts::fts {

// The pieces of the phrase between blanks and commas, without empty pieces:
// "Meier, Müller" is "Meier" and "Müller", not an empty keyword between them.
QStringList phraseWords(const QString& phrase);

// The number of words the mode box counts for the phrase: the pieces between
// blanks and commas with empty ones kept (an empty phrase is one word).
int phraseWordCount(const QString& phrase);

// The phrase as the parse takes it: one trailing blank removed.
QString trimmedPhrase(const QString& phrase);

// The mode box's items (HTML) for a phrase of wordCount words: six for
// several words ("und", "oder", "als Wort oder", "als Wort und", "als Satz",
// "als Satzteil"), two for one ("", "als Wort").
QStringList modeCaptions(const QString& phrase, int wordCount);

struct KeywordMode {
  QStringList keywords;
  // Whether a row must hold every keyword; unset leaves the current rule.
  std::optional<bool> onlyAllKeywords;
};

// The keywords of mode item `item` for the phrase; wordCount decides which
// table applies. Empty words never become keywords; an unknown item gives
// no keywords.
KeywordMode keywordMode(const QString& phrase, int wordCount, int item);

}  // namespace velmora::contacts::fts
