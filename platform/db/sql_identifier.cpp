#include "platform/db/sql_identifier.h"

namespace velmora::db {

QString quoteIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString normalizeIdentifier(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"'))) {
    QString inner = trimmed.mid(1, trimmed.size() - 2);
    inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
  }
  return trimmed.toUpper();
}

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool isRegularIdentifier(const QString& name) {
  if (name.isEmpty() || !isAsciiLetter(name.front())) return false;
  for (QChar c : name) {
    if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$') return false;
  }
  return true;
}

bool isQuotedIdentifier(const QString& name) {
  if (name.size() < 3 || name.front() != u'"' || name.back() != u'"') return false;
  const QString inner = name.mid(1, name.size() - 2);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == u'\0') return false;
    if (inner[i] != u'"') continue;
    if (i + 1 >= inner.size() || inner[i + 1] != u'"') return false;  // a lone quote would end the name
    ++i;
  }
  return true;
}

}  // namespace

std::optional<QString> sqlIdentifier(const QString& name) {
  if (isRegularIdentifier(name) || isQuotedIdentifier(name)) return name;
  return std::nullopt;
}

}  // namespace velmora::db
