#pragma once

#include <QByteArray>
#include <QHash>

// The searchable text of rows already scanned, kept in memory by row key and
// row version (the database's RDB$RECORD_VERSION: the transaction that wrote
// the row; any change of the row gives a new one). A scan asks the cache
// first: a row whose version matches is decided on the cached text without
// reading or decoding its content, and only rows with hits are read again for
// their excerpts. A row written since, or never seen, is read and stored.
// So the cache keeps in step with the rows by itself; rows that are gone are
// dropped after a scan that saw every row of the table.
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
  qint64 bytes_ = 0;
  quint32 scan_ = 0;
  bool fullScan_ = false;
};

}  // namespace velmora::contacts
