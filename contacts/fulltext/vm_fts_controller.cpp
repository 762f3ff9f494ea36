#include "contacts/fulltext/vm_fts_controller.h"

#include "contacts/fulltext/fts_text_scan.h"
#include "contacts/fulltext/search_text_cache.h"
#include "contacts/fulltext/stored_content.h"
#include "database/connections/velm_data_thread.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/sql_identifier.h"
#include "platform/db/statement.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QScopeGuard>

#include <optional>
#include <stdexcept>

namespace velmora::contacts {

namespace {

// Keys a query of the cached search asks for at once.
constexpr int kKeysPerQuery = 100;
// Beyond this many rows to read for a search without bound the query is
// walked once instead (walking costs about as much as reading 20 000 rows
// by key).
constexpr size_t kWalkBeyondCandidates = 10000;

int optionalColumn(const db::Cursor& cursor, const QString& name) {
  return name.isEmpty() ? -1 : cursor.columnIndex(name);
}

int requiredColumn(const db::Cursor& cursor, const QString& name) {
  const int index = cursor.columnIndex(name);
  if (index < 0)
    throw std::runtime_error(QStringLiteral("Die Abfrage hat keine Spalte \"%1\".").arg(name).toStdString());
  return index;
}

QString optionalText(const db::Cursor& cursor, int column) {
  return column < 0 ? QString() : cursor.value(column).toString();
}

}  // namespace

// Column positions of the search's query; the names come from Search.
struct vmFTSController::Columns {
  QString contentName, id1Name, id2Name, infoName, info1Name, info2Name, versionName;
  int content = -1;
  int id1 = -1;
  int id2 = -1;
  int info = -1;
  int info1 = -1;
  int info2 = -1;
  int version = -1;
  db::Cursor* cursor = nullptr;

  Columns at(db::Cursor& rows) const {
    Columns found = *this;
    found.cursor = &rows;
    found.content = requiredColumn(rows, contentName);
    found.id1 = requiredColumn(rows, id1Name);
    found.id2 = requiredColumn(rows, id2Name);
    found.info = optionalColumn(rows, infoName);
    found.info1 = optionalColumn(rows, info1Name);
    found.info2 = optionalColumn(rows, info2Name);
    found.version = optionalColumn(rows, versionName);
    return found;
  }
};

namespace {

// What a record takes of its row.
struct RowValues {
  qint64 key = 0;
  int id2 = 0;
  QString info, info1, info2;
};

}  // namespace

// What a scan gives: its records, whether MaxResults ended it, and the log
// lines of its hits (sent as OnLogEvent when it ends).
struct vmFTSController::Outcome {
  vmFTSRecordList results;
  bool reachedMax = false;
  QStringList log;
};

// Turns the rows of a scan into results: reads a row's searchable text,
// adds the record of a row with hits and says when MaxResults stops the scan.
class vmFTSController::RowSink {
 public:
  RowSink(vmFTSController& controller, fts::PreparedKeywords prepared, Outcome& outcome)
      : keywords(std::move(prepared)), controller_(controller), outcome_(outcome) {}

  // The searchable text of the row at the cursor: from the cache when it
  // knows the row in this version, else read from the content (and stored).
  QByteArray read(const Columns& columns, qint64 key, std::vector<fts::KeywordHit>& hits) {
    SearchTextCache* cache = columns.version >= 0 ? controller_.cache_ : nullptr;
    const qint64 version = cache != nullptr ? columns.cursor->value(columns.version).toInt64() : 0;
    if (cache != nullptr) {
      if (const std::optional<QByteArrayView> known = cache->find(key, version)) {
        hits = known->isEmpty() ? std::vector<fts::KeywordHit>() : fts::findKeywordHits(*known, keywords);
        return hits.empty() ? QByteArray() : cache->plainText(key);
      }
    }
    const QByteArray stored = fts::storedContent(*columns.cursor, columns.content);
    QByteArray text = stored.isEmpty() ? QByteArray() : fts::searchableText(stored);
    hits = fts::findKeywordHits(fts::upperCaseText(text), keywords);
    if (cache != nullptr) cache->store(key, version, text);
    return text;
  }

  static RowValues valuesAt(const Columns& columns, qint64 key) {
    const db::Cursor& cursor = *columns.cursor;
    return {key, cursor.value(columns.id2).toInt(), optionalText(cursor, columns.info),
            optionalText(cursor, columns.info1), optionalText(cursor, columns.info2)};
  }

