// The search record's text blocks: round trips at the block's limits, what
// an over-long text does, and a record converted from the older form.

#include "contacts/addresslists/search_record.h"

#include "database/schemafuncs/address_list_conversion.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <cstring>

namespace velmora::contacts {
namespace {

const SearchBlock kBlocks[] = {SearchBlock::Select, SearchBlock::Where, SearchBlock::Order};

struct RoundTrip {
  const char* name;
  QString text;
};

class SearchRecordRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Each text goes into one block while the other two hold their own, so a
// block that spills into its neighbour or reads past its end shows.
TEST_P(SearchRecordRoundTrip, EveryBlockReadsBackWhatWasWrittenAndNothingElse) {
  const QString text = GetParam().text;
  for (const SearchBlock block : kBlocks) {
    QByteArray record = newSearchRecord();
    for (const SearchBlock other : kBlocks) writeSearchBlock(record, other, QString(kSearchBlockChars, u'x'));
    writeSearchBlock(record, block, text);
    ASSERT_EQ(record.size(), kSearchRecordSize);
    EXPECT_EQ(readSearchBlock(record, block), text) << int(block);
    for (const SearchBlock other : kBlocks) {
      if (other != block) {
        EXPECT_EQ(readSearchBlock(record, other), QString(kSearchBlockChars, u'x')) << int(other);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SearchRecordRoundTrip,
    ::testing::Values(RoundTrip{"Empty", QString()},
                      RoundTrip{"Where", QStringLiteral("WHERE ADRESSE.PLZ LIKE '4%' AND ORT = 'Köln'")},
                      RoundTrip{"CodePageCharacters", QStringLiteral("WHERE FIRMA = 'Müller & Söhne €'")},
                      RoundTrip{"FullBlockWithoutTerminator", QString(kSearchBlockChars, u'S')},
                      RoundTrip{"OneShortOfFull", QString(kSearchBlockChars - 1, u'S')}),
    velmora::testing::caseName);

TEST(SearchRecord, ANewRecordIsAllZeroAndWritingTouchesOnlyItsBlock) {
  QByteArray record = newSearchRecord();
  ASSERT_EQ(record.size(), kSearchRecordSize);
  EXPECT_EQ(record.count('\0'), kSearchRecordSize);
  record[0] = 'k';  // a byte of the earlier search mask, kept as read
  record[kSearchRecordSize - 5] = 'k';
  writeSearchBlock(record, SearchBlock::Where, QStringLiteral("WHERE 1=1"));
  writeSearchBlock(record, SearchBlock::Where, QStringLiteral("W"));
  EXPECT_EQ(record[0], 'k');
  EXPECT_EQ(record[kSearchRecordSize - 5], 'k');
  EXPECT_EQ(readSearchBlock(record, SearchBlock::Where), QStringLiteral("W")) << "the block is zero-filled first";
  EXPECT_EQ(record.mid(searchBlockOffset(SearchBlock::Where)).left(2), QByteArray("W\0", 2));
}

TEST(SearchRecord, AZeroInsideABlockIsSkippedNotTakenAsTheEnd) {
  QByteArray record = newSearchRecord();
  const int at = searchBlockOffset(SearchBlock::Order);
  std::memcpy(record.data() + at, "ORDER\0 BY\0\0 PLZ", 16);
  EXPECT_EQ(readSearchBlock(record, SearchBlock::Order), QStringLiteral("ORDER BY PLZ"));
}

TEST(SearchRecord, ATextLongerThanItsBlockIsRefusedAndTheRecordIsLeftAlone) {
  QByteArray record = newSearchRecord();
  writeSearchBlock(record, SearchBlock::Select, QStringLiteral("SELECT *"));
  const QByteArray before = record;
  // 1999 characters of which one takes no more than one byte in cp1252.
  const QString tooLong = QString(kSearchBlockChars, u'ä') + u'x';
  EXPECT_FALSE(fitsSearchBlock(tooLong));
  EXPECT_TRUE(fitsSearchBlock(QString(kSearchBlockChars, u'ä')));
  try {
    writeSearchBlock(record, SearchBlock::Select, tooLong);
    ADD_FAILURE() << "an over-long text was written";
  } catch (const SearchTextTooLong& e) {
    EXPECT_EQ(e.block, SearchBlock::Select);
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("1999 Zeichen")));
  }
  EXPECT_EQ(record, before);
}

TEST(SearchRecord, RecordsOfAnotherSizeAreRefused) {
  for (const int size : {0, database::kOldAddressListRecordSize, kSearchRecordSize + 1}) {
    QByteArray record(size, '\0');
    EXPECT_THROW(readSearchBlock(record, SearchBlock::Select), std::invalid_argument) << size;
    EXPECT_THROW(writeSearchBlock(record, SearchBlock::Select, QStringLiteral("x")), std::invalid_argument) << size;
    EXPECT_EQ(record.size(), size);
  }
}

// An old record with its three texts at the old places reads the same texts
// after the conversion, a full block included.
TEST(SearchRecord, ARecordConvertedFromTheOlderFormKeepsItsTexts) {
  QByteArray old(database::kOldAddressListRecordSize, '\0');
  const QByteArray select = QByteArray("SELECT ADRESS_ID FROM ADRESSE");
  const QByteArray where(kSearchBlockChars, 'w');
  const QByteArray order = QByteArray("ORDER BY FIRMA");
  std::memcpy(old.data() + 3072, select.constData(), std::size_t(select.size()));
  std::memcpy(old.data() + 5071, where.constData(), std::size_t(where.size()));
  std::memcpy(old.data() + 7070, order.constData(), std::size_t(order.size()));
  const std::optional<QByteArray> converted = database::convertAddressListRecord(old);
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(readSearchBlock(*converted, SearchBlock::Select), QString::fromLatin1(select));
  EXPECT_EQ(readSearchBlock(*converted, SearchBlock::Where), QString::fromLatin1(where));
  EXPECT_EQ(readSearchBlock(*converted, SearchBlock::Order), QString::fromLatin1(order));
}

}  // namespace
}  // namespace velmora::contacts
