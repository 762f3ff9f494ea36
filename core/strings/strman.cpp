#include "core/strings/strman.h"

#include "core/strings/char_types.h"
#include "core/strings/replace_engine.h"

namespace velmora::core {

namespace {

// Zero-based index where a search starting at the 1-based start begins.
qsizetype startIndex(int start) { return start < 1 ? 0 : start - 1; }

// Byte i of a text through the upper-case map.
class UpperView {
 public:
  explicit UpperView(const AnsiString& text) : text_(text) {}
  unsigned char operator[](qsizetype i) const { return map_[static_cast<unsigned char>(text_[i])]; }
  qsizetype size() const { return text_.size(); }

 private:
  const text::ByteMap& map_ = upCaseTable();
  const AnsiString& text_;
};

}  // namespace

void TStringManager::UpCaseChar(char& c) const { c = static_cast<char>(upCase(static_cast<unsigned char>(c))); }

void TStringManager::LowCaseChar(char& c) const { c = static_cast<char>(lowCase(static_cast<unsigned char>(c))); }

int TStringManager::PosFrom(const AnsiString& search, const AnsiString& text, int start) const {
  const UpperView s(search);
  const UpperView t(text);
  const qsizetype n = s.size();
  if (n == 0) return 0;
  for (qsizetype p = startIndex(start); p + n <= t.size(); ++p) {
    if (t[p] != s[0]) continue;
    // The rest from its last character backwards.
    qsizetype k = n - 1;
    while (k > 0 && t[p + k] == s[k]) --k;
    if (k == 0) return static_cast<int>(p + 1);
  }
  return 0;
}

int TStringManager::WordPos(const AnsiString& word, const AnsiString& text, int start,
                            const DelimiterSet& delimiters) const {
  const UpperView w(word);
  const UpperView t(text);
  const qsizetype n = w.size();
  if (n == 0) return 0;
  for (qsizetype p = startIndex(start); p + n <= t.size(); ++p) {
    if (t[p] != w[0]) continue;
    if (p > 0 && !delimiters.contains(text[p - 1])) continue;
    qsizetype k = 1;
    while (k < n && t[p + k] == w[k]) ++k;
    if (k < n) continue;
    if (p + n == text.size() || delimiters.contains(text[p + n])) return static_cast<int>(p + 1);
  }
  return 0;
}

void TStringManager::SplitToList(const AnsiString& text, AnsiStringList& list, const DelimiterSet& delimiters) const {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    while (i < n && delimiters.contains(text[i])) ++i;
    const qsizetype begin = i;
    while (i < n && !delimiters.contains(text[i])) ++i;
    if (i > begin) list.append(text.mid(begin, i - begin));
  }
}

AnsiStringList TStringManager::SplitToList(const AnsiString& text, const DelimiterSet& delimiters) const {
  AnsiStringList list;
  SplitToList(text, list, delimiters);
  return list;
}

void TStringManager::ReplaceText(const AnsiString& search, const AnsiString& replacement, AnsiString& dest,
                                 const DelimiterSet& delimiters, bool keepCase, bool wholeWord, bool ignoreCase,
                                 const AnsiString& source) const {
  // Copies first: search or replacement may be dest itself.
  const AnsiString searchText = search;
  const AnsiString replacementText = replacement;
  if (&dest != &source) dest = source;
  detail::replaceInPlace(dest, searchText, replacementText, delimiters, {keepCase, wholeWord, ignoreCase});
}

void TStringManager::ReplaceTextNoCase(const AnsiString& search, const AnsiString& replacement, AnsiString& dest,
                                       const DelimiterSet& delimiters, bool keepCase, bool wholeWord,
                                       const AnsiString& source) const {
  ReplaceText(search, replacement, dest, delimiters, keepCase, wholeWord, true, source);
}

void TStringManager::RemoveText(const AnsiString& text, AnsiString& dest, const AnsiString& source) const {
  ReplaceText(text, AnsiString(), dest, DelimiterSet(), false, false, false, source);
}

void TStringManager::ReplaceChar(char oldChar, char newChar, AnsiString& dest, bool ignoreCase,
                                 const AnsiString& source) const {
  if (&dest != &source) dest = source;
  const text::ByteMap& upper = upCaseTable();
  const auto old = static_cast<unsigned char>(oldChar);
  const unsigned char oldUpper = upper[old];
  for (char& c : dest) {
    const auto byte = static_cast<unsigned char>(c);
    if (ignoreCase ? upper[byte] == oldUpper : byte == old) c = newChar;
  }
}

void TStringManager::CutText(AnsiString& text, int start, AnsiString& part, int count) const {
  const qsizetype from = startIndex(start);
  if (count < 1 || from >= text.size()) {
    part.clear();
    return;
  }
  part = text.mid(from, count);
  text.remove(from, count);
}

AnsiStringList TStringManager::TextToList(const AnsiString& text) const {
  AnsiStringList lines;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype end = i;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    lines.append(text.mid(i, end - i));
    if (end < n && text[end] == '\r') ++end;
    if (end < n && text[end] == '\n') ++end;
    i = end;
  }
  return lines;
}

}  // namespace velmora::core
