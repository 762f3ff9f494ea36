#include "core/strconv/text_edits.h"

#include "core/strings/strman.h"

#include <algorithm>

namespace velmora::strconv {

namespace {

template <typename Text>
Text chain(const Text& a, const Text& b, const Text& sep) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + sep + b;
}

}  // namespace

AnsiString chainstring(const AnsiString& A, const AnsiString& B, const AnsiString& Sep) { return chain(A, B, Sep); }

QString chainstring(const QString& A, const QString& B, const QString& Sep) { return chain(A, B, Sep); }

AnsiString DeleteStr(const AnsiString& S, char C) {
  AnsiString result = S;
  result.replace(C, AnsiString());
  return result;
}

AnsiString DeleteStr(const AnsiString& S, const AnsiString& C) { return C.isEmpty() ? S : DeleteStr(S, C[0]); }

void add_(AnsiString& S, const AnsiString& T) { S += T; }

AnsiString BoolToStr(bool B) { return B ? AnsiString("true") : AnsiString("false"); }

AnsiString ExtractFileNameOnly(const AnsiString& FileName) {
  const qsizetype nameStart = std::max(FileName.lastIndexOf('\\'), FileName.lastIndexOf('/')) + 1;
  const qsizetype dot = FileName.lastIndexOf('.');
  return dot >= nameStart ? FileName.left(dot) : FileName;
}

AnsiString RemoveHyphens(const AnsiString& S) {
  AnsiString result;
  core::StringManager.ReplaceText("-", AnsiString(), result, core::DelimiterSet(), false, false, false, S);
  return result;
}

}  // namespace velmora::strconv
