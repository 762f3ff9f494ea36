/*
 * Reads a whole table into a fresh text cache on a worker thread and hands the finished cache to
 * the main thread. Execute takes the fingerprint first, then the keys, then the contents, so the
 * stored fingerprint never describes a later state than the texts. The Filled signal announces the
 * cache, and takeCache collects it.
 */
#include "contacts/fulltext/search_text_filler.h"

#include "contacts/fulltext/fts_text_scan.h"
#include "contacts/fulltext/search_text_cache.h"
#include "contacts/fulltext/stored_content.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <utility>

namespace velmora::contacts {

SearchTextFiller::SearchTextFiller(SearchTextTable table, QObject* parent)
    : database::StdVelmDataThread(parent), table_(std::move(table)) {}

// Execute uses members of this object, so it must have ended before they are destroyed.
SearchTextFiller::~SearchTextFiller() {
  Terminate();
  wait();
}

// Moves the cache out, so a second call returns null until another fill has ended.
std::shared_ptr<SearchTextCache> SearchTextFiller::takeCache() { return std::exchange(filled_, nullptr); }

void SearchTextFiller::Execute(database::StdVelmDataBase& data) {
  db::Transaction& transaction = *data.Transaction;
  QString fingerprint;
  {
    db::Statement count(transaction, table_.fingerprint);
    db::Cursor row = count.openCursor();
    // Three rows with versions 10, 12 and 15 give 3/37.
    if (row.fetch()) fingerprint = row.value(0).toString() + QLatin1Char('/') + row.value(1).toString();
  }
  SearchTextCache::RowOrder order;
  {
    db::Statement keys(transaction, table_.keys);
    db::Cursor rows = keys.openCursor();
    while (rows.fetch() && !Terminated()) order.emplace_back(rows.value(0).toInt64(), rows.value(1).toInt64());
  }
  auto cache = std::make_shared<SearchTextCache>();
  db::Statement contents(transaction, table_.contents);
  db::Cursor rows = contents.openCursor();
  while (rows.fetch()) {
    if (Terminated()) return;
    const QByteArray stored = fts::storedContent(rows, 2);
    cache->store(rows.value(0).toInt64(), rows.value(1).toInt64(),
                 stored.isEmpty() ? QByteArray() : fts::searchableText(stored));
  }
  // Rows written after the keys were read are not in the order and go.
  cache->setOrder(std::move(order), fingerprint);
  cache->settle();
  // filled_ is set before the signal, so a receiver can take the cache at once.
  runOnMainThread([this, cache] {
    filled_ = cache;
    Q_EMIT Filled();
  });
}

}  // namespace velmora::contacts
