#include "core/strconv/dot_dates.h"

#include "core/dates/convert_error.h"
#include "core/dates/delphi_datetime.h"
#include "core/strconv/ascii.h"

#include <limits>

namespace velmora::strconv {

namespace {

QString shown(const AnsiString& piece) { return text::fromCp1252(piece); }
const QString& shown(const QString& piece) { return piece; }

template <typename Text>
int decimalInteger(const Text& piece) {
  const bool signed_ = !piece.isEmpty() && (piece[0] == '-' || piece[0] == '+');
  qsizetype i = signed_ ? 1 : 0;
  bool ok = i < piece.size();
  qint64 value = 0;
  for (; ok && i < piece.size(); ++i) {
    ok = detail::isDigit(piece[i]);
    if (ok) value = value * 10 + int(detail::code(piece[i]) - '0');
    ok = ok && value <= std::numeric_limits<int>::max();
  }
  if (!ok) throw core::EConvertError(QStringLiteral("'%1' ist keine gültige Zahl").arg(shown(piece)));
  return int(signed_ && piece[0] == '-' ? -value : value);
}

// Takes the text up to the next "." off the front of rest. Without a "." the
// piece is empty, which is no number.
template <typename Text>
Text takePiece(Text& rest) {
  const qsizetype dot = rest.indexOf('.');
  if (dot < 0) return Text();
  const Text piece = rest.left(dot);
  rest = rest.mid(dot + 1);
  return piece;
}

template <typename Text>
QDate dotTextToDate(const Text& s) {
  Text rest = s;
  const int day = decimalInteger(takePiece(rest));
  const int month = decimalInteger(takePiece(rest));
  const int year = decimalInteger(rest);
  return core::encodeDate(year, month, day);
}

}  // namespace

QDate DotTextToDate(const AnsiString& S) { return dotTextToDate(S); }

QDate DotTextToDate(const QString& S) { return dotTextToDate(S); }

QString DateToDotText(const QDate& D) {
  const QDate d = core::checkedDate(D);
  return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

}  // namespace velmora::strconv
