#include "database/datamodule/count_select.h"

namespace velmora::database {

QString countingSelect(const QString& selectSql) {
  const qsizetype star = selectSql.indexOf(u'*');
  if (star < 0) return QString();
  QString counting = selectSql;
  counting.insert(star + 1, QStringLiteral(") ") + QLatin1String(countColumnName));
  counting.insert(star, QStringLiteral(" COUNT("));
  return counting;
}

}  // namespace velmora::database
