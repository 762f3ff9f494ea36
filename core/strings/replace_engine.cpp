#include "core/strings/replace_engine.h"

#include "core/strings/char_types.h"
#include "core/strings/delimiter_set.h"

#include <algorithm>
#include <cstring>

namespace velmora::core::detail {

namespace {

// When a longer replacement finds no room, the buffer grows by an estimate of
// all the growth still to come: one difference for every place the search
// text could still occur. Large estimates are capped so that a big text with
// few occurrences does not double its memory.
qsizetype growthEstimate(qsizetype remaining, qsizetype searchLength, qsizetype difference) {
  const qsizetype estimate = remaining / searchLength * difference;
  if (estimate <= 65535) return estimate;
  return difference >= 65536 ? difference * 2 : difference * 10;
}

// Compares the search text at a buffer position, byte by byte or through the
// upper-case map.
class Matcher {
 public:
  Matcher(const QByteArray& search, bool ignoreCase) : search_(search), ignoreCase_(ignoreCase) {
    if (!ignoreCase_) return;
    for (char& c : search_) c = upper(c);
  }

  qsizetype length() const { return search_.size(); }

  // The first position in [from, last] where the search text's first
  // character matches, or -1.
  qsizetype nextCandidate(const char* buffer, qsizetype from, qsizetype last) const {
    const char first = search_[0];
    if (!ignoreCase_) {
      const void* hit = std::memchr(buffer + from, first, static_cast<std::size_t>(last - from + 1));
      return hit == nullptr ? -1 : static_cast<const char*>(hit) - buffer;
    }
    for (qsizetype p = from; p <= last; ++p) {
      if (upper(buffer[p]) == first) return p;
    }
    return -1;
  }

  // The characters after the first one match at p.
  bool restMatches(const char* buffer, qsizetype p) const {
    const qsizetype n = search_.size();
    if (!ignoreCase_) return std::memcmp(buffer + p + 1, search_.constData() + 1, static_cast<std::size_t>(n - 1)) == 0;
    for (qsizetype k = 1; k < n; ++k) {
      if (upper(buffer[p + k]) != search_[k]) return false;
    }
    return true;
  }

 private:
  char upper(char c) const { return static_cast<char>(upperMap_[static_cast<unsigned char>(c)]); }

  const text::ByteMap& upperMap_ = upCaseTable();
  QByteArray search_;
  bool ignoreCase_;
};

// The replacement with the case of the occurrence: position k becomes upper
// case where the occurrence has an upper-case letter, lower case elsewhere;
// characters beyond the occurrence's length keep their own case.
void applyCaseOf(const char* occurrence, qsizetype occurrenceLength, QByteArray& work) {
  const qsizetype n = std::min(occurrenceLength, work.size());
  char* out = work.data();
  for (qsizetype k = 0; k < n; ++k) {
    const auto c = static_cast<unsigned char>(out[k]);
    const bool upper = hasCharType(static_cast<unsigned char>(occurrence[k]), ctUpper);
    out[k] = static_cast<char>(upper ? upCase(c) : lowCase(c));
  }
}

}  // namespace

// The buffer holds three parts: the finished text [0, written), a gap of free
// room, and the text still to scan [tail, size). Seen from outside this is the
// destination edited in place: finished text followed by the unscanned rest.
// A shorter replacement widens the gap; a longer one uses it up and, when it is
// too narrow, the buffer grows by the estimate and the unscanned rest moves to
// the new end. So the rest moves once per growth, not once per occurrence.
qsizetype replaceInPlace(QByteArray& dest, const QByteArray& search, const QByteArray& replacement,
                         const DelimiterSet& delimiters, ReplaceFlags flags) {
  const qsizetype searchLength = search.size();
  if (dest.isEmpty() || searchLength == 0 || searchLength > dest.size()) return 0;

  const Matcher matcher(search, flags.ignoreCase);
  const bool wholeWord = flags.wholeWord && !delimiters.empty();
  // Copies, so that a search text or replacement sharing dest's data stays
  // intact while dest is edited.
  const QByteArray insertText = replacement;
  QByteArray caseWork = flags.keepCase ? QByteArray(insertText.constData(), insertText.size()) : QByteArray();
  const qsizetype replacementLength = insertText.size();
  const qsizetype difference = replacementLength - searchLength;

  qsizetype size = dest.size();
  char* buffer = dest.data();
  qsizetype written = 0;
  qsizetype tail = 0;
  qsizetype count = 0;

  auto beginsWord = [&](qsizetype p) {
    if (p > tail) return delimiters.contains(buffer[p - 1]);
    return written == 0 || delimiters.contains(buffer[written - 1]);
  };
  auto endsWord = [&](qsizetype p) {
    const qsizetype end = p + searchLength;
    return end == size || delimiters.contains(buffer[end]);
  };

  qsizetype p = 0;
  while (p + searchLength <= size) {
    p = matcher.nextCandidate(buffer, p, size - searchLength);
    if (p < 0) break;
    if (!matcher.restMatches(buffer, p) || (wholeWord && !(beginsWord(p) && endsWord(p)))) {
      ++p;
      continue;
    }
    // Close the gap up to the occurrence.
    if (written != tail) std::memmove(buffer + written, buffer + tail, static_cast<std::size_t>(p - tail));
    written += p - tail;
    tail = p;
    if (difference > 0 && tail - written < difference) {
      const qsizetype growth = growthEstimate(size - tail, searchLength, difference);
      dest.resize(size + growth);
      buffer = dest.data();
      std::memmove(buffer + tail + growth, buffer + tail, static_cast<std::size_t>(size - tail));
      tail += growth;
      size += growth;
    }
    const char* insert = insertText.constData();
    if (flags.keepCase && replacementLength > 0) {
      std::memcpy(caseWork.data(), insert, static_cast<std::size_t>(replacementLength));
      applyCaseOf(buffer + tail, searchLength, caseWork);
      insert = caseWork.constData();
    }
    if (replacementLength > 0) std::memcpy(buffer + written, insert, static_cast<std::size_t>(replacementLength));
    written += replacementLength;
    tail += searchLength;
    ++count;
    p = tail;
  }
  if (count == 0) return 0;
  std::memmove(buffer + written, buffer + tail, static_cast<std::size_t>(size - tail));
  dest.resize(written + size - tail);
  return count;
}

}  // namespace velmora::core::detail
