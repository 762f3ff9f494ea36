#include "platform/dataset/dataset.h"

#include "platform/dataset/count_rows.h"
#include "platform/db/database_error.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/transaction.h"

#include <QScopeGuard>

#include <algorithm>

namespace velmora::dataset {

using db::DatabaseError;

namespace {

const db::Value& nullValue() {
  static const db::Value null;
  return null;
}

// Restores a pointer member when a scope ends (also by an exception).
class RestorePointer {
 public:
  RestorePointer(Dataset::Row*& slot, Dataset::Row* value) : slot_(slot), saved_(slot) { slot_ = value; }
  ~RestorePointer() { slot_ = saved_; }
  RestorePointer(const RestorePointer&) = delete;
  RestorePointer& operator=(const RestorePointer&) = delete;

 private:
  Dataset::Row*& slot_;
  Dataset::Row* saved_;
};

void fire(const DatasetEvents::Handler& handler, Dataset& dataset) {
  if (handler) handler(dataset);
}

}  // namespace

Dataset::Dataset(db::Transaction* transaction, QObject* parent) : QObject(parent), transaction_(transaction) {}

Dataset::~Dataset() {
  // Field links and models are told nothing more; only the handles go.
  cursor_.reset();
  select_.reset();
  writeStatements_.clear();
}

// --- setup -------------------------------------------------------------

void Dataset::setTransaction(db::Transaction* transaction) {
  if (transaction == transaction_) return;
  Close();
  select_.reset();
  writeStatements_.clear();
  primaryKeys_.clear();
  transaction_ = transaction;
}

void Dataset::setSql(const QString& sql) {
  if (sql == sql_) return;
  Close();
  sql_ = sql;
  params_.clear();
}

void Dataset::setParam(const QString& name, const db::Value& value) { params_.insert(name.toUpper(), value); }
db::Value Dataset::param(const QString& name) const { return params_.value(name.toUpper()); }
void Dataset::clearParams() { params_.clear(); }

void Dataset::setUpdateTable(const QString& table) {
  updateTableSetting_ = table.trimmed().isEmpty() ? QString() : db::normalizeIdentifier(table);
  if (Active()) resolveWriteTarget();
}

QString Dataset::updateTable() const { return Active() ? table_ : updateTableSetting_; }

void Dataset::setKeyFields(const QStringList& fieldNames) {
  keyFieldSetting_ = fieldNames;
  if (Active()) resolveWriteTarget();
}

QStringList Dataset::keyFields() const {
  if (!Active()) return keyFieldSetting_;
  QStringList names;
  for (int slot : keySlots_) names << present_[std::size_t(slot)]->fieldName();
  return names;
}

void Dataset::setReadOnly(bool on) {
  readOnly_ = on;
  if (Active()) resolveWriteTarget();
}

void Dataset::setFetchBatchSize(int rows) { batchSize_ = std::max(1, rows); }

void Dataset::setGeneratorLink(const QString& field, const QString& generator) {
  generatorField_ = field;
  generatorName_ = generator.trimmed().isEmpty() ? QString() : db::normalizeIdentifier(generator);
}

void Dataset::setMaster(Dataset* master, std::vector<MasterLink> links) {
  for (const auto& c : masterConnections_) disconnect(c);
  masterConnections_.clear();
  master_ = master;
  masterLinks_ = std::move(links);
  if (!master) return;
  masterConnections_.push_back(connect(master, &Dataset::scrolled, this, &Dataset::followMaster));
  masterConnections_.push_back(connect(master, &Dataset::reset, this, &Dataset::followMaster));
  masterConnections_.push_back(connect(master, &Dataset::controlsEnabled, this, &Dataset::followMaster));
}

void Dataset::followMaster() {
  if (!master_ || master_->ControlsDisabled() || !Active()) return;
  checkBrowseMode();
  Close();
  Open();
}

Field& Dataset::addCalculatedField(const QString& name, db::ColumnType type, int size) {
  fields_.push_back(std::unique_ptr<Field>(new Field(this, name, FieldKind::Calculated)));
  Field& f = *fields_.back();
  f.info_.name = f.info_.alias = name;
  f.info_.type = type;
  f.info_.length = size;
  if (type == db::ColumnType::VarChar) f.info_.charsetId = 21;
  if (Active()) buildFields();
  return f;
}

Field& Dataset::addLookupField(const QString& name, db::ColumnType type, LookupDefinition definition, int size) {
  Field& f = addCalculatedField(name, type, size);
  f.kind_ = FieldKind::Lookup;
  f.lookup_ = std::move(definition);
  return f;
}

// --- fields --------------------------------------------------------------

Field* Dataset::findField(const QString& name) const {
  for (Field* f : present_)
    if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) return f;
  return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const {
  if (Field* f = findField(name)) return *f;
  throw DatabaseError(QStringLiteral("%1 hat kein Feld \"%2\".").arg(describe(), name));
}

QString Dataset::describe() const {
  if (!objectName().isEmpty()) return QStringLiteral("Die Datenmenge \"%1\"").arg(objectName());
  return QStringLiteral("Die Datenmenge");
}

const db::Value& Dataset::valueOf(const Field& field) const {
  if (!field.present_)
    throw DatabaseError(QStringLiteral("%1 hat kein Feld \"%2\" mehr.").arg(describe(), field.name_));
  checkActive();
  const std::size_t slot = std::size_t(field.slot_);
  if (calculating_) return (*calculating_)[slot];
  if (state_ == DatasetState::dsEdit || state_ == DatasetState::dsInsert) return edit_[slot];
  return current_ >= 0 ? rows_[std::size_t(current_)][slot] : nullValue();
}

const db::Value& Dataset::oldValueOf(const Field& field) const {
  if (state_ != DatasetState::dsEdit || calculating_) return valueOf(field);
  return rows_[std::size_t(current_)][std::size_t(field.slot_)];
}

void Dataset::setValueOf(Field& field, const db::Value& value) {
  if (!field.present_)
    throw DatabaseError(QStringLiteral("%1 hat kein Feld \"%2\" mehr.").arg(describe(), field.name_));
  checkActive();
  const std::size_t slot = std::size_t(field.slot_);
  if (calculating_) {
    if (field.kind_ == FieldKind::Data)
      throw DatabaseError(
          QStringLiteral("Im Berechnen darf das Datenfeld \"%1\" nicht gesetzt werden.").arg(field.name_));
    (*calculating_)[slot] = field.convert(value);
    return;
  }
  if (state_ != DatasetState::dsEdit && state_ != DatasetState::dsInsert)
    throw DatabaseError(QStringLiteral("%1 ist nicht im Bearbeitungs- oder Einfügemodus.").arg(describe()));
  if (field.kind_ != FieldKind::Data)
    throw DatabaseError(
        QStringLiteral("Das Feld \"%1\" wird berechnet und kann nicht gesetzt werden.").arg(field.name_));
  if (field.readOnly_)
    throw DatabaseError(QStringLiteral("Das Feld \"%1\" kann nicht geändert werden.").arg(field.name_));
  edit_[slot] = field.convert(value);
  assigned_[slot] = true;
  modified_ = true;
  calculate(edit_);
  Q_EMIT fieldChanged(&field);
  Q_EMIT rowChanged(current_);
}

void Dataset::buildFields() {
  for (Field* f : present_) f->present_ = false;
  present_.clear();
  const int columns = select_ ? select_->columnCount() : 0;
  for (int c = 0; c < columns; ++c) {
    const db::ColumnInfo& info = select_->column(c);
    QString name = info.alias.isEmpty() ? info.name : info.alias;
    // A second column of the same name gets "_1", "_2" ... as its field name.
    for (int n = 1; findField(name); ++n)
      name = (info.alias.isEmpty() ? info.name : info.alias) + QStringLiteral("_%1").arg(n);
    Field* field = nullptr;
    for (const auto& f : fields_)
      if (f->kind_ == FieldKind::Data && !f->present_ && f->name_.compare(name, Qt::CaseInsensitive) == 0)
        field = f.get();
    if (!field) {
      fields_.push_back(std::unique_ptr<Field>(new Field(this, name, FieldKind::Data)));
      field = fields_.back().get();
    }
    field->name_ = name;
    field->info_ = info;
    field->slot_ = c;
    field->present_ = true;
    present_.push_back(field);
  }
  columnCount_ = columns;
  hasCalculated_ = false;
  for (const auto& f : fields_) {
    if (f->kind_ == FieldKind::Data) continue;
    f->slot_ = int(present_.size());
    f->present_ = true;
    present_.push_back(f.get());
    hasCalculated_ = true;
  }
}

void Dataset::resolveWriteTarget() {
  table_.clear();
  keySlots_.clear();
  for (Field* f : present_) f->updatable_ = f->key_ = false;
  QString table = updateTableSetting_;
  if (table.isEmpty()) {
    // The one table every column comes from; a column name twice (a
    // self-join) leaves it open.
    QStringList columns;
    for (int c = 0; c < columnCount_; ++c) {
      const db::ColumnInfo& info = present_[std::size_t(c)]->info_;
      if (info.relation.isEmpty()) continue;
      if (table.isEmpty()) table = info.relation;
      if (info.relation != table || columns.contains(info.name)) {
        table.clear();
        break;
      }
      columns << info.name;
    }
  }
  if (!table.isEmpty()) {
    for (int c = 0; c < columnCount_; ++c) {
      Field* f = present_[std::size_t(c)];
      f->updatable_ = f->info_.relation == table && f->info_.type != db::ColumnType::Array;
    }
    if (!readOnly_) {
      table_ = table;
      if (!keyFieldSetting_.isEmpty()) {
        for (const QString& name : keyFieldSetting_) {
          Field& f = fieldByName(name.trimmed());
          if (!f.updatable_)
            throw DatabaseError(
                QStringLiteral("Das Schlüsselfeld \"%1\" gehört nicht zur Tabelle %2.").arg(name, table));
          keySlots_.push_back(f.slot_);
        }
      } else {
        for (const QString& column : primaryKeyColumns(table)) {
          auto it = std::find_if(present_.begin(), present_.begin() + columnCount_,
                                 [&](const Field* f) { return f->updatable_ && f->info_.name == column; });
          if (it == present_.begin() + columnCount_) {
            keySlots_.clear();  // a key column is not selected: rows cannot be found again
            break;
          }
          keySlots_.push_back((*it)->slot_);
        }
      }
      for (int slot : keySlots_) present_[std::size_t(slot)]->key_ = true;
    }
  }
  for (int c = 0; c < columnCount_; ++c) {
    Field* f = present_[std::size_t(c)];
    if (!f->requiredSetByUser_) f->required_ = f->updatable_ && !f->key_ && !f->info_.nullable;
  }
}

// --- opening, fetching -----------------------------------------------------

void Dataset::checkActive() const {
  if (!Active()) throw DatabaseError(QStringLiteral("%1 ist nicht geöffnet.").arg(describe()));
}

void Dataset::prepareSelect() {
  if (!transaction_) throw DatabaseError(QStringLiteral("%1 hat keine Transaktion.").arg(describe()));
  if (sql_.trimmed().isEmpty()) throw DatabaseError(QStringLiteral("%1 hat keine SQL-Anweisung.").arg(describe()));
  if (select_ && select_->isOpen() && select_->sql() == sql_) return;
  select_.reset();
  auto statement = std::make_unique<db::Statement>(*transaction_, sql_);
  if (statement->kind() != db::StatementKind::Select && statement->kind() != db::StatementKind::SelectForUpdate)
    throw DatabaseError(QStringLiteral("%1 kann nur eine Abfrage öffnen: %2").arg(describe(), sql_));
  select_ = std::move(statement);
}

QHash<QString, db::Value> Dataset::effectiveParams() const {
  QHash<QString, db::Value> params = params_;
  if (!master_) return params;
  const bool masterHasRow = master_->Active() && master_->current_ >= 0;
  for (const MasterLink& link : masterLinks_)
    params.insert(link.param.toUpper(), masterHasRow ? master_->fieldByName(link.masterField).value() : db::Value());
  return params;
}

void Dataset::bindParams(db::Statement& statement) const {
  statement.clearParams();
  const QHash<QString, db::Value> params = effectiveParams();
  for (auto it = params.cbegin(); it != params.cend(); ++it) statement.setParam(it.key(), it.value());
}

void Dataset::openCursor() {
  bindParams(*select_);
  cursor_.emplace(select_->openCursor());
  allFetched_ = false;
}

void Dataset::closeCursor() {
  cursor_.reset();
  allFetched_ = true;
}

void Dataset::Open() {
  if (Active()) return;
  fire(events.BeforeOpen, *this);
  Q_EMIT aboutToReset();
  try {
    prepareSelect();
    openCursor();
    buildFields();
    resolveWriteTarget();
    rows_.clear();
    insertedKeys_.clear();
    state_ = DatasetState::dsBrowse;
    fetchRows(batchSize_, false);
  } catch (...) {
    closeCursor();
    rows_.clear();
    state_ = DatasetState::dsInactive;
    Q_EMIT reset();
    throw;
  }
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  Q_EMIT reset();
  Q_EMIT stateChanged();
  fire(events.AfterOpen, *this);
  setCurrent(current_);
}

void Dataset::Close() {
  if (!Active()) return;
  Q_EMIT aboutToReset();
  closeCursor();
  rows_.clear();
  edit_.clear();
  insertedKeys_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  modified_ = false;
  state_ = DatasetState::dsInactive;
  Q_EMIT reset();
  Q_EMIT stateChanged();
  fire(events.AfterClose, *this);
}

std::int64_t Dataset::ExecSQL() {
  if (!transaction_) throw DatabaseError(QStringLiteral("%1 hat keine Transaktion.").arg(describe()));
  db::Statement statement(*transaction_, sql_);
  bindParams(statement);
  return statement.execute();
}

std::int64_t Dataset::CountAll() const {
  if (!transaction_) throw DatabaseError(QStringLiteral("%1 hat keine Transaktion.").arg(describe()));
  return countRows(*transaction_, sql_, effectiveParams());
}

bool Dataset::fetchRowInto(Row& row) {
  if (allFetched_ || !cursor_) return false;
  if (!cursor_->fetch()) {
    closeCursor();
    return false;
  }
  row.resize(present_.size());
  for (int c = 0; c < columnCount_; ++c) row[std::size_t(c)] = cursor_->value(c);
  return true;
}

int Dataset::fetchRows(int count, bool notify) {
  std::vector<Row> batch;
  batch.reserve(std::size_t(std::min(count, 4096)));
  // Rows taken from the cursor are kept even when a later fetch fails.
  auto append = [&] {
    if (batch.empty()) return;
    const int first = int(rows_.size());
    const int last = first + int(batch.size()) - 1;
    if (notify) Q_EMIT rowsAboutToBeInserted(first, last);
    rows_.insert(rows_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
    if (notify) Q_EMIT rowsInserted(first, last);
  };
  const auto keepFetched = qScopeGuard(append);
  // Each row is decoded in its final place.
  while (int(batch.size()) < count) {
    Row& row = batch.emplace_back();
    if (!fetchRowInto(row)) {
      batch.pop_back();
      break;
    }
    if (!insertedKeys_.empty() && isLocallyInserted(row)) {
      batch.pop_back();
      continue;
    }
    calculate(row);
  }
  return int(batch.size());
}

int Dataset::FetchMore(int rows) {
  if (!Active() || allFetched_ || rows <= 0) return 0;
  return fetchRows(rows, !resetting_);
}

void Dataset::FetchAll() {
  while (FetchMore(std::max(batchSize_, 1000)) > 0) {
  }
}

void Dataset::calculate(Row& row) {
  if (!hasCalculated_) return;
  RestorePointer guard(calculating_, &row);
  for (std::size_t slot = std::size_t(columnCount_); slot < row.size(); ++slot) row[slot] = db::Value();
  for (Field* f : present_) {
    if (f->kind_ != FieldKind::Lookup) continue;
    const LookupDefinition& def = f->lookup_;
    const Field* keyField = findField(def.keyField);
    const db::Value key = keyField ? row[std::size_t(keyField->slot_)] : db::Value();
    db::Value result;
    if (!key.isNull()) {
      if (def.compute)
        result = def.compute(key);
      else if (def.dataset && def.dataset->Active())
        result = def.dataset->Lookup({def.lookupKeyField}, {key}, def.resultField);
    }
    row[std::size_t(f->slot_)] = f->convert(result);
  }
  fire(events.OnCalcFields, *this);
}

const Dataset::Row& Dataset::rowAt(int row) const {
  if (row == current_ && (state_ == DatasetState::dsEdit || state_ == DatasetState::dsInsert)) return edit_;
  return rows_.at(std::size_t(row));
}

// --- navigation -------------------------------------------------------------

void Dataset::setCurrent(int row) {
  current_ = row;
  Q_EMIT scrolled();
  fire(events.AfterScroll, *this);
}

void Dataset::checkBrowseMode() {
  if (state_ == DatasetState::dsEdit || state_ == DatasetState::dsInsert) Post();
}

void Dataset::First() {
  checkActive();
  checkBrowseMode();
  bof_ = true;
  eof_ = rows_.empty();
  if (!rows_.empty()) setCurrent(0);
}

void Dataset::Next() {
  checkActive();
  checkBrowseMode();
  if (current_ + 1 >= int(rows_.size())) FetchMore(batchSize_);
  if (current_ + 1 >= int(rows_.size())) {
    eof_ = true;
    return;
  }
  bof_ = eof_ = false;
  setCurrent(current_ + 1);
}

void Dataset::Prior() {
  checkActive();
  checkBrowseMode();
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  bof_ = eof_ = false;
  setCurrent(current_ - 1);
}

void Dataset::Last() {
  checkActive();
  checkBrowseMode();
  FetchAll();
  eof_ = true;
  bof_ = rows_.empty();
  if (!rows_.empty()) setCurrent(int(rows_.size()) - 1);
}

void Dataset::setRecNo(int recNo) {
  checkActive();
  checkBrowseMode();
  while (int(rows_.size()) < recNo && FetchMore(batchSize_) > 0) {
  }
  if (recNo < 1 || recNo > int(rows_.size())) return;
  bof_ = eof_ = false;
  setCurrent(recNo - 1);
}

void Dataset::DisableControls() { ++controlsDisabled_; }

void Dataset::EnableControls() {
  if (controlsDisabled_ == 0) return;
  if (--controlsDisabled_ == 0) Q_EMIT controlsEnabled();
}

// --- editing ----------------------------------------------------------------

void Dataset::checkWritable(bool needKey) const {
  if (readOnly_) throw DatabaseError(QStringLiteral("%1 ist schreibgeschützt.").arg(describe()));
  if (table_.isEmpty())
    throw DatabaseError(QStringLiteral("%1 hat keine Tabelle zum Speichern (UpdateTable setzen).").arg(describe()));
  if (needKey && keySlots_.empty())
    throw DatabaseError(
        QStringLiteral("%1 kennt keine Schlüsselfelder der Tabelle %2 (KeyFields setzen).").arg(describe(), table_));
}

void Dataset::Edit() {
  checkActive();
  if (state_ == DatasetState::dsEdit || state_ == DatasetState::dsInsert) return;
  if (rows_.empty()) {
    Insert();
    return;
  }
  checkWritable(true);
  fire(events.BeforeEdit, *this);
  edit_ = rows_[std::size_t(current_)];
  assigned_.assign(present_.size(), false);
  modified_ = false;
  state_ = DatasetState::dsEdit;
  Q_EMIT stateChanged();
}

void Dataset::Insert() { startInsert(false); }
void Dataset::Append() { startInsert(true); }

void Dataset::startInsert(bool append) {
  checkActive();
  checkBrowseMode();
  checkWritable(false);
  fire(events.BeforeInsert, *this);
  const int position = append || current_ < 0 ? int(rows_.size()) : current_;
  Q_EMIT rowsAboutToBeInserted(position, position);
  rows_.insert(rows_.begin() + position, Row(present_.size()));
  Q_EMIT rowsInserted(position, position);
  current_ = position;
  edit_ = Row(present_.size());
  assigned_.assign(present_.size(), false);
  state_ = DatasetState::dsInsert;
  bof_ = eof_ = false;
  try {
    for (int c = 0; c < columnCount_; ++c) {
      const Field* f = present_[std::size_t(c)];
      if (f->default_.isNull()) continue;
      edit_[std::size_t(c)] = f->convert(f->default_);
      assigned_[std::size_t(c)] = true;
    }
    if (!generatorName_.isEmpty()) {
      Field& f = fieldByName(generatorField_);
      db::Statement next(
          *transaction_,
          QStringLiteral("select next value for %1 from rdb$database").arg(db::quoteIdentifier(generatorName_)));
      db::Cursor c = next.openCursor();
      if (c.fetch()) edit_[std::size_t(f.slot_)] = f.convert(c.value(0));
      assigned_[std::size_t(f.slot_)] = true;
    }
    calculate(edit_);
    Q_EMIT stateChanged();
    Q_EMIT scrolled();
    fire(events.OnNewRecord, *this);
  } catch (...) {
    Cancel();
    throw;
  }
  modified_ = false;
  fire(events.AfterInsert, *this);
  fire(events.AfterScroll, *this);
}

void Dataset::Post() {
  checkActive();
  if (state_ != DatasetState::dsEdit && state_ != DatasetState::dsInsert) return;
  fire(events.BeforePost, *this);
  for (int c = 0; c < columnCount_; ++c) {
    const Field* f = present_[std::size_t(c)];
    if (f->required_ && edit_[std::size_t(c)].isNull())
      throw DatabaseError(QStringLiteral("Das Feld \"%1\" muss einen Wert haben.").arg(f->name_));
  }
  try {
    if (state_ == DatasetState::dsInsert)
      postInsert();
    else
      postUpdate();
  } catch (const DatabaseError& e) {
    if (events.OnPostError) events.OnPostError(*this, e);
    throw;
  }
  rows_[std::size_t(current_)] = edit_;
  endEditing();
  fire(events.AfterPost, *this);
}

void Dataset::endEditing() {
  state_ = DatasetState::dsBrowse;
  edit_.clear();
  assigned_.clear();
  modified_ = false;
  Q_EMIT rowChanged(current_);
  Q_EMIT stateChanged();
}

void Dataset::Cancel() {
  if (state_ == DatasetState::dsEdit) {
    endEditing();
    fire(events.AfterCancel, *this);
    return;
  }
  if (state_ != DatasetState::dsInsert) return;
  const int position = current_;
  Q_EMIT rowsAboutToBeRemoved(position, position);
  rows_.erase(rows_.begin() + position);
  Q_EMIT rowsRemoved(position, position);
  current_ = std::min(position, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  endEditing();
  fire(events.AfterCancel, *this);
  setCurrent(current_);
}

void Dataset::Delete() {
  checkActive();
  if (state_ == DatasetState::dsInsert) {
    Cancel();
    return;
  }
  if (state_ == DatasetState::dsEdit) Cancel();
  if (rows_.empty()) throw DatabaseError(QStringLiteral("%1 ist leer.").arg(describe()));
  checkWritable(true);
  fire(events.BeforeDelete, *this);
  try {
    deleteCurrent();
  } catch (const DatabaseError& e) {
    if (events.OnPostError) events.OnPostError(*this, e);
    throw;
  }
  const int position = current_;
  Q_EMIT rowsAboutToBeRemoved(position, position);
  rows_.erase(rows_.begin() + position);
  Q_EMIT rowsRemoved(position, position);
  if (position >= int(rows_.size())) FetchMore(1);
  current_ = std::min(position, int(rows_.size()) - 1);
  bof_ = eof_ = rows_.empty();
  fire(events.AfterDelete, *this);
  setCurrent(current_);
}

void Dataset::Refresh() {
  checkActive();
  checkBrowseMode();
  std::optional<Match> key;
  if (!keySlots_.empty() && current_ >= 0) {
    key.emplace();
    for (int slot : keySlots_) {
      key->fieldSlots.push_back(slot);
      key->values.emplace_back(rows_[std::size_t(current_)][std::size_t(slot)]);
    }
  }
  const int oldRow = current_;
  const int oldCount = int(rows_.size());
  Q_EMIT aboutToReset();
  resetting_ = true;
  int found = -1;
  try {
    closeCursor();
    rows_.clear();
    insertedKeys_.clear();
    openCursor();
    fetchRows(std::max(oldCount, batchSize_), false);
    if (key) {
      found = findRow(*key, 0, false);
      // Beyond the rows fetched before only when the row is still there.
      if (found < 0 && !allFetched_) {
        QList<db::Value> values;
        for (const auto& v : key->values) values << *v;
        if (keyExistsOnServer(values)) found = findRow(*key, int(rows_.size()));
      }
    }
  } catch (...) {
    resetting_ = false;
    current_ = rows_.empty() ? -1 : 0;
    Q_EMIT reset();
    throw;
  }
  resetting_ = false;
  current_ = found >= 0 ? found : std::min(oldRow, int(rows_.size()) - 1);
  bof_ = current_ <= 0;
  eof_ = rows_.empty();
  Q_EMIT reset();
  setCurrent(current_);
}

}  // namespace velmora::dataset
