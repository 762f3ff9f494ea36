#pragma once

#include "database/connections/velm_data_thread.h"

#include <QString>

#include <memory>

// Fills a text cache on a worker thread with its own connection, so that the
// first search after login finds the texts ready instead of reading and
// decoding every row itself. The table's fingerprint is read before its keys
// and those before the contents: a write in between leaves the fingerprint
// older than the table, and the next search reads the order again; every
// text is stored under the version it was read in.
namespace velmora::contacts {

class SearchTextCache;

// The queries of one table: its contents (key, version, content as the
// first three columns), its keys and versions in the search's order, its
// fingerprint.
struct SearchTextTable {
  QString contents;
  QString keys;
  QString fingerprint;
};

class SearchTextFiller : public database::StdVelmDataThread {
  Q_OBJECT

 public:
  explicit SearchTextFiller(SearchTextTable table, QObject* parent = nullptr);
  ~SearchTextFiller() override;

  // The filled cache after Filled, once; null before and after.
  std::shared_ptr<SearchTextCache> takeCache();

 Q_SIGNALS:
  // On the main thread, when every row is in the cache.
  void Filled();

 protected:
  void Execute(database::StdVelmDataBase& data) override;

 private:
  const SearchTextTable table_;
  std::shared_ptr<SearchTextCache> filled_;
};

}  // namespace velmora::contacts
