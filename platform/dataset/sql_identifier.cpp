#include "platform/dataset/sql_identifier.h"

namespace velmora::dataset {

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

}  // namespace velmora::dataset
