#include "contacts/fulltext/vm_fts_controller.h"

#include "contacts/fulltext/fts_text_scan.h"
#include "contacts/fulltext/search_text_cache.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/text/cp1252.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <memory>
#include <stdexcept>

namespace velmora::contacts {

namespace {

// Pending events are served this often during a scan, so that the window
// stays responsive and a stop is seen, without paying for it on every row.
constexpr int kEventIntervalMs = 20;

int optionalColumn(const db::Cursor& cursor, const QString& name) {
  return name.isEmpty() ? -1 : cursor.columnIndex(name);
}

int requiredColumn(const db::Cursor& cursor, const QString& name) {
  const int index = cursor.columnIndex(name);
  if (index < 0)
    throw std::runtime_error(QStringLiteral("Die Abfrage hat keine Spalte \"%1\".").arg(name).toStdString());
  return index;
}

// The stored bytes of the content column: a binary BLOB as it is, text as
// its cp1252 bytes.
QByteArray contentBytes(const db::Cursor& cursor, int column) {
  const db::Value value = cursor.value(column);
  if (value.kind() == db::Value::Kind::Bytes) return value.toBytes();
  return text::toCp1252(value.toString());
}

QString optionalText(const db::Cursor& cursor, int column) {
  return column < 0 ? QString() : cursor.value(column).toString();
}

}  // namespace

struct vmFTSController::Columns {
  int content = -1;
  int id1 = -1;
  int id2 = -1;
  int info = -1;
  int info1 = -1;
  int info2 = -1;
  int version = -1;
  db::Cursor* cursor = nullptr;
};

vmFTSController::vmFTSController(QObject* owner) : database::TIBData(owner) {}

vmFTSController::~vmFTSController() = default;

void vmFTSController::setParam(const QString& name, const db::Value& value) {
  for (auto& param : params_)
    if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
      param.second = value;
      return;
    }
  params_.append({name, value});
}

void vmFTSController::Search(const QString& ContentField, const QString& ID1Field, const QString& ID2Field,
                             const QString& InfoField, const QString& Info1Field, const QString& Info2Field) {
  const ui::WaitCursor busy(Qt::BusyCursor);
  searching_ = true;
  stopRequested_ = false;
  reachedMax_ = false;
  results_.Clear();
  const auto finish = qScopeGuard([this] {
    searching_ = false;
    Q_EMIT OnEndSearch();
  });
  if (SelectSQL.trimmed().isEmpty()) throw std::runtime_error("Not SelectSQL statement set!");
  db::Transaction* transaction = Transaction();
  if (transaction == nullptr) throw std::runtime_error("Error to open dataset!");
  QString sql = SelectSQL;
  if (!WhereSQL.isEmpty()) sql += QLatin1Char('\n') + WhereSQL;
  std::unique_ptr<db::Statement> statement;
  try {
    statement = std::make_unique<db::Statement>(*transaction, sql);
  } catch (const db::DatabaseError&) {
    throw std::runtime_error("Error to open dataset!");
  }
  for (const auto& [name, value] : params_)
    if (statement->hasParam(name)) statement->setParam(name, value);
  db::Cursor cursor = statement->openCursor();
  Columns columns;
  columns.cursor = &cursor;
  columns.content = requiredColumn(cursor, ContentField);
  columns.id1 = requiredColumn(cursor, ID1Field);
  columns.id2 = requiredColumn(cursor, ID2Field);
  columns.info = optionalColumn(cursor, InfoField);
  columns.info1 = optionalColumn(cursor, Info1Field);
  columns.info2 = optionalColumn(cursor, Info2Field);
  if (cache_ != nullptr) columns.version = optionalColumn(cursor, VersionField);
  scan(columns);
}

void vmFTSController::scan(const Columns& columns) {
  db::Cursor& cursor = *columns.cursor;
  const fts::PreparedKeywords keywords = fts::prepareKeywords(keywords_);
  if (keywords.upper.isEmpty()) return;
  SearchTextCache* cache = columns.version >= 0 ? cache_ : nullptr;
  // Only a scan of every row may drop the rows it did not meet.
  const bool everyRow = cache != nullptr && WhereSQL.trimmed().isEmpty();
  if (everyRow) cache->beginFullScan();
  int hitCounter = 0;
  bool completed = true;
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  while (cursor.fetch()) {
    const qint64 key = cursor.value(columns.id1).toInt64();
    const qint64 version = cache ? cursor.value(columns.version).toInt64() : 0;
    std::vector<fts::KeywordHit> hits;
    const QByteArray* known = cache ? cache->find(key, version) : nullptr;
    if (known != nullptr && !known->isEmpty()) hits = fts::findKeywordHits(*known, keywords);
    QByteArray text;
    // A known row is read again only for the excerpts of its hits.
    if (known == nullptr || !hits.empty()) {
      const QByteArray stored = contentBytes(cursor, columns.content);
      if (!stored.isEmpty()) text = fts::searchableText(stored);
      QByteArray upper = fts::upperCaseText(text);
      hits = fts::findKeywordHits(upper, keywords);
      if (cache) cache->store(key, version, std::move(upper));
    }
    if (!hits.empty()) {
      vmFTSRecordResult& record = results_.Add();
      record.ID1 = static_cast<int>(key);
      record.ID2 = cursor.value(columns.id2).toInt();
      record.Info = optionalText(cursor, columns.info);
      record.Info1 = optionalText(cursor, columns.info1);
      record.Info2 = optionalText(cursor, columns.info2);
      for (const fts::KeywordHit& hit : hits) {
        vmFTSKeywordResult& result = record.Keywords.Add();
        result.Position = hit.position;
        result.FilePosition = hit.windowStart + hit.position;
        result.KeyWord = keywords.keywords[hit.keyword];
        result.TextPiece = fts::MakeTextPiece(fts::windowOf(text, hit.windowStart), hit.position,
                                              static_cast<int>(keywords.upper[hit.keyword].size()), StartTag, EndTag);
        Q_EMIT OnLogEvent(QStringLiteral("%1: pos=%2 siz=%3 readcount=%4")
                              .arg(key)
                              .arg(hit.windowStart)
                              .arg(text.size())
                              .arg(fts::windowOf(text, hit.windowStart).size()));
      }
      hitCounter += static_cast<int>(hits.size());
    }
    if (sinceEvents.elapsed() >= kEventIntervalMs) {
      QCoreApplication::processEvents();
      sinceEvents.restart();
    }
    if (stopRequested_) {
      completed = false;
      break;
    }
    if (MaxResults > 0 && !hits.empty() && hitCounter >= MaxResults) {
      reachedMax_ = true;
      completed = false;
      ui::showMessage(ui::translate("Die Suche hat mehr als %s Ergebnisse gefunden. Bitte formuliere Deine "
                                    "Suchanfrage konkreter.")
                          .replace(QStringLiteral("%s"), QString::number(MaxResults)));
      break;
    }
  }
  if (everyRow && completed) cache->completeFullScan();
}

}  // namespace velmora::contacts
