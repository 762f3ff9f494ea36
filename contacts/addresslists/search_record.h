#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The search record of a stored address list (AKTION.FIELDVALS): exactly
// 16184 bytes. Three text blocks of 1999 cp1252 characters hold the SELECT,
// WHERE and ORDER texts; every other byte is kept as read (and is zero in a
// new record). A block is zero-filled before a text is written from its
// start; reading takes every non-zero byte of the block in order, so a full
// block needs no terminator. Pure functions: no database, no window.
namespace velmora::contacts {

inline constexpr int kSearchRecordSize = 16184;
inline constexpr int kSearchBlockChars = 1999;

enum class SearchBlock { Select, Where, Order };

// The byte offset of a block in the record (5120, 7119, 9118).
int searchBlockOffset(SearchBlock block);

// A text that does not fit its block: a list is never stored with half a
// query. The message is the German text the user is shown.
class SearchTextTooLong : public std::runtime_error {
 public:
  explicit SearchTextTooLong(SearchBlock block);
  SearchBlock block;
};

// A record of kSearchRecordSize zero bytes.
QByteArray newSearchRecord();

// True when the text's cp1252 form fits a block (1999 bytes or fewer).
bool fitsSearchBlock(const QString& text);

// Zero-fills the block and writes the text's cp1252 bytes from its start.
// Raises std::invalid_argument for a record that is not kSearchRecordSize
// bytes long and SearchTextTooLong for a text that does not fit (the record
// is unchanged in both cases).
void writeSearchBlock(QByteArray& record, SearchBlock block, const QString& text);

// Every non-zero byte of the block, in order, as text. Raises
// std::invalid_argument for a record that is not kSearchRecordSize bytes long.
QString readSearchBlock(const QByteArray& record, SearchBlock block);

}  // namespace velmora::contacts
