#include "platform/db/statement.h"

#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/detail/statement_impl.h"
#include "platform/db/transaction.h"

#include <QDebug>

#include <ibase.h>

namespace velmora::db {

namespace detail {

void ColumnIndex::build(const std::vector<Field>& fields) {
  byName_.clear();
  // Aliases win over column names; the first of equal names wins.
  for (int i = 0; i < int(fields.size()); ++i) {
    const QString alias = fields[i].info.alias.toUpper();
    if (!byName_.contains(alias)) byName_.insert(alias, i);
  }
  for (int i = 0; i < int(fields.size()); ++i) {
    const QString name = fields[i].info.name.toUpper();
    if (!name.isEmpty() && !byName_.contains(name)) byName_.insert(name, i);
  }
}

StatementImpl::StatementImpl(TransactionImpl& tx, const QString& text)
    : Resource(tx.core(), StatementOrder), transaction(&tx), sql(text), translated(translateNamedParams(text)) {
  for (int i = 0; i < int(translated.positions.size()); ++i) {
    const QString& name = translated.positions[i];
    if (name.isEmpty()) continue;
    if (!positionsByName.contains(name)) names << name;
    positionsByName[name].push_back(i);
  }
  Firebird::ITransaction* tra = tx.ensureStarted();
  Firebird::IAttachment* attachment = core()->attachmentForUse();
  const QByteArray bytes = core()->encodeText(translated.sql);
  handle = StatementHandle(call([&](Status* s) {
    return attachment->prepare(s, tra, unsigned(bytes.size()), bytes.constData(), unsigned(core()->params.dialect),
                               Firebird::IStatement::PREPARE_PREFETCH_METADATA);
  }));
  type = call([&](Status* s) { return handle->getType(s); });
  declaredInput = describeMessage(call([&](Status* s) { return handle->getInputMetadata(s); }));
  output = describeMessage(call([&](Status* s) { return handle->getOutputMetadata(s); }));
  outputIndex.build(output.fields);
  outputBuffer.assign(output.length, 0);
  params.resize(declaredInput.fields.size());
}

StatementImpl::~StatementImpl() {
  if (cursor) cursor->statementDestroyed();
  closeResource();
}

void StatementImpl::checkUsable() const {
  if (!handle) throwClosed("Die SQL-Anweisung");
  core()->checkUsable();
  if (!transaction) throw DatabaseError(QStringLiteral("Die Transaktion der SQL-Anweisung existiert nicht mehr."));
}

BlobContext StatementImpl::blobContext() const {
  return BlobContext{core()->attachment.get(), transaction ? transaction->handle() : nullptr, *core()};
}

void StatementImpl::bindInput(Firebird::ITransaction* tra) {
  if (params.empty()) return;
  std::vector<SlotType> slotTypes;
  slotTypes.reserve(params.size());
  for (std::size_t i = 0; i < params.size(); ++i)
    slotTypes.push_back(slotFor(declaredInput.fields[i], params[i], *core()));
  if (slotTypes != inputSlots || !input.meta.get()) {
    input = buildMessage(slotTypes);
    inputSlots = std::move(slotTypes);
    inputBuffer.assign(input.length, 0);
  }
  const BlobContext ctx{core()->attachment.get(), tra, *core()};
  for (std::size_t i = 0; i < params.size(); ++i) encodeField(input.fields[i], params[i], inputBuffer.data(), ctx);
}

std::int64_t StatementImpl::execute() {
  checkUsable();
  if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd)
    throw DatabaseError(QStringLiteral("Eine Abfrage wird mit einem Cursor gelesen, nicht ausgeführt: ") + sql);
  if (type == isc_info_sql_stmt_start_trans || type == isc_info_sql_stmt_commit || type == isc_info_sql_stmt_rollback)
    throw DatabaseError(QStringLiteral("Transaktionen werden über die Transaktion gesteuert, nicht per SQL: ") + sql);
  if (cursor) cursor->closeResource();
  Firebird::ITransaction* tra = transaction->ensureStarted();
  bindInput(tra);
  outputValid = false;
  Firebird::IMessageMetadata* outMeta = output.fields.empty() ? nullptr : output.meta.get();
  call([&](Status* s) {
    return handle->execute(s, tra, input.meta.get(), params.empty() ? nullptr : inputBuffer.data(), outMeta,
                           outMeta ? outputBuffer.data() : nullptr);
  });
  outputValid = outMeta != nullptr;
  std::int64_t rows = 0;
  // INSERT/UPDATE/DELETE ... RETURNING are described as procedure calls.
  if (type == isc_info_sql_stmt_insert || type == isc_info_sql_stmt_update || type == isc_info_sql_stmt_delete ||
      type == isc_info_sql_stmt_exec_procedure)
    rows = std::int64_t(call([&](Status* s) { return handle->getAffectedRecords(s); }));
  transaction->afterWrite();
  return rows;
}

std::unique_ptr<CursorImpl> StatementImpl::openCursor() {
  checkUsable();
  if (output.fields.empty()) throw DatabaseError(QStringLiteral("Die SQL-Anweisung liefert keine Zeilen: ") + sql);
  if (cursor) cursor->closeResource();
  Firebird::ITransaction* tra = transaction->ensureStarted();
  bindInput(tra);
  ResultSetHandle rs(call([&](Status* s) {
    return handle->openCursor(s, tra, input.meta.get(), params.empty() ? nullptr : inputBuffer.data(),
                              output.meta.get(), 0);
  }));
  return std::make_unique<CursorImpl>(*this, std::move(rs));
}

void StatementImpl::closeResource() noexcept {
  if (cursor) cursor->closeResource();
  closeQuietly(handle,
               "Freigeben der SQL-Anweisung fehlgeschlagen:", [](Firebird::IStatement* st, Status* s) { st->free(s); });
  outputValid = false;
}

void StatementImpl::transactionDestroyed(TransactionImpl* t) noexcept {
  if (t == transaction) transaction = nullptr;
}

std::unique_ptr<StatementImpl> StatementImpl::takeKept(TransactionImpl& tx, const QString& text) {
  tx.core()->checkUsable();
  std::vector<std::unique_ptr<Resource>>& kept = tx.core()->kept;
  for (auto it = kept.begin(); it != kept.end(); ++it) {
    auto* statement = dynamic_cast<StatementImpl*>(it->get());
    if (!statement || statement->sql != text) continue;
    std::unique_ptr<StatementImpl> taken(statement);
    it->release();
    kept.erase(it);
    taken->transaction = &tx;
    return taken;
  }
  return nullptr;
}

void StatementImpl::keepOrFree(std::unique_ptr<StatementImpl> statement) noexcept {
  if (!statement || !statement->keepWithConnection || !statement->handle) return;
  ConnectionCore& core = *statement->core();
  if (!core.attachment || core.owner != std::this_thread::get_id()) return;
  for (const std::unique_ptr<Resource>& k : core.kept) {
    const auto* other = dynamic_cast<const StatementImpl*>(k.get());
    if (other && other->sql == statement->sql) return;
  }
  if (statement->cursor) statement->cursor->statementDestroyed();
  statement->transaction = nullptr;
  for (Value& v : statement->params) v = Value();
  statement->outputValid = false;
  try {
    core.kept.push_back(std::move(statement));
  } catch (...) {
    // not kept: freed as a fresh one would be
  }
}

// --- cursor ---------------------------------------------------------------

CursorImpl::CursorImpl(StatementImpl& statement, ResultSetHandle resultSet)
    : Resource(statement.core(), CursorOrder),
      statement_(&statement),
      transaction_(statement.transaction),
      resultSet_(std::move(resultSet)) {
  statement.cursor = this;
}

CursorImpl::~CursorImpl() { closeResource(); }

bool CursorImpl::fetch() {
  if (!resultSet_) return false;
  core()->checkUsable();
  onRow_ = false;
  int rc = Firebird::IStatus::RESULT_NO_DATA;
  try {
    rc = call([&](Status* s) { return resultSet_->fetchNext(s, statement_->outputBuffer.data()); });
  } catch (...) {
    closeResource();
    throw;
  }
  if (rc != Firebird::IStatus::RESULT_OK) {
    closeResource();
    return false;
  }
  onRow_ = true;
  return true;
}

const StatementImpl& CursorImpl::statement() const {
  if (!statement_) throwClosed("Die SQL-Anweisung des Cursors");
  return *statement_;
}

const unsigned char* CursorImpl::row() const {
  if (!onRow_) throw DatabaseError(QStringLiteral("Der Cursor steht auf keiner Zeile."));
  core()->checkUsable();
  return statement_->outputBuffer.data();
}

void CursorImpl::closeResource() noexcept {
  onRow_ = false;
  if (statement_ && statement_->cursor == this) statement_->cursor = nullptr;
  closeQuietly(resultSet_,
               "Schließen des Cursors fehlgeschlagen:", [](Firebird::IResultSet* rs, Status* s) { rs->close(s); });
}

void CursorImpl::transactionEnded(TransactionImpl* t) noexcept {
  if (t == transaction_) closeResource();
}

void CursorImpl::statementDestroyed() noexcept {
  closeResource();
  statement_ = nullptr;
}

}  // namespace detail

