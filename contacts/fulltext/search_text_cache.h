#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// The searchable text of rows already scanned, kept in memory by row key and
// row version (the database's RDB$RECORD_VERSION: the transaction that wrote
// the row; any change of the row gives a new one). A scan asks the cache
// first: a row whose version matches is decided on the cached text without
// reading or decoding its content, and only rows with hits are read again for
// their excerpts. A row written since, or never seen, is read and stored.
// So the cache keeps in step with the rows by itself; rows that are gone are
// dropped after a scan that saw every row of the table, or when the table's
// order is read again.
namespace velmora::contacts {

class SearchTextCache {
 public:
  // The upper-case searchable text of the row in that version, or null.
  const QByteArray* find(qint64 key, qint64 version);
  void store(qint64 key, qint64 version, QByteArray upperText);

  // A scan over every row of the table begins; rows the scan does not meet
  // are dropped when it completes.
  void beginFullScan();
  void completeFullScan();

  // The table's keys and versions in the order a scan meets them, read when
  // the table's fingerprint (row count and sum of the row versions) changed.
  // Every write gives its row a version newer than all versions the last
  // read saw, and a delete lowers the count, so an equal fingerprint means
  // an unchanged table. Rows not in the new order are dropped.
  using RowOrder = std::vector<std::pair<qint64, qint64>>;  // key, version
  bool inStep(const QString& fingerprint) const { return !fingerprint_.isEmpty() && fingerprint == fingerprint_; }
  void setOrder(RowOrder order, const QString& fingerprint);
  const RowOrder& order() const { return order_; }

  qsizetype rowCount() const { return entries_.size(); }
  qint64 textBytes() const { return bytes_; }
  void clear();

 private:
  struct Entry {
    qint64 version = 0;
    QByteArray upperText;
    quint32 seenInScan = 0;
  };
  QHash<qint64, Entry> entries_;
  RowOrder order_;
  QString fingerprint_;
  qint64 bytes_ = 0;
  quint32 scan_ = 0;
  bool fullScan_ = false;
};

}  // namespace velmora::contacts
