#include "platform/db/stored_procedure.h"

#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/detail/statement_impl.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <optional>

namespace velmora::db {

namespace {

// RDB$PROCEDURE_TYPE: 1 selectable, 2 executable (null in old databases:
// executable unless the body suspends, which the server alone knows).
constexpr int kSelectable = 1;

QString quotedIdentifier(const QString& name) {
  QString q = name;
  q.replace(u'"', QStringLiteral("\"\""));
  return u'"' + q + u'"';
}

}  // namespace

struct StoredProcedure::Private {
  QString name;
  bool selectable = false;
  QStringList inputs;
  QStringList outputs;
  QHash<QString, int> inputIndex;  // upper-case name -> position
  std::vector<Value> inputValues;
  std::vector<Value> outputValues;
  std::optional<Statement> call;

  int inputPosition(const QString& n) const { return inputIndex.value(n.toUpper(), -1); }
  int outputPosition(const QString& n) const {
    for (int i = 0; i < outputs.size(); ++i)
      if (outputs[i].compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  void bindInputs() {
    call->clearParams();
    for (int i = 0; i < int(inputValues.size()); ++i) call->setParam(i, inputValues[std::size_t(i)]);
  }
};

StoredProcedure::StoredProcedure(Transaction& transaction, const QString& name) : d_(std::make_unique<Private>()) {
  // The stored name: as given when it exists so (quoted at creation), else
  // in upper case as unquoted names are kept.
  Statement find(transaction, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_TYPE FROM RDB$PROCEDURES "
                                             "WHERE RDB$PROCEDURE_NAME = :NAME OR RDB$PROCEDURE_NAME = UPPER(:NAME) "
                                             "ORDER BY 1"));
  find.setParam(QStringLiteral("NAME"), name.trimmed());
  Cursor found = find.openCursor();
  while (found.fetch()) {
    const QString stored = found.value(0).toString();
    if (d_->name.isEmpty() || stored == name.trimmed()) {  // the exact spelling wins
      d_->name = stored;
      d_->selectable = found.value(1).toInt() == kSelectable;
    }
  }
  if (d_->name.isEmpty())
    throw DatabaseError(QStringLiteral("Die gespeicherte Prozedur \"%1\" gibt es in der Datenbank nicht.").arg(name));

  Statement params(transaction,
                   QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME), RDB$PARAMETER_TYPE FROM RDB$PROCEDURE_PARAMETERS "
                                  "WHERE RDB$PROCEDURE_NAME = :NAME ORDER BY RDB$PARAMETER_TYPE, "
                                  "RDB$PARAMETER_NUMBER"));
  params.setParam(QStringLiteral("NAME"), d_->name);
  Cursor rows = params.openCursor();
  while (rows.fetch()) {
    const QString parameter = rows.value(0).toString();
    if (rows.value(1).toInt() == 0) {
      d_->inputIndex.insert(parameter.toUpper(), int(d_->inputs.size()));
      d_->inputs << parameter;
    } else {
      d_->outputs << parameter;
    }
  }
  d_->inputValues.resize(std::size_t(d_->inputs.size()));
  d_->outputValues.resize(std::size_t(d_->outputs.size()));

  QStringList marks;
  for (int i = 0; i < d_->inputs.size(); ++i) marks << QStringLiteral("?");
  const QString args = marks.isEmpty() ? QString() : u'(' + marks.join(QStringLiteral(", ")) + u')';
  const QString sql = d_->selectable ? QStringLiteral("SELECT * FROM ") + quotedIdentifier(d_->name) + args
                                     : QStringLiteral("EXECUTE PROCEDURE ") + quotedIdentifier(d_->name) + args;
  d_->call.emplace(transaction, sql);
}

StoredProcedure::~StoredProcedure() = default;
StoredProcedure::StoredProcedure(StoredProcedure&&) noexcept = default;
StoredProcedure& StoredProcedure::operator=(StoredProcedure&&) noexcept = default;

const QString& StoredProcedure::name() const { return d_->name; }
bool StoredProcedure::isSelectable() const { return d_->selectable; }
const QStringList& StoredProcedure::inputNames() const { return d_->inputs; }
const QStringList& StoredProcedure::outputNames() const { return d_->outputs; }
bool StoredProcedure::hasInput(const QString& name) const { return d_->inputPosition(name) >= 0; }
bool StoredProcedure::hasOutput(const QString& name) const { return d_->outputPosition(name) >= 0; }

void StoredProcedure::setInput(const QString& name, const Value& value) {
  const int i = d_->inputPosition(name);
  if (i < 0)
    throw DatabaseError(QStringLiteral("Die Prozedur %1 hat keinen Eingabeparameter \"%2\".").arg(d_->name, name));
  d_->inputValues[std::size_t(i)] = value;
}

void StoredProcedure::clearInputs() {
  for (Value& v : d_->inputValues) v = Value();
}

void StoredProcedure::execute() {
  d_->bindInputs();
  for (Value& v : d_->outputValues) v = Value();
  if (!d_->selectable) {
    d_->call->execute();
    for (int i = 0; i < int(d_->outputValues.size()); ++i)
      d_->outputValues[std::size_t(i)] = d_->call->output(d_->outputs[i]);
    return;
  }
  Cursor rows = d_->call->openCursor();
  if (rows.fetch()) {
    for (int i = 0; i < int(d_->outputValues.size()); ++i)
      d_->outputValues[std::size_t(i)] = rows.value(d_->outputs[i]);
  }
  rows.close();
  d_->call->impl().transaction->afterWrite();
}

Cursor StoredProcedure::openCursor() {
  d_->bindInputs();
  return d_->call->openCursor();
}

Value StoredProcedure::output(const QString& name) const {
  const int i = d_->outputPosition(name);
  if (i < 0)
    throw DatabaseError(QStringLiteral("Die Prozedur %1 hat keinen Ausgabeparameter \"%2\".").arg(d_->name, name));
  return d_->outputValues[std::size_t(i)];
}

}  // namespace velmora::db