  // One row after another; false when the scan ends after it (MaxResults
  // reached, or a stop).
  bool take(const RowValues& row, const QByteArray& text, const std::vector<fts::KeywordHit>& hits) {
    if (!hits.empty()) add(row, text, hits);
    if (controller_.stopRequested_) return false;
    if (controller_.MaxResults <= 0 || hits.empty() || hitCounter_ < controller_.MaxResults) return true;
    outcome_.reachedMax = true;
    return false;
  }

  const fts::PreparedKeywords keywords;

 private:
  void add(const RowValues& row, const QByteArray& text, const std::vector<fts::KeywordHit>& hits) {
    vmFTSRecordResult& record = outcome_.results.Add();
    record.ID1 = static_cast<int>(row.key);
    record.ID2 = row.id2;
    record.Info = row.info;
    record.Info1 = row.info1;
    record.Info2 = row.info2;
    for (const fts::KeywordHit& hit : hits) {
      const QByteArrayView window = fts::windowOf(text, hit.windowStart);
      vmFTSKeywordResult& result = record.Keywords.Add();
      result.Position = hit.position;
      result.FilePosition = hit.windowStart + hit.position;
      result.KeyWord = keywords.keywords[hit.keyword];
      result.TextPiece = fts::MakeTextPiece(window, hit.position, static_cast<int>(keywords.upper[hit.keyword].size()),
                                            controller_.StartTag, controller_.EndTag);
      outcome_.log << QStringLiteral("%1: pos=%2 siz=%3 readcount=%4")
                          .arg(row.key)
                          .arg(hit.windowStart)
                          .arg(text.size())
                          .arg(window.size());
    }
    hitCounter_ += static_cast<int>(hits.size());
  }

  vmFTSController& controller_;
  Outcome& outcome_;
  int hitCounter_ = 0;
};

// The worker of a background scan: the controller's scan on the thread's own
// connection. The outcome is read once the thread has finished.
class vmFTSController::ScanThread : public database::StdVelmDataThread {
 public:
  ScanThread(vmFTSController& controller, Columns names, QStringList keywords)
      : controller_(controller), names_(std::move(names)), keywords_(std::move(keywords)) {}
  ~ScanThread() override {
    Terminate();
    wait();
  }

  Outcome outcome;

 protected:
  void Execute(database::StdVelmDataBase& data) override {
    controller_.runScan(*data.Transaction, names_, keywords_, outcome);
  }

 private:
  vmFTSController& controller_;
  const Columns names_;
  // The keyword edit may parse new keywords while the scan runs.
  const QStringList keywords_;
};

vmFTSController::vmFTSController(QObject* owner) : database::TIBData(owner) {}

// A running scan ends after its current row; its results are dropped.
vmFTSController::~vmFTSController() { Abandon(); }

void vmFTSController::Abandon() {
  if (!thread_) return;
  stopRequested_ = true;
  thread_.reset();
  busy_.reset();
  searching_ = false;
}

void vmFTSController::setParam(const QString& name, const db::Value& value) {
  for (auto& param : params_)
    if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
      param.second = value;
      return;
    }
  params_.append({name, value});
}

std::unique_ptr<db::Statement> vmFTSController::prepare(db::Transaction& transaction, const QString& sql) const {
  std::unique_ptr<db::Statement> statement;
  try {
    statement = std::make_unique<db::Statement>(transaction, sql);
  } catch (const db::DatabaseError&) {
    throw std::runtime_error("Error to open dataset!");
  }
  for (const auto& [name, value] : params_)
    if (statement->hasParam(name)) statement->setParam(name, value);
  return statement;
}

vmFTSController::Columns vmFTSController::columnsOf(const QString& ContentField, const QString& ID1Field,
                                                    const QString& ID2Field, const QString& InfoField,
                                                    const QString& Info1Field, const QString& Info2Field) {
  Columns names;
  names.contentName = ContentField;
  names.id1Name = ID1Field;
  names.id2Name = ID2Field;
  names.infoName = InfoField;
  names.info1Name = Info1Field;
  names.info2Name = Info2Field;
  return names;
}

void vmFTSController::begin() {
  searching_ = true;
  stopRequested_ = false;
  reachedMax_ = false;
  backgroundError_.clear();
  results_.Clear();
}

