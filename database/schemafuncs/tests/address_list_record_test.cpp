#include "database/schemafuncs/address_list_conversion.h"

#include <gtest/gtest.h>

namespace velmora::database {
namespace {

// Every byte of the old record carries a mark, so that a stretch copied to
// the wrong place or with the wrong length shows.
TEST(AddressListRecord, StretchesMoveToTheirNewPlacesAndTheRestIsZero) {
  QByteArray old(kOldAddressListRecordSize, '\0');
  for (int i = 0; i < old.size(); ++i) old[i] = static_cast<char>(i % 251 + 1);
  const std::optional<QByteArray> converted = convertAddressListRecord(old);
  ASSERT_TRUE(converted);
  ASSERT_EQ(converted->size(), kAddressListRecordSize);

  struct Stretch {
    int oldOffset, newOffset, length;
  } checks[] = {{0, 0, 256},       {2816, 2816, 256},  {3072, 5120, 1999},  {5071, 7119, 1999}, {7070, 9118, 1999},
                {9069, 11117, 8},  {9080, 11136, 8},   {9088, 11176, 12},   {9100, 11208, 256}, {9360, 11464, 1},
                {9364, 11468, 72}, {9436, 11540, 256}, {13788, 15892, 256}, {14044, 16148, 32}};
  for (const Stretch& s : checks)
    EXPECT_EQ(converted->mid(s.newOffset, s.length), old.mid(s.oldOffset, s.length)) << s.newOffset;

  // 12 + 18 strings and the other stretches; everything else stays 0.
  const int filled = 30 * 256 + 3 * 1999 + 8 + 8 + 12 + 256 + 1 + 72 + 32;
  EXPECT_EQ(converted->size() - converted->count('\0'), filled);
  EXPECT_EQ(converted->mid(3072, 5120 - 3072), QByteArray(5120 - 3072, '\0')) << "gap after the strings";
}

TEST(AddressListRecord, OnlyTheOldSizeIsConverted) {
  for (int size : {0, kOldAddressListRecordSize - 1, kOldAddressListRecordSize + 1, kAddressListRecordSize})
    EXPECT_FALSE(convertAddressListRecord(QByteArray(size, 'x'))) << size;
}

}  // namespace
}  // namespace velmora::database
