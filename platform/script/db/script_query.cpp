#include "platform/script/db/script_query.h"

#include "platform/db/database_error.h"

namespace velmora::script::db {

ScriptQuery::ScriptQuery(velmora::db::Transaction* transaction, QObject* parent)
    : dataset::Dataset(transaction, parent), sql_(new stdlib::StringList(this)) {
  sql_->setObjectName(QStringLiteral("velmoraSQL"));
}

void ScriptQuery::setParamValue(const QString& name, const velmora::db::Value& value) {
  prepare();
  params_.insert(name.toUpper(), value);
}

velmora::db::Value ScriptQuery::paramValue(const QString& name) const { return params_.value(name.toUpper()); }

void ScriptQuery::prepare() {
  const QString text = stdlib::linesText(*sql_);
  if (text == appliedSql_) return;
  appliedSql_ = text;
  params_.clear();
  setSql(text);
}

void ScriptQuery::openQuery() {
  prepare();
  if (!transaction()) throw velmora::db::DatabaseError(QStringLiteral("Die Abfrage hat keine Datenbankverbindung"));
  for (auto it = params_.cbegin(); it != params_.cend(); ++it) setParam(it.key(), *it);
  Open();
}

std::int64_t ScriptQuery::execQuery() {
  prepare();
  if (!transaction()) throw velmora::db::DatabaseError(QStringLiteral("Die Abfrage hat keine Datenbankverbindung"));
  for (auto it = params_.cbegin(); it != params_.cend(); ++it) setParam(it.key(), *it);
  rowsAffected_ = ExecSQL();
  return rowsAffected_;
}

ScriptField* scriptField(dataset::Dataset& dataset, dataset::Field& field) {
  for (ScriptField* existing : dataset.findChildren<ScriptField*>(QString(), Qt::FindDirectChildrenOnly))
    if (&existing->field() == &field) return existing;
  auto* made = new ScriptField(field, &dataset);
  made->setObjectName(QStringLiteral("velmoraField"));
  return made;
}

}  // namespace velmora::script::db
