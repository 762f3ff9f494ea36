#include "core/strconv/tmp_file.h"

#include "core/strconv/text_checks.h"

#include <QDate>
#include <QFileInfo>

namespace velmora::strconv {

namespace {

constexpr int kLastNumber = 9997;

bool fileExists(const AnsiString& path) { return QFileInfo::exists(text::fromCp1252(path)); }

}  // namespace

AnsiString _timestamp() {
  const QDate today = QDate::currentDate();
  return AnsiString::number(today.day()) + AnsiString::number(today.month()) + AnsiString::number(today.year());
}

AnsiString GetTmpFile(const AnsiString& Dir, const AnsiString& Name, const AnsiString& Ext) {
  const AnsiString stem = (IsPath(Dir) ? Dir : Dir + '/') + Name + _timestamp();
  const AnsiString dotExt = '.' + Ext;
  AnsiString candidate = stem + dotExt;
  for (int n = 1; fileExists(candidate); ++n) {
    if (n > kLastNumber) return stem + "_latest" + dotExt;
    candidate = stem + AnsiString::number(n) + dotExt;
  }
  return candidate;
}

}  // namespace velmora::strconv