void vmFTSController::end(Outcome&& outcome) {
  results_ = std::move(outcome.results);
  reachedMax_ = outcome.reachedMax;
  searching_ = false;
  for (const QString& line : outcome.log) Q_EMIT OnLogEvent(line);
  if (reachedMax_)
    ui::showMessage(
        ui::translate("Die Suche hat mehr als %s Ergebnisse gefunden. Bitte formuliere Deine Suchanfrage konkreter.")
            .replace(QStringLiteral("%s"), QString::number(MaxResults)));
  Q_EMIT OnEndSearch();
}

void vmFTSController::Search(const QString& ContentField, const QString& ID1Field, const QString& ID2Field,
                             const QString& InfoField, const QString& Info1Field, const QString& Info2Field) {
  const ui::WaitCursor busy(Qt::BusyCursor);
  begin();
  Outcome outcome;
  const auto finish = qScopeGuard([&] { end(std::move(outcome)); });
  if (SelectSQL.trimmed().isEmpty()) throw std::runtime_error("Not SelectSQL statement set!");
  db::Transaction* transaction = Transaction();
  if (transaction == nullptr) throw std::runtime_error("Error to open dataset!");
  runScan(*transaction, columnsOf(ContentField, ID1Field, ID2Field, InfoField, Info1Field, Info2Field), keywords_,
          outcome);
}

void vmFTSController::SearchInBackground(const QString& ContentField, const QString& ID1Field, const QString& ID2Field,
                                         const QString& InfoField, const QString& Info1Field,
                                         const QString& Info2Field) {
  if (searching_) return;
  if (SelectSQL.trimmed().isEmpty()) throw std::runtime_error("Not SelectSQL statement set!");
  begin();
  thread_ = std::make_unique<ScanThread>(
      *this, columnsOf(ContentField, ID1Field, ID2Field, InfoField, Info1Field, Info2Field), keywords_);
  // Failed comes before finished: both are queued to this thread in the
  // order the worker sent them.
  connect(thread_.get(), &database::StdVelmDataThread::Failed, this,
          [this](const QString& message) { backgroundError_ = message; });
  connect(thread_.get(), &QThread::finished, this, &vmFTSController::backgroundEnded, Qt::QueuedConnection);
  busy_ = std::make_unique<ui::WaitCursor>(Qt::BusyCursor);
  thread_->start();
}

void vmFTSController::backgroundEnded() {
  if (!thread_) return;
  thread_->wait();
  Outcome outcome = std::move(thread_->outcome);
  thread_.reset();
  busy_.reset();
  end(std::move(outcome));
}

