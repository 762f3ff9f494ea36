#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <vector>

// The search inside one stored text, on its cp1252 bytes. A text is looked
// at in windows of 5000 bytes; consecutive windows overlap by the length of
// the longest keyword, so a keyword across a window border lies wholly in
// the next window. Matching ignores case through the cp1252 case map.
namespace velmora::contacts::fts {

inline constexpr int kWindowSize = 5000;
inline constexpr int kPieceLength = 90;
inline constexpr int kPieceLead = 30;

// The bytes a stored text is searched in: an RTF or HTML body as the plain
// text a reader sees (so umlauts written as RTF escapes are found and RTF
// control words are not), anything else as it is stored.
QByteArray searchableText(QByteArrayView stored);

// The bytes through the cp1252 upper-case map.
QByteArray upperCaseText(QByteArrayView text);

// The keywords prepared for matching: cp1252, upper case, and the length of
// the longest, which sets the overlap of the windows.
struct PreparedKeywords {
  QStringList keywords;     // as given (empty ones left out)
  QList<QByteArray> upper;  // same order
  int longest = 0;
};
PreparedKeywords prepareKeywords(const QStringList& keywords);

// Where a keyword was found: its window's start offset (0-based) and its
// 1-based position inside that window.
struct KeywordHit {
  int keyword = 0;  // index into PreparedKeywords
  qint64 windowStart = 0;
  int position = 0;
};

// The first occurrence of every keyword anywhere in the text, each in the
// first window that holds it wholly; keywords in the order given.
std::vector<KeywordHit> findKeywordHits(QByteArrayView upperText, const PreparedKeywords& keywords);

// The window of a hit: up to 5000 bytes from its start.
QByteArrayView windowOf(QByteArrayView text, qint64 windowStart);

// The excerpt around a hit at the 1-based position of the window: 30
// characters before it (fewer at the window's start), the hit between the
// tags, and text after it up to 90 characters with the tags; control
// characters become blanks. The text is HTML-escaped, the tags are not.
QString MakeTextPiece(QByteArrayView window, int position, int keywordLength, const QString& startTag,
                      const QString& endTag);

}  // namespace velmora::contacts::fts
