#include "dupscan/testing/literal_query.h"

#include <QByteArrayList>

namespace velmora::dupscan::testing {

namespace {

QByteArray quoted(const QByteArray& value) {
  QByteArray out = "'";
  out += QByteArray(value).replace('\'', "''");
  out += '\'';
  return out;
}

QByteArray condition(const char* column, const QByteArray& pattern) {
  QByteArray out = "(UPPER(";
  out += column;
  out += ") LIKE UPPER(";
  out += quoted(QByteArray(pattern).append('%'));
  out += "))";
  return out;
}

}  // namespace

QByteArray LiteralCandidateQuery(const CandidatePatterns& patterns) {
  QByteArrayList conditions;
  if (!patterns.street.isEmpty())
    conditions << condition("STRASSE",
                            patterns.streetContains ? QByteArray("%").append(patterns.street) : patterns.street);
  conditions << condition("PLZ", patterns.postcode);
  if (!patterns.city.isEmpty()) conditions << condition("ORT", patterns.city);
  QByteArray sql = "SELECT FIRMA,FIRMA2,STRASSE,PLZ,ORT FROM ADRESSE WHERE ";
  sql += conditions.join(" AND ");
  sql += ';';
  return sql;
}

}  // namespace velmora::dupscan::testing
