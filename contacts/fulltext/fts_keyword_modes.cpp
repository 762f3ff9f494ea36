#include "contacts/fulltext/fts_keyword_modes.h"

#include "platform/ui/translate.h"

#include <algorithm>

namespace velmora::contacts::fts {

namespace {

// Non-overlapping occurrences, left to right.
QString replaceAll(QString text, const QString& search, const QString& replacement) {
  return text.replace(search, replacement);
}

QStringList asWholeWords(const QStringList& words) {
  QStringList keywords;
  for (const QString& word : words) keywords << QLatin1Char(' ') + word + QLatin1Char(' ');
  return keywords;
}

}  // namespace

QStringList phraseWords(const QString& phrase) {
  QStringList words;
  QString piece;
  for (const QChar c : phrase) {
    if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
      if (!piece.isEmpty()) words << piece;
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.isEmpty()) words << piece;
  return words;
}

int phraseWordCount(const QString& phrase) {
  int count = 0;
  qsizetype pieceLength = 0;
  for (const QChar c : phrase) {
    if (c == QLatin1Char(' ') || c == QLatin1Char(',')) {
      ++count;
      pieceLength = 0;
    } else {
      ++pieceLength;
    }
  }
  if (pieceLength > 0) ++count;
  return std::max(count, 1);
}

QString trimmedPhrase(const QString& phrase) { return phrase.endsWith(QLatin1Char(' ')) ? phrase.chopped(1) : phrase; }

QStringList modeCaptions(const QString& phrase, int wordCount) {
  const QString blank = QStringLiteral(" ");
  if (wordCount <= 1) return {phrase, phrase + ui::translate("<b> als Wort</b>")};
  const QString asWord = ui::translate("<b> als Wort </b>");
  return {replaceAll(phrase, blank, ui::translate("<b> und </b>")),
          replaceAll(phrase, blank, ui::translate("<b> oder </b>")),
          replaceAll(phrase, blank, ui::translate("<b> als Wort oder </b>")) + asWord,
          replaceAll(phrase, blank, ui::translate("<b> als Wort und </b>")) + asWord,
          phrase + ui::translate("<b> als Satz </b>"),
          phrase + ui::translate("<b> als Satzteil </b>")};
}

KeywordMode keywordMode(const QString& phrase, int wordCount, int item) {
  const QStringList words = phraseWords(phrase);
  if (words.isEmpty()) return {};
  if (wordCount <= 1) {
    // One word: the word itself (the rule stays), or the word between blanks.
    if (item == 0) return {{words.first()}, std::nullopt};
    if (item == 1) return {asWholeWords({words.first()}), false};
    return {};
  }
  switch (item) {
    case 0: return {words, true};
    case 1: return {words, false};
    case 2: return {asWholeWords(words), false};
    case 3: return {asWholeWords(words), true};
    case 4: return {{QLatin1Char(' ') + phrase + QLatin1Char(' ')}, false};
    case 5: return {{phrase}, false};
    default: return {};
  }
}

}  // namespace velmora::contacts::fts
