#include "contacts/fulltext/fts_text_scan.h"

#include "platform/richtext/rich_text.h"
#include "platform/text/charclass.h"
#include "platform/text/cp1252.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace velmora::contacts::fts {

namespace {

std::string_view view(QByteArrayView bytes) { return {bytes.data(), static_cast<size_t>(bytes.size())}; }

QString printable(QByteArrayView bytes) {
  QString text = text::fromCp1252(bytes.toByteArray());
  for (QChar& c : text)
    if (c.unicode() < 32) c = QLatin1Char(' ');
  return text.toHtmlEscaped();
}

}  // namespace

QByteArray searchableText(QByteArrayView stored) {
  if (richtext::storedTextKind(stored) == richtext::StoredTextKind::Plain) return stored.toByteArray();
  return text::toCp1252(richtext::plainTextOfStoredText(stored));
}

QByteArray upperCaseText(QByteArrayView text) {
  const text::ByteMap& upper = text::upperCaseMap();
  QByteArray result(text.size(), Qt::Uninitialized);
  char* out = result.data();
  for (const char c : text) *out++ = static_cast<char>(upper[static_cast<unsigned char>(c)]);
  return result;
}

PreparedKeywords prepareKeywords(const QStringList& keywords) {
  PreparedKeywords prepared;
  for (const QString& keyword : keywords) {
    if (keyword.trimmed().isEmpty()) continue;
    const QByteArray bytes = text::toCp1252(keyword);
    // A keyword longer than a window can never lie inside one.
    if (bytes.size() >= kWindowSize) continue;
    prepared.keywords << keyword;
    prepared.upper << upperCaseText(bytes);
    prepared.longest = std::max(prepared.longest, static_cast<int>(bytes.size()));
  }
  return prepared;
}

std::vector<KeywordHit> findKeywordHits(QByteArrayView upperText, const PreparedKeywords& keywords) {
  std::vector<KeywordHit> hits;
  const std::string_view text = view(upperText);
  const qint64 step = kWindowSize - keywords.longest;
  for (int i = 0; i < keywords.upper.size(); ++i) {
    const QByteArray& keyword = keywords.upper[i];
    // memmem: glibc's vectorised two-way search, far quicker than a first
    // byte scan on the long run of texts a search goes through.
    const void* found = memmem(text.data(), text.size(), keyword.constData(), static_cast<size_t>(keyword.size()));
    if (found == nullptr) continue;
    const qint64 p = static_cast<const char*>(found) - text.data();
    // The first window [k * step, k * step + 5000) that holds the keyword
    // wholly; it also starts at or before p since the keyword is no longer
    // than the overlap.
    const qint64 beyond = p + keyword.size() - kWindowSize;
    const qint64 window = beyond <= 0 ? 0 : (beyond + step - 1) / step;
    const qint64 start = window * step;
    hits.push_back({i, start, static_cast<int>(p - start + 1)});
  }
  return hits;
}

QByteArrayView windowOf(QByteArrayView text, qint64 windowStart) {
  if (windowStart >= text.size()) return {};
  return text.sliced(windowStart, std::min<qint64>(kWindowSize, text.size() - windowStart));
}

QString MakeTextPiece(QByteArrayView window, int position, int keywordLength, const QString& startTag,
                      const QString& endTag) {
  const qsizetype hit = std::clamp<qsizetype>(position - 1, 0, window.size());
  const qsizetype hitEnd = std::min<qsizetype>(hit + keywordLength, window.size());
  const qsizetype from = std::max<qsizetype>(0, hit - kPieceLead);
  // The tags take their share of the 90 characters, as when they stood in
  // the text; the hit itself is never cut.
  const qsizetype tail =
      std::max<qsizetype>(0, kPieceLength - (hit - from) - (hitEnd - hit) - startTag.size() - endTag.size());
  const qsizetype tailEnd = std::min<qsizetype>(window.size(), hitEnd + tail);
  return printable(window.sliced(from, hit - from)) + startTag + printable(window.sliced(hit, hitEnd - hit)) + endTag +
         printable(window.sliced(hitEnd, tailEnd - hitEnd));
}

}  // namespace velmora::contacts::fts