// --- public classes -------------------------------------------------------

Statement::Statement(Transaction& transaction, const QString& sql, Preparation preparation) {
  if (preparation == Preparation::KeptWithConnection) d_ = detail::StatementImpl::takeKept(transaction.impl(), sql);
  if (!d_) d_ = std::make_unique<detail::StatementImpl>(transaction.impl(), sql);
  d_->keepWithConnection = preparation == Preparation::KeptWithConnection;
}

Statement::~Statement() { detail::StatementImpl::keepOrFree(std::move(d_)); }
Statement::Statement(Statement&&) noexcept = default;

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    detail::StatementImpl::keepOrFree(std::move(d_));
    d_ = std::move(other.d_);
  }
  return *this;
}

const QString& Statement::sql() const { return d_->sql; }

StatementKind Statement::kind() const {
  switch (d_->type) {
    case isc_info_sql_stmt_select: return StatementKind::Select;
    case isc_info_sql_stmt_select_for_upd: return StatementKind::SelectForUpdate;
    case isc_info_sql_stmt_insert: return StatementKind::Insert;
    case isc_info_sql_stmt_update: return StatementKind::Update;
    case isc_info_sql_stmt_delete: return StatementKind::Delete;
    case isc_info_sql_stmt_ddl: return StatementKind::Ddl;
    case isc_info_sql_stmt_exec_procedure: return StatementKind::ExecProcedure;
    case isc_info_sql_stmt_set_generator: return StatementKind::SetGenerator;
    case isc_info_sql_stmt_savepoint: return StatementKind::Savepoint;
    default: return StatementKind::Other;
  }
}

