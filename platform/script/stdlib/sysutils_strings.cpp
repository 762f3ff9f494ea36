#include "platform/script/locale_text.h"
#include "platform/script/script_error.h"
#include "platform/script/stdlib/delphi_format.h"
#include "platform/script/stdlib/sysutils_library.h"

#include <cmath>

// Strings and conversions of SysUtils and StrUtils.
namespace velmora::script::stdlib::detail {

namespace {

const Value& plain(const Value& v) { return v.isRef() ? *v.refTarget() : v; }

Value text(QString s) { return Value(std::move(s)); }

int sign(int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; }

std::vector<Value> formatArgs(const Value& v) {
  const Value& a = plain(v);
  if (a.isArray()) return a.rawArray().items;
  return {a};
}

// The flags of StringReplace: rfReplaceAll = 1, rfIgnoreCase = 2, given as a
// set ([rfReplaceAll, rfIgnoreCase]) or a number.
unsigned replaceFlags(const Value& v) {
  const Value& a = plain(v);
  if (!a.isArray()) return unsigned(a.toInt());
  unsigned flags = 0;
  for (const Value& item : a.rawArray().items) flags |= unsigned(item.toInt());
  return flags;
}

QString stringReplace(const QString& s, const QString& from, const QString& to, unsigned flags) {
  if (from.isEmpty()) return s;
  const Qt::CaseSensitivity cs = (flags & 2) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  if (flags & 1) {
    QString out = s;
    return out.replace(from, to, cs);
  }
  const qsizetype at = s.indexOf(from, 0, cs);
  if (at < 0) return s;
  return s.left(at) + to + s.mid(at + from.size());
}

std::int64_t strToInt(const QString& s) {
  if (const auto v = localetext::textToInteger(s)) return *v;
  throw ScriptError::convert(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(s));
}

double strToFloat(const QString& s) {
  if (const auto v = localetext::textToFloat(s)) return *v;
  throw ScriptError::convert(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(s));
}

bool strToBool(const QString& s) {
  if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  if (const auto v = localetext::textToFloat(s)) return *v != 0;
  throw ScriptError::convert(QStringLiteral("'%1' ist kein gültiger boolescher Wert").arg(s));
}

QString trimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i].unicode() <= 32) ++i;
  return s.mid(i);
}

QString trimRight(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1].unicode() <= 32) --n;
  return s.left(n);
}

}  // namespace

