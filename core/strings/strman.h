#pragma once

#include "core/strings/delimiter_set.h"
#include "platform/text/cp1252.h"

#include <QList>
#include <QStringList>

// The search-and-replace engine for 8-bit cp1252 text: placeholder
// replacement in letters and SQL texts, whole-word search, splitting.
// Positions count from 1; results go to an out-parameter as the callers
// expect; case folds through the 256-entry maps of char_types.h.
//
// The QString overloads convert through cp1252 (one byte per UTF-16 unit, so
// positions stay positions in the QString); a character the code page lacks
// is handled as "?", exactly as the 8-bit text would hold it.
namespace velmora::core {

using text::AnsiString;
using AnsiStringList = QList<AnsiString>;

class TStringManager {
 public:
  constexpr TStringManager() = default;

  void UpCaseChar(char& c) const;
  void LowCaseChar(char& c) const;

  // Position of the first occurrence of search at or after start (below 1
  // counts as 1), ignoring case; 0 when absent, when search is empty or when
  // start lies beyond the text.
  int PosFrom(const AnsiString& search, const AnsiString& text, int start) const;

  // Like PosFrom, but only an occurrence that begins at the text start or
  // after a delimiter and ends at the text end or before a delimiter counts.
  int WordPos(const AnsiString& word, const AnsiString& text, int start, const DelimiterSet& delimiters) const;

  // Appends the pieces between delimiters to list; runs of delimiters give no
  // empty pieces. The second form returns a new list.
  void SplitToList(const AnsiString& text, AnsiStringList& list, const DelimiterSet& delimiters) const;
  AnsiStringList SplitToList(const AnsiString& text, const DelimiterSet& delimiters) const;

  // dest := source with every occurrence of search replaced by replacement
  // (an empty one removes it). keepCase gives the replacement the case of the
  // replaced text; wholeWord only takes occurrences between delimiters (with
  // an empty set it is a plain search); ignoreCase compares through the
  // upper-case map. Text a replacement inserted is never searched again.
  // dest and source may be the same string.
  void ReplaceText(const AnsiString& search, const AnsiString& replacement, AnsiString& dest,
                   const DelimiterSet& delimiters, bool keepCase, bool wholeWord, bool ignoreCase,
                   const AnsiString& source) const;
  void ReplaceTextNoCase(const AnsiString& search, const AnsiString& replacement, AnsiString& dest,
                         const DelimiterSet& delimiters, bool keepCase, bool wholeWord, const AnsiString& source) const;
  // dest := source without any occurrence of text (case-sensitive).
  void RemoveText(const AnsiString& text, AnsiString& dest, const AnsiString& source) const;

  // dest := source with every oldChar replaced by newChar; with ignoreCase the
  // bytes are compared through the upper-case map.
  void ReplaceChar(char oldChar, char newChar, AnsiString& dest, bool ignoreCase, const AnsiString& source) const;

  // part := the count characters of text from start (below 1 counts as 1);
  // they are deleted from text. Nothing is cut for a count below 1 or a start
  // beyond the text.
  void CutText(AnsiString& text, int start, AnsiString& part, int count) const;

  // The lines of text, broken at CR, LF or CR LF; a final line break gives no
  // empty last line.
  AnsiStringList TextToList(const AnsiString& text) const;

  int PosFrom(const QString& search, const QString& text, int start) const;
  int WordPos(const QString& word, const QString& text, int start, const DelimiterSet& delimiters) const;
  void SplitToList(const QString& text, QStringList& list, const DelimiterSet& delimiters) const;
  QStringList SplitToList(const QString& text, const DelimiterSet& delimiters) const;
  void ReplaceText(const QString& search, const QString& replacement, QString& dest, const DelimiterSet& delimiters,
                   bool keepCase, bool wholeWord, bool ignoreCase, const QString& source) const;
  void ReplaceTextNoCase(const QString& search, const QString& replacement, QString& dest,
                         const DelimiterSet& delimiters, bool keepCase, bool wholeWord, const QString& source) const;
  void RemoveText(const QString& text, QString& dest, const QString& source) const;
  void ReplaceChar(QChar oldChar, QChar newChar, QString& dest, bool ignoreCase, const QString& source) const;
  QStringList TextToList(const QString& text) const;
};

// The program's instance; it has no state, so it exists from the first line
// of the program to its end and any thread may use it.
inline constexpr TStringManager StringManager{};

}  // namespace velmora::core
