/*
 * Stores three cp1252 texts in fixed blocks of a search record and reads them back, refusing a
 * record of the wrong size. The blocks touch: 5120 + 1999 = 7119 and 7119 + 1999 = 9118. A full
 * block therefore has no closing NUL, and both directions go by the block length instead.
 */
#include "contacts/addresslists/search_record.h"

#include "platform/text/cp1252.h"
#include "platform/ui/translate.h"

#include <cstring>

namespace velmora::contacts {

namespace {

void requireRecord(const QByteArray& record) {
  if (record.size() != kSearchRecordSize)
    throw std::invalid_argument("search record of " + std::to_string(record.size()) + " bytes, expected 16184");
}

std::string tooLongText(SearchBlock block) {
  const char* part = block == SearchBlock::Select  ? "Feldauswahl"
                     : block == SearchBlock::Where ? "Bedingungen"
                                                   : "Sortierung";
  // The part is filled in after translation, so one translated sentence serves all three blocks.
  return ui::translate(
             "Die Selektion ist zu umfangreich, um als Adressliste gespeichert zu werden (%s: mehr als "
             "1999 Zeichen). Bitte vereinfachen Sie die Selektion.")
      .replace(QStringLiteral("%s"), ui::translate(part))
      .toStdString();
}

}  // namespace

int searchBlockOffset(SearchBlock block) {
  switch (block) {
    case SearchBlock::Select: return 5120;
    case SearchBlock::Where: return 7119;
    case SearchBlock::Order: return 9118;
  }
  return 5120;
}

SearchTextTooLong::SearchTextTooLong(SearchBlock which) : std::runtime_error(tooLongText(which)), block(which) {}

QByteArray newSearchRecord() { return QByteArray(kSearchRecordSize, '\0'); }

// Measures the cp1252 bytes, the same size writeSearchBlock tests, not the length of the QString.
bool fitsSearchBlock(const QString& text) { return text::toCp1252(text).size() <= kSearchBlockChars; }

void writeSearchBlock(QByteArray& record, SearchBlock block, const QString& text) {
  requireRecord(record);
  const QByteArray bytes = text::toCp1252(text);
  // Tested before the first byte changes, so a refused text leaves the record as it was.
  if (bytes.size() > kSearchBlockChars) throw SearchTextTooLong(block);
  char* start = record.data() + searchBlockOffset(block);
  // Clears the whole block because readSearchBlock takes every non-zero byte: "XY" written over
  // "ABCDEF" would otherwise read as "XYCDEF".
  std::memset(start, 0, kSearchBlockChars);
  std::memcpy(start, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString readSearchBlock(const QByteArray& record, SearchBlock block) {
  requireRecord(record);
  QByteArray bytes;
  bytes.reserve(kSearchBlockChars);
  const char* start = record.constData() + searchBlockOffset(block);
  // NULs are skipped rather than ending the text, so bytes after a gap still count.
  for (int i = 0; i < kSearchBlockChars; ++i)
    if (start[i] != '\0') bytes.append(start[i]);
  return text::fromCp1252(bytes);
}

}  // namespace velmora::contacts
