#include "contacts/records/data_getter.h"

#include "core/log/velmconsole.h"
#include "platform/db/cursor.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QStringList>

#include <stdexcept>
#include <utility>

namespace velmora::contacts {

namespace {

QString identifier(const QString& name) {
  const std::optional<QString> checked = db::sqlIdentifier(name.trimmed());
  if (!checked) throw std::invalid_argument(QString(QStringLiteral("no table or column name: ") + name).toStdString());
  return *checked;
}

}  // namespace

TvmDataGetter::TvmDataGetter(std::function<db::Transaction*()> transaction) : transaction_(std::move(transaction)) {}

TvmDataGetter::~TvmDataGetter() = default;

void TvmDataGetter::addFilter(const QString& column, const db::Value& value) { filter_.append({column, value}); }

void TvmDataGetter::clearFilter() { filter_.clear(); }

QString TvmDataGetter::selectSql() const {
  QString fields;
  if (SelectFields.trimmed() == QLatin1String("*")) {
    fields = QStringLiteral("*");
  } else {
    QStringList names;
    for (const QString& name : SelectFields.split(QLatin1Char(','))) names.append(identifier(name));
    fields = names.join(QStringLiteral(", "));
  }
  QString sql = QStringLiteral("select ") + fields + QStringLiteral(" from ") + identifier(TableName);
  QStringList conditions;
  for (const auto& [column, value] : filter_) conditions.append(identifier(column) + QStringLiteral(" = ?"));
  if (!conditions.isEmpty()) sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
  return sql;
}

bool TvmDataGetter::Open() {
  cursor_.reset();
  statement_.reset();
  try {
    db::Transaction* transaction = transaction_();
    if (!transaction) throw std::runtime_error("no open tenant");
    statement_ = std::make_unique<db::Statement>(*transaction, selectSql());
    for (int i = 0; i < filter_.size(); ++i) statement_->setParam(i, filter_.at(i).second);
    cursor_ = std::make_unique<db::Cursor>(statement_->openCursor());
    if (cursor_->fetch()) return true;
    cursor_.reset();
    return false;
  } catch (const std::exception& e) {
    cursor_.reset();
    statement_.reset();
    core::ConsoleScriptError(e, QStringLiteral("Outputfield: Selection"));
    return false;
  }
}

bool TvmDataGetter::GetFieldValue(const QString& FieldName, QString& Value) const {
  if (!cursor_ || !cursor_->isOpen()) return false;
  const int column = cursor_->columnIndex(FieldName);
  if (column < 0) return false;
  Value = cursor_->value(column).toString();
  return true;
}

}  // namespace velmora::contacts
