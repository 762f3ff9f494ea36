#include "core/strconv/decimal_text.h"

#include <QLocale>

namespace velmora::strconv {

namespace {

template <typename Text>
Text replaceFirst(const Text& s, qsizetype at, const Text& by) {
  return s.left(at) + by + s.mid(at + 1);
}

template <typename Text>
Text curCompVal(const Text& s, const Text& separator) {
  qsizetype at = s.indexOf('.');
  if (at < 0) at = s.indexOf(',');
  return at < 0 ? s : replaceFirst(s, at, separator);
}

template <typename Text>
Text currencyVal(const Text& s) {
  if (s.isEmpty()) return Text("0");
  const qsizetype comma = s.indexOf(',');
  return comma < 0 ? s : replaceFirst(s, comma, Text("."));
}

}  // namespace

AnsiString GetCurCompVal(const AnsiString& S) {
  const QString separator = QLocale().decimalPoint();
  if (!text::fitsCp1252(separator)) return S;
  return curCompVal(S, text::toCp1252(separator));
}

QString GetCurCompVal(const QString& S) { return curCompVal(S, QLocale().decimalPoint()); }

AnsiString GetCurrencyVal(const AnsiString& S) { return currencyVal(S); }

QString GetCurrencyVal(const QString& S) { return currencyVal(S); }

}  // namespace velmora::strconv