void vmFTSController::runScan(db::Transaction& transaction, const Columns& columns, const QStringList& keywords,
                              Outcome& outcome) {
  Columns names = columns;
  if (cache_ != nullptr) names.versionName = VersionField;
  QString sql = SelectSQL;
  if (!WhereSQL.isEmpty()) sql += QLatin1Char('\n') + WhereSQL;
  RowSink sink(*this, fts::prepareKeywords(keywords), outcome);

  const bool throughCache =
      cache_ != nullptr && !VersionField.isEmpty() && !KeySQL.isEmpty() && !FingerprintSQL.isEmpty();
  const std::optional<QString> key = db::sqlIdentifier(names.id1Name);
  if (throughCache && key) {
    // One batch of keys: the search's rows with those keys.
    QStringList keys;
    for (int i = 0; i < kKeysPerQuery; ++i) keys << QStringLiteral(":FTS_KEY%1").arg(i);
    const QString batchSql = QStringLiteral("select * from (") + sql + QStringLiteral("\n) FTS_ROWS where FTS_ROWS.") +
                             *key + QStringLiteral(" in (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
    std::unique_ptr<db::Statement> batch = prepare(transaction, batchSql);
    if (sink.keywords.upper.isEmpty()) return;
    syncCache(transaction);
    const QSet<qint64> withHits = cache_->rowsWithAnyOf(sink.keywords.upper);
    const std::vector<qint64> candidates = candidateKeys(withHits);
    if (MaxResults > 0 || candidates.size() <= kWalkBeyondCandidates) {
      scanCandidates(*batch, candidates, names, sink);
      return;
    }
    // Very many rows to read and no bound: walking the query once is
    // cheaper than a query per hundred keys.
    std::unique_ptr<db::Statement> statement = prepare(transaction, sql);
    db::Cursor cursor = statement->openCursor();
    scan(names.at(cursor), sink, &withHits);
    return;
  }
  std::unique_ptr<db::Statement> statement = prepare(transaction, sql);
  if (sink.keywords.upper.isEmpty()) return;
  db::Cursor cursor = statement->openCursor();
  scan(names.at(cursor), sink);
}

void vmFTSController::syncCache(db::Transaction& transaction) {
  QString fingerprint;
  {
    db::Statement count(transaction, FingerprintSQL);
    db::Cursor row = count.openCursor();
    if (row.fetch()) fingerprint = row.value(0).toString() + QLatin1Char('/') + row.value(1).toString();
  }
  if (cache_->inStep(fingerprint)) return;
  SearchTextCache::RowOrder order;
  db::Statement keys(transaction, KeySQL);
  db::Cursor rows = keys.openCursor();
  while (rows.fetch()) order.emplace_back(rows.value(0).toInt64(), rows.value(1).toInt64());
  cache_->setOrder(std::move(order), fingerprint);
}

std::vector<qint64> vmFTSController::candidateKeys(const QSet<qint64>& withHits) {
  std::vector<qint64> keys;
  for (const auto& [key, version] : cache_->order())
    if (!cache_->find(key, version) || withHits.contains(key)) keys.push_back(key);
  return keys;
}

void vmFTSController::scanCandidates(db::Statement& batch, const std::vector<qint64>& candidates, const Columns& names,
                                     RowSink& sink) {
  std::vector<qint64> keys;
  keys.reserve(kKeysPerQuery);
  for (const qint64 key : candidates) {
    keys.push_back(key);
    if (keys.size() < kKeysPerQuery) continue;
    if (!takeBatch(batch, keys, names, sink)) return;
    keys.clear();
  }
  if (!keys.empty()) takeBatch(batch, keys, names, sink);
}

bool vmFTSController::takeBatch(db::Statement& batch, const std::vector<qint64>& keys, const Columns& names,
                                RowSink& sink) {
  struct Found {
    RowValues values;
    QByteArray text;
    std::vector<fts::KeywordHit> hits;
  };
  for (size_t i = 0; i < kKeysPerQuery; ++i)
    batch.setParam(QStringLiteral("FTS_KEY%1").arg(i),
                   i < keys.size() ? db::Value(static_cast<long long>(keys[i])) : db::Value());
  db::Cursor rows = batch.openCursor();
  const Columns columns = names.at(rows);
  // The batch's rows come in the order of the key index; they are taken in
  // the table's order, as the plain scan meets them.
  QHash<qint64, Found> found;
  while (rows.fetch()) {
    Found row;
    const qint64 key = rows.value(columns.id1).toInt64();
    row.text = sink.read(columns, key, row.hits);
    row.values = RowSink::valuesAt(columns, key);
    found.insert(key, std::move(row));
  }
  for (const qint64 key : keys) {
    const auto it = found.constFind(key);
    if (it == found.constEnd()) continue;  // not in the search (its filter), or gone
    if (!sink.take(it->values, it->text, it->hits)) return false;
  }
  return true;
}

void vmFTSController::scan(const Columns& columns, RowSink& sink, const QSet<qint64>* withHits) {
  db::Cursor& cursor = *columns.cursor;
  SearchTextCache* cache = columns.version >= 0 ? cache_ : nullptr;
  // Only a scan of every row may drop the rows it did not meet.
  const bool everyRow = cache != nullptr && WhereSQL.trimmed().isEmpty();
  if (everyRow) cache->beginFullScan();
  bool completed = true;
  while (cursor.fetch()) {
    const qint64 key = cursor.value(columns.id1).toInt64();
    std::vector<fts::KeywordHit> hits;
    // A known row is decided, and its excerpts made, on the cached text;
    // with the rows the cache found hits in, a known row without is passed.
    const bool passed =
        withHits != nullptr && !withHits->contains(key) && cache->find(key, cursor.value(columns.version).toInt64());
    const QByteArray text = passed ? QByteArray() : sink.read(columns, key, hits);
    RowValues values;
    values.key = key;
    if (!hits.empty()) values = RowSink::valuesAt(columns, key);
    if (!sink.take(values, text, hits)) {
      completed = false;
      break;
    }
  }
  if (everyRow && completed) cache->completeFullScan();
}

}  // namespace velmora::contacts
