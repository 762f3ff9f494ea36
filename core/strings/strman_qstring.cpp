// The QString forms of the string manager: each converts to cp1252, runs the
// 8-bit operation and converts the result back.
#include "core/strings/strman.h"

namespace velmora::core {

namespace {

// One byte per UTF-16 unit ("?" where the code page has no byte), so that a
// position in the bytes is the same position in the QString.
AnsiString toBytes(const QString& s) {
  AnsiString bytes(s.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < s.size(); ++i) {
    const int byte = text::unicodeToCp1252(s[i].unicode());
    bytes[i] = static_cast<char>(byte < 0 ? '?' : byte);
  }
  return bytes;
}

char toByte(QChar c) { return toBytes(QString(c))[0]; }

QStringList toStrings(const AnsiStringList& list) {
  QStringList strings;
  strings.reserve(list.size());
  for (const AnsiString& item : list) strings.append(text::fromCp1252(item));
  return strings;
}

}  // namespace

int TStringManager::PosFrom(const QString& search, const QString& text, int start) const {
  return PosFrom(toBytes(search), toBytes(text), start);
}

int TStringManager::WordPos(const QString& word, const QString& text, int start, const DelimiterSet& delimiters) const {
  return WordPos(toBytes(word), toBytes(text), start, delimiters);
}

void TStringManager::SplitToList(const QString& text, QStringList& list, const DelimiterSet& delimiters) const {
  list.append(SplitToList(text, delimiters));
}

QStringList TStringManager::SplitToList(const QString& text, const DelimiterSet& delimiters) const {
  return toStrings(SplitToList(toBytes(text), delimiters));
}

void TStringManager::ReplaceText(const QString& search, const QString& replacement, QString& dest,
                                 const DelimiterSet& delimiters, bool keepCase, bool wholeWord, bool ignoreCase,
                                 const QString& source) const {
  AnsiString bytes;
  ReplaceText(toBytes(search), toBytes(replacement), bytes, delimiters, keepCase, wholeWord, ignoreCase,
              toBytes(source));
  dest = text::fromCp1252(bytes);
}

void TStringManager::ReplaceTextNoCase(const QString& search, const QString& replacement, QString& dest,
                                       const DelimiterSet& delimiters, bool keepCase, bool wholeWord,
                                       const QString& source) const {
  ReplaceText(search, replacement, dest, delimiters, keepCase, wholeWord, true, source);
}

void TStringManager::RemoveText(const QString& text, QString& dest, const QString& source) const {
  ReplaceText(text, QString(), dest, DelimiterSet(), false, false, false, source);
}

void TStringManager::ReplaceChar(QChar oldChar, QChar newChar, QString& dest, bool ignoreCase,
                                 const QString& source) const {
  AnsiString bytes;
  ReplaceChar(toByte(oldChar), toByte(newChar), bytes, ignoreCase, toBytes(source));
  dest = text::fromCp1252(bytes);
}

QStringList TStringManager::TextToList(const QString& text) const { return toStrings(TextToList(toBytes(text))); }

}  // namespace velmora::core