QString Statement::plan() const {
  d_->checkUsable();
  const char* text = detail::call([&](detail::Status* s) { return d_->handle->getPlan(s, false); });
  return text ? QString::fromUtf8(text).trimmed() : QString();
}

int Statement::paramCount() const { return int(d_->params.size()); }
QStringList Statement::paramNames() const { return d_->names; }
bool Statement::hasParam(const QString& name) const { return d_->positionsByName.contains(name.toUpper()); }

void Statement::setParam(const QString& name, const Value& value) {
  const auto it = d_->positionsByName.constFind(name.toUpper());
  if (it == d_->positionsByName.constEnd())
    throw DatabaseError(QStringLiteral("Der Parameter \"%1\" ist in der SQL-Anweisung nicht vorhanden.").arg(name));
  for (const int position : *it) setParam(position, value);
}

void Statement::setParam(int position, const Value& value) {
  if (position < 0 || position >= paramCount())
    throw DatabaseError(QStringLiteral("Die SQL-Anweisung hat keinen Parameter an Position %1.").arg(position));
  d_->params[std::size_t(position)] = value;
}

Value Statement::param(const QString& name) const {
  const auto it = d_->positionsByName.constFind(name.toUpper());
  if (it == d_->positionsByName.constEnd() || it->front() >= paramCount()) return {};
  return d_->params[std::size_t(it->front())];
}

ColumnInfo Statement::paramInfo(int position) const {
  if (position < 0 || position >= paramCount()) return {};
  ColumnInfo info = d_->declaredInput.fields[std::size_t(position)].info;
  if (position < int(d_->translated.positions.size()) && !d_->translated.positions[position].isEmpty())
    info.name = info.alias = d_->translated.positions[position];
  return info;
}

void Statement::clearParams() {
  for (Value& v : d_->params) v = Value();
}

std::int64_t Statement::execute() { return d_->execute(); }

Cursor Statement::openCursor() { return Cursor(d_->openCursor()); }

int Statement::columnCount() const { return int(d_->output.fields.size()); }
const ColumnInfo& Statement::column(int index) const { return d_->output.fields.at(std::size_t(index)).info; }
int Statement::columnIndex(const QString& name) const { return d_->outputIndex.find(name); }

Value Statement::output(int index) const {
  if (index < 0 || index >= columnCount())
    throw DatabaseError(QStringLiteral("Die SQL-Anweisung hat keine Ausgabe Nummer %1.").arg(index));
  if (!d_->outputValid) return {};
  d_->checkUsable();
  return detail::decodeField(d_->output.fields[std::size_t(index)], d_->outputBuffer.data(), d_->blobContext());
}

Value Statement::output(const QString& name) const {
  const int index = columnIndex(name);
  if (index < 0) throw DatabaseError(QStringLiteral("Die SQL-Anweisung hat keine Ausgabe \"%1\".").arg(name));
  return output(index);
}

void Statement::close() { d_->closeResource(); }
bool Statement::isOpen() const { return bool(d_->handle); }

std::int64_t executeGuardedWrite(Statement& statement) {
  std::int64_t rows = 0;
  try {
    rows = statement.execute();
  } catch (const ConcurrentChange&) {
    throw;
  } catch (const DatabaseError& e) {
    if (e.isConcurrencyConflict()) throw ConcurrentChange(e);
    throw;
  }
  if (rows == 0) throw ConcurrentChange();
  return rows;
}

}  // namespace velmora::db
