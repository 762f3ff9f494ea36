#pragma once

#include "contacts/fulltext/fts_results.h"
#include "database/strings/strings_data.h"
#include "platform/db/value.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// The full-text scan: runs SelectSQL (and WhereSQL as its second line) on
// the component's transaction and looks for the keywords in the content
// column of every row, in windows of 5000 bytes. Each row with hits becomes
// one record result with the first hit of every keyword found anywhere in
// its text; after each row the scan stops once MaxResults hits are counted.
//
// With a text cache and the column of the row version (VersionField) a row
// whose version the cache knows is decided without reading its content; the
// results are those of the plain scan.
//
// The main window's page scans in the background: the scan runs on a worker
// thread with its own pooled connection and the window stays responsive; the
// results, the MaxResults notice and OnEndSearch come on the main thread when
// it ends. While it runs, the settings, the parameters and the cache belong to
// the scan and are not changed.
namespace velmora::contacts {

class SearchTextCache;
}  // namespace velmora::contacts

namespace velmora::db {
class Statement;
class Transaction;
}  // namespace velmora::db
namespace velmora::ui {
class WaitCursor;
}

namespace velmora::contacts {

class vmFTSController : public database::TIBData {
  Q_OBJECT

 public:
  explicit vmFTSController(QObject* owner = nullptr);
  ~vmFTSController() override;

  const QStringList& Keywords() const { return keywords_; }
  void setKeywords(const QStringList& keywords) { keywords_ = keywords; }

  QString SelectSQL;
  QString WhereSQL;
  QString StartTag = QStringLiteral("[");
  QString EndTag = QStringLiteral("]");
  int MaxResults = 50;
  // The column holding the row's version (RDB$RECORD_VERSION); empty for
  // none, and then every content is read.
  QString VersionField;

  // With both (and a cache and VersionField) a search does not walk the
  // query's rows: KeySQL gives key and version of every row of the content's
  // table in the order the query meets them, FingerprintSQL their count and
  // the sum of their versions. While the fingerprint is unchanged the cache
  // picks the rows with hits (and those it does not know), and only those
  // are read through the query, a hundred keys at a time.
  QString KeySQL;
  QString FingerprintSQL;

  // Values of the named parameters of SelectSQL and WhereSQL.
  void setParam(const QString& name, const db::Value& value);
  void clearParams() { params_.clear(); }

  // The cache of searchable texts (not owned); null reads every content.
  void setTextCache(SearchTextCache* cache) { cache_ = cache; }

  const vmFTSRecordList& RecordResults() const { return results_; }

  // Scans with the named columns of the query; the Info columns may be
  // empty. Raises "Not SelectSQL statement set!" and "Error to open
  // dataset!"; OnEndSearch fires after every scan that started, also one
  // that failed.
  void Search(const QString& ContentField, const QString& ID1Field, const QString& ID2Field,
              const QString& InfoField = QString(), const QString& Info1Field = QString(),
              const QString& Info2Field = QString());
  // The same scan on a worker thread with its own connection to the
  // session's tenant; returns at once. The missing SelectSQL raises here;
  // the other failures end the scan with BackgroundError set. Nothing while
  // a scan runs.
  void SearchInBackground(const QString& ContentField, const QString& ID1Field, const QString& ID2Field,
                          const QString& InfoField = QString(), const QString& Info1Field = QString(),
                          const QString& Info2Field = QString());
  // The failure of the last background scan; empty when it ended normally.
  const QString& BackgroundError() const { return backgroundError_; }

  // Ends a running scan after the current row; the results so far stay.
  void Stop() { stopRequested_ = true; }
  // Ends a running background scan and waits for its worker; its results
  // are dropped and OnEndSearch does not fire. For the owner of the cache
  // and the settings before they go.
  void Abandon();
  bool searching() const { return searching_; }
  // Whether the last scan ended at MaxResults.
  bool reachedMaxResults() const { return reachedMax_; }

 Q_SIGNALS:
  void OnLogEvent(const QString& text);
  void OnEndSearch();

 private:
  struct Columns;
  struct Outcome;
  class RowSink;
  class ScanThread;
  static Columns columnsOf(const QString& ContentField, const QString& ID1Field, const QString& ID2Field,
                           const QString& InfoField, const QString& Info1Field, const QString& Info2Field);
  void begin();
  // Takes the scan's results and announces its end (on the main thread).
  void end(Outcome&& outcome);
  void backgroundEnded();
  // The scan on a transaction; runs on the thread of the search.
  void runScan(db::Transaction& transaction, const Columns& names, const QStringList& keywords, Outcome& outcome);
  // Walks the query's rows; with withHits (the rows the cache found hits in)
  // a known row outside it is passed without a look at its text.
  void scan(const Columns& columns, RowSink& sink, const QSet<qint64>* withHits = nullptr);
  // The table's order in step with the table (read again when its
  // fingerprint changed).
  void syncCache(db::Transaction& transaction);
  // The rows the cache finds hits in or does not know, in the table's order.
  std::vector<qint64> candidateKeys(const QSet<qint64>& withHits);
  // The candidates read through the batch query until the scan ends.
  void scanCandidates(db::Statement& batch, const std::vector<qint64>& candidates, const Columns& names, RowSink& sink);
  // False when the scan ended in the batch.
  bool takeBatch(db::Statement& batch, const std::vector<qint64>& keys, const Columns& names, RowSink& sink);
  std::unique_ptr<db::Statement> prepare(db::Transaction& transaction, const QString& sql) const;

  QStringList keywords_;
  QList<QPair<QString, db::Value>> params_;
  SearchTextCache* cache_ = nullptr;
  vmFTSRecordList results_;
  bool searching_ = false;
  std::atomic<bool> stopRequested_{false};
  bool reachedMax_ = false;
  QString backgroundError_;
  std::unique_ptr<ScanThread> thread_;
  std::unique_ptr<ui::WaitCursor> busy_;
};

}  // namespace velmora::contacts
