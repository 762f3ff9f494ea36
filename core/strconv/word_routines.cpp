#include "core/strconv/word_routines.h"

namespace velmora::strconv {

namespace {

template <typename Text>
Text trimBlanks(const Text& s) {
  qsizetype begin = 0;
  qsizetype end = s.size();
  while (begin < end && s[begin] == ' ') ++begin;
  while (end > begin && s[end - 1] == ' ') --end;
  return s.mid(begin, end - begin);
}

}  // namespace

int howmanyblanks(const AnsiString& S) { return int(S.count(' ')); }

AnsiString readtillblank(const AnsiString& S, int FromBlank, int ToBlank) {
  AnsiString result;
  int blanks = 0;
  for (char c : S) {
    if (blanks >= FromBlank) result += c;
    if (c == ' ') ++blanks;
    if (blanks == ToBlank) break;
  }
  return result;
}

QList<AnsiString> SplitString(const AnsiString& S) {
  QList<AnsiString> lines;
  AnsiString piece;
  for (char c : S) {
    if (c == ' ' || c == ',') {
      lines.append(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.isEmpty()) lines.append(piece);
  if (lines.isEmpty()) lines.append(S);
  return lines;
}

AnsiString TrimBlanks(const AnsiString& S) { return trimBlanks(S); }

QString TrimBlanks(const QString& S) { return trimBlanks(S); }

}  // namespace velmora::strconv
