#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The searchable text of rows already scanned, kept in memory by row key and
// row version (the database's RDB$RECORD_VERSION: the transaction that wrote
// the row; any change of the row gives a new one). A scan asks the cache
// first: a row whose version matches is decided on the cached text without
// reading or decoding its content, and its excerpts are made from the cached
// text too. A row written since, or never seen, is read and stored. So the
// cache keeps in step with the rows by itself; rows that are gone are dropped
// after a scan that saw every row of the table, or when the table's order is
// read again.
//
// The texts lie upper case one after another in one buffer, so that a
// keyword is looked for in all of them with one run of memmem instead of one
// call per row. The text as written is kept as one bit per byte (set where
// the byte was not upper case): the cp1252 case map pairs every letter with
// exactly one partner, so the bit and the upper-case byte give the byte back.
namespace velmora::contacts {

class SearchTextCache {
 public:
  // The upper-case searchable text of the row in that version, or none. The
  // view lasts until the next store.
  std::optional<QByteArrayView> find(qint64 key, qint64 version);
  // The text as it was stored (the case restored); empty for an unknown row.
  QByteArray plainText(qint64 key) const;
  void store(qint64 key, qint64 version, QByteArrayView plainText);

  // The keys of the rows whose text holds at least one of the upper-case
  // keywords.
  QSet<qint64> rowsWithAnyOf(const QList<QByteArray>& upperKeywords) const;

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

  // Gives back the buffer's spare room beyond a small reserve for rows
  // written later (after a fill, so that the growth of the buffer does not
  // stay allocated).
  void settle();

  qsizetype rowCount() const { return entries_.size(); }
  // Bytes of the texts held (upper-case buffer, without the case bits).
  qint64 textBytes() const { return liveBytes_; }
  // Bytes the cache takes in all: buffer, case bits, row tables.
  qint64 memoryBytes() const;
  void clear();

 private:
  struct Entry {
    qint64 version = 0;
    qint64 offset = 0;
    qint64 length = 0;
    quint32 seenInScan = 0;
  };
  // A text's place in the buffer, in the order of the buffer.
  struct Slot {
    qint64 offset = 0;
    qint64 length = 0;
    qint64 key = 0;
  };
  void drop(QHash<qint64, Entry>::iterator it);
  // Writes the live texts into a fresh buffer once most of it is dead.
  void compactIfWasteful();
  bool isLive(const Slot& slot) const;
  // The keys of the live texts among slots [first, last) that hold a keyword.
  void matchSlots(size_t first, size_t last, const QList<QByteArray>& upperKeywords, std::vector<qint64>& rows) const;

  QHash<qint64, Entry> entries_;
  std::vector<Slot> slots_;
  QByteArray upper_;
  std::vector<quint8> caseBits_;
  RowOrder order_;
  QString fingerprint_;
  qint64 liveBytes_ = 0;
  quint32 scan_ = 0;
  bool fullScan_ = false;
};

}  // namespace velmora::contacts