void addStringRoutines(Library& lib) {
  lib.addFunction(QStringLiteral("IntToStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(QString::number(a[0].toInt())); });
  lib.addFunction(QStringLiteral("StrToInt"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(strToInt(a[0].toString())); });
  lib.addFunction(QStringLiteral("StrToIntDef"), 2, 2, [](CallContext&, QObject*, Args a) {
    const auto v = localetext::textToInteger(a[0].toString());
    return v ? Value(*v) : Value(a[1].toInt());
  });
  lib.addFunction(QStringLiteral("StrToInt64"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(strToInt(a[0].toString())); });
  lib.addFunction(QStringLiteral("FloatToStr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(localetext::floatToText(a[0].toDouble())); });
  lib.addFunction(QStringLiteral("CurrToStr"), 1, 1, [](CallContext&, QObject*, Args a) {
    return text(localetext::floatToText(std::round(a[0].toDouble() * 1e4) / 1e4));
  });
  lib.addFunction(QStringLiteral("StrToFloat"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(strToFloat(a[0].toString())); });
  lib.addFunction(QStringLiteral("StrToCurr"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(strToFloat(a[0].toString())); });
  lib.addFunction(QStringLiteral("StrToFloatDef"), 2, 2, [](CallContext&, QObject*, Args a) {
    const auto v = localetext::textToFloat(a[0].toString());
    return v ? Value(*v) : Value(a[1].toDouble());
  });
  lib.addFunction(QStringLiteral("BoolToStr"), 1, 2, [](CallContext&, QObject*, Args a) {
    const bool b = a[0].toBool();
    if (a.size() > 1 && a[1].toBool()) return text(b ? QStringLiteral("True") : QStringLiteral("False"));
    return text(b ? QStringLiteral("-1") : QStringLiteral("0"));
  });
  lib.addFunction(QStringLiteral("StrToBool"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return Value(strToBool(a[0].toString())); });
  lib.addFunction(QStringLiteral("IntToHex"), 2, 2, [](CallContext&, QObject*, Args a) {
    return text(QString::number(a[0].toInt(), 16).toUpper().rightJustified(int(a[1].toInt()), u'0'));
  });
  lib.addFunction(QStringLiteral("Format"), 2, 2,
                  [](CallContext&, QObject*, Args a) { return text(formatText(a[0].toString(), formatArgs(a[1]))); });
  lib.addFunction(QStringLiteral("FormatFloat"), 2, 2,
                  [](CallContext&, QObject*, Args a) { return text(formatFloat(a[0].toString(), a[1].toDouble())); });
  lib.addFunction(QStringLiteral("FloatToStrF"), 4, 4, [](CallContext&, QObject*, Args a) {
    // FloatToStrF(Value, ffFixed/ffNumber/ffCurrency/ffGeneral, Precision, Digits)
    const double v = a[0].toDouble();
    const int digits = int(a[3].toInt());
    switch (a[1].toInt()) {
      case 1: return text(fixedText(v, digits, false));
      case 2: return text(fixedText(v, digits, true));
      case 4: return text(fixedText(v, digits, true) + QStringLiteral(" €"));
      default: return text(formatText(QStringLiteral("%.*g"), {Value(a[2].toInt()), Value(v)}));
    }
  });
  lib.addEnumeration(QStringLiteral("TFloatFormat"),
                     {{"ffGeneral", 0}, {"ffFixed", 1}, {"ffNumber", 2}, {"ffExponent", 3}, {"ffCurrency", 4}});

  lib.addFunction(QStringLiteral("UpperCase"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(a[0].toString().toUpper()); });
  lib.addFunction(QStringLiteral("LowerCase"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(a[0].toString().toLower()); });
  lib.addFunction(QStringLiteral("AnsiUpperCase"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(a[0].toString().toUpper()); });
  lib.addFunction(QStringLiteral("AnsiLowerCase"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(a[0].toString().toLower()); });
  lib.addFunction(QStringLiteral("Trim"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(trimRight(trimLeft(a[0].toString()))); });
  lib.addFunction(QStringLiteral("TrimLeft"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(trimLeft(a[0].toString())); });
  lib.addFunction(QStringLiteral("TrimRight"), 1, 1,
                  [](CallContext&, QObject*, Args a) { return text(trimRight(a[0].toString())); });
  lib.addFunction(QStringLiteral("QuotedStr"), 1, 1, [](CallContext&, QObject*, Args a) {
    QString s = a[0].toString();
    return text(u'\'' + s.replace(u'\'', QStringLiteral("''")) + u'\'');
  });
  lib.addFunction(QStringLiteral("StringReplace"), 4, 4, [](CallContext&, QObject*, Args a) {
    return text(stringReplace(a[0].toString(), a[1].toString(), a[2].toString(), replaceFlags(a[3])));
  });
  lib.addEnumeration(QStringLiteral("TReplaceFlags"), {{"rfReplaceAll", 1}, {"rfIgnoreCase", 2}});
  lib.addFunction(QStringLiteral("CompareText"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(sign(a[0].toString().compare(a[1].toString(), Qt::CaseInsensitive)));
  });
  lib.addFunction(QStringLiteral("CompareStr"), 2, 2,
                  [](CallContext&, QObject*, Args a) { return Value(sign(a[0].toString().compare(a[1].toString()))); });
  lib.addFunction(QStringLiteral("AnsiCompareText"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(sign(QString::localeAwareCompare(a[0].toString().toLower(), a[1].toString().toLower())));
  });
  lib.addFunction(QStringLiteral("AnsiCompareStr"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(sign(QString::localeAwareCompare(a[0].toString(), a[1].toString())));
  });
  const auto sameText = [](CallContext&, QObject*, Args a) {
    return Value(a[0].toString().compare(a[1].toString(), Qt::CaseInsensitive) == 0);
  };
  lib.addFunction(QStringLiteral("SameText"), 2, 2, sameText);
  lib.addFunction(QStringLiteral("AnsiSameText"), 2, 2, sameText);
  lib.addFunction(QStringLiteral("AnsiPos"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(std::int64_t(a[1].toString().indexOf(a[0].toString()) + 1));
  });
  lib.addFunction(QStringLiteral("StringOfChar"), 2, 2, [](CallContext&, QObject*, Args a) {
    const QString c = a[0].toString();
    const std::int64_t n = std::clamp<std::int64_t>(a[1].toInt(), 0, 1'000'000);
    return text(c.isEmpty() ? QString() : QString(qsizetype(n), c[0]));
  });
  lib.addFunction(QStringLiteral("LeftStr"), 2, 2, [](CallContext&, QObject*, Args a) {
    return text(a[0].toString().left(qsizetype(std::max<std::int64_t>(a[1].toInt(), 0))));
  });
  lib.addFunction(QStringLiteral("RightStr"), 2, 2, [](CallContext&, QObject*, Args a) {
    return text(a[0].toString().right(qsizetype(std::max<std::int64_t>(a[1].toInt(), 0))));
  });
  lib.addFunction(QStringLiteral("MidStr"), 3, 3, [](CallContext&, QObject*, Args a) {
    const std::int64_t from = std::max<std::int64_t>(a[1].toInt(), 1), count = std::max<std::int64_t>(a[2].toInt(), 0);
    return text(a[0].toString().mid(qsizetype(from - 1), qsizetype(count)));
  });
  lib.addFunction(QStringLiteral("AnsiContainsText"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(a[0].toString().contains(a[1].toString(), Qt::CaseInsensitive));
  });
  lib.addFunction(QStringLiteral("AnsiStartsText"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(a[1].toString().startsWith(a[0].toString(), Qt::CaseInsensitive));
  });
  lib.addFunction(QStringLiteral("AnsiEndsText"), 2, 2, [](CallContext&, QObject*, Args a) {
    return Value(a[1].toString().endsWith(a[0].toString(), Qt::CaseInsensitive));
  });
  lib.addConstant(QStringLiteral("sLineBreak"), Value(QStringLiteral("\r\n")));
}

}  // namespace velmora::script::stdlib::detail
