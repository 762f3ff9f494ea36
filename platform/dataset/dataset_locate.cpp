// Finding rows: Locate, LocateByKey and Lookup.

#include "platform/dataset/count_rows.h"
#include "platform/dataset/dataset.h"
#include "platform/db/database_error.h"
#include "platform/db/sql_identifier.h"

#include <QStringList>

namespace velmora::dataset {

using db::DatabaseError;
using Kind = db::Value::Kind;

namespace {

bool isNumber(Kind k) { return k == Kind::Integer || k == Kind::Double || k == Kind::Decimal; }

// Two decimals compare at the larger scale.
bool sameDecimal(db::Decimal a, db::Decimal b) {
  while (a.scale < b.scale) {
    a.unscaled *= 10;
    ++a.scale;
  }
  while (b.scale < a.scale) {
    b.unscaled *= 10;
    ++b.scale;
  }
  return a.unscaled == b.unscaled;
}

QString withoutTrailingBlanks(QString text) {
  while (text.endsWith(QLatin1Char(' '))) text.chop(1);
  return text;
}

// Equality as the database sees it: numbers by value whatever their kind,
// text without the blanks a CHAR column pads with.
bool sameValue(const db::Value& a, const db::Value& b) {
  if (isNumber(a.kind()) && isNumber(b.kind())) {
    if (a.kind() == Kind::Double || b.kind() == Kind::Double) return a.toDouble() == b.toDouble();
    return sameDecimal(a.toDecimal(), b.toDecimal());
  }
  if (a.kind() == Kind::String && b.kind() == Kind::String)
    return withoutTrailingBlanks(a.toString()) == withoutTrailingBlanks(b.toString());
  return a == b;
}

}  // namespace

Dataset::Match Dataset::makeMatch(const QStringList& fieldNames, const QList<db::Value>& values,
                                  LocateOptions options) const {
  if (fieldNames.size() != values.size() || fieldNames.isEmpty())
    throw DatabaseError(
        QStringLiteral("Suche in der Datenmenge: %1 Felder, aber %2 Werte.").arg(fieldNames.size()).arg(values.size()));
  Match match;
  match.options = options;
  for (qsizetype i = 0; i < fieldNames.size(); ++i) {
    const Field& f = fieldByName(fieldNames[i].trimmed());
    match.fieldSlots.push_back(f.slot_);
    if (options != 0) {
      match.values.emplace_back(values[i].isNull() ? db::Value() : db::Value(values[i].toString()));
      continue;
    }
    try {
      match.values.emplace_back(f.convert(values[i]));
    } catch (const DatabaseError&) {
      match.values.emplace_back(std::nullopt);  // "abc" in a number field: no row has it
    }
  }
  return match;
}

bool Dataset::matches(const Row& row, const Match& match) const {
  const Qt::CaseSensitivity cs = (match.options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (std::size_t i = 0; i < match.fieldSlots.size(); ++i) {
    if (!match.values[i]) return false;
    const db::Value& want = *match.values[i];
    const db::Value& have = row[std::size_t(match.fieldSlots[i])];
    if (want.isNull() || have.isNull()) {
      if (want.isNull() != have.isNull()) return false;
      continue;
    }
    if (match.options == 0) {
      if (!sameValue(have, want)) return false;
      continue;
    }
    const QString text = withoutTrailingBlanks(have.toString());
    const QString wanted = want.toString();
    const bool ok = (match.options & loPartialKey) ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
    if (!ok) return false;
  }
  return true;
}

int Dataset::findRow(const Match& match, int from, bool fetch) {
  for (int i = from;; ++i) {
    if (i >= int(rows_.size()) && (!fetch || FetchMore(batchSize_) == 0)) return -1;
    if (matches(rows_[std::size_t(i)], match)) return i;
  }
}

bool Dataset::Locate(const QStringList& fieldNames, const QList<db::Value>& values, LocateOptions options) {
  checkActive();
  checkBrowseMode();
  const int row = findRow(makeMatch(fieldNames, values, options));
  if (row < 0) return false;
  bof_ = eof_ = false;
  setCurrent(row);
  return true;
}

bool Dataset::Locate(const QString& fieldName, const db::Value& value, LocateOptions options) {
  return Locate(QStringList{fieldName}, QList<db::Value>{value}, options);
}

bool Dataset::LocateByKey(const QList<db::Value>& keyValues) {
  checkActive();
  checkBrowseMode();
  checkWritable(true);
  QStringList names = keyFields();
  const Match match = makeMatch(names, keyValues, 0);
  int row = findRow(match, 0, false);
  if (row < 0 && !allFetched_ && keyExistsOnServer(keyValues)) row = findRow(match, int(rows_.size()));
  if (row < 0) return false;
  bof_ = eof_ = false;
  setCurrent(row);
  return true;
}

bool Dataset::keyExistsOnServer(const QList<db::Value>& keyValues) const {
  QString sql = sql_.trimmed();
  while (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
  QStringList terms;
  QHash<QString, db::Value> params = effectiveParams();
  for (std::size_t i = 0; i < keySlots_.size(); ++i) {
    const QString param = QStringLiteral("VELMORA_KEY_%1").arg(i);
    terms << QStringLiteral("q.%1 = :%2")
                 .arg(db::quoteIdentifier(present_[std::size_t(keySlots_[i])]->fieldName()), param);
    params.insert(param, keyValues.value(qsizetype(i)));
  }
  const QString where =
      QStringLiteral("select 1 as FOUND from (\n%1\n) q where %2").arg(sql, terms.join(QStringLiteral(" and ")));
  return countRows(*transaction_, where, params) > 0;
}

db::Value Dataset::Lookup(const QStringList& keyFieldNames, const QList<db::Value>& keyValues,
                          const QString& resultField) {
  checkActive();
  const Field& result = fieldByName(resultField);
  const int row = findRow(makeMatch(keyFieldNames, keyValues, 0));
  return row < 0 ? db::Value() : rows_[std::size_t(row)][std::size_t(result.slot_)];
}

}  // namespace velmora::dataset
