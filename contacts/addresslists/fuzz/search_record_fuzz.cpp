// Fuzz target of the search record. The input, made a record of the right
// size, reads as three texts of at most 1999 characters without NULs; each
// text written back into a copy reads the same and leaves every byte outside
// its block alone. The input as text is either refused as too long (record
// unchanged) or read back as its cp1252 form without NULs. A record of
// another size is refused.
#include "contacts/addresslists/search_record.h"
#include "platform/text/cp1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace {

using namespace velmora::contacts;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr SearchBlock kBlocks[] = {SearchBlock::Select, SearchBlock::Where, SearchBlock::Order};

// Every byte outside the block is the same in both records.
bool sameOutside(const QByteArray& a, const QByteArray& b, SearchBlock block) {
  const int start = searchBlockOffset(block);
  return a.left(start) == b.left(start) && a.mid(start + kSearchBlockChars) == b.mid(start + kSearchBlockChars);
}

void checkRecord(const QByteArray& record) {
  for (const SearchBlock block : kBlocks) {
    const QString text = readSearchBlock(record, block);
    check(text.size() <= kSearchBlockChars);
    check(!text.contains(QChar(u'\0')));
    QByteArray copy = record;
    writeSearchBlock(copy, block, text);
    check(readSearchBlock(copy, block) == text);
    check(sameOutside(copy, record, block));
  }
}

void checkText(const QString& text) {
  QByteArray record = newSearchRecord();
  const QByteArray before = record;
  QString expected = velmora::text::fromCp1252(velmora::text::toCp1252(text));
  expected.remove(QChar(u'\0'));
  try {
    writeSearchBlock(record, SearchBlock::Where, text);
    check(fitsSearchBlock(text));
    check(readSearchBlock(record, SearchBlock::Where) == expected);
    check(sameOutside(record, before, SearchBlock::Where));
  } catch (const SearchTextTooLong&) {
    check(!fitsSearchBlock(text));
    check(record == before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QByteArray record = bytes.left(kSearchRecordSize);
  record.append(QByteArray(kSearchRecordSize - record.size(), '\0'));
  checkRecord(record);
  checkText(velmora::text::fromCp1252(bytes));
  if (bytes.size() != kSearchRecordSize) {
    bool refused = false;
    try {
      readSearchBlock(bytes, SearchBlock::Select);
    } catch (const std::invalid_argument&) {
      refused = true;
    }
    check(refused);
  }
  return 0;
}
