// The 907-byte country record and the coding of layouts: the bytes other
// parts of the program read, without a database.
#include "satellites/InternationalFormat4/country_record.h"

#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace velmora::intaddrfmt {
namespace {

TCountryRecord sampleRecord() {
  TCountryRecord record;
  record.salutationUnnamed = QStringLiteral("Dear Sir or Madam");
  record.salutationWoman = QStringLiteral("Dear Mrs");
  record.salutationMan = QStringLiteral("Dear Mr");
  record.wordMan = QStringLiteral("Mr");
  record.wordWoman = QStringLiteral("Mrs");
  record.layout = QStringLiteral("Adresszeile\r\nStrasse\r\nOrt_Stadt Postleitzahl");
  record.codedLayout = codeLayout(record.layout);
  return record;
}

// The length byte at the slot's offset, then the text's cp1252 bytes.
QByteArray slotText(const QByteArray& bytes, int offset) {
  return bytes.mid(offset + 1, static_cast<unsigned char>(bytes[offset]));
}

TEST(CountryRecord, EachTextSitsAtItsOffsetWithItsLengthByte) {
  const TCountryRecord record = sampleRecord();
  const QByteArray bytes = encodeCountryRecord(record);
  ASSERT_EQ(bytes.size(), 907);
  const struct {
    int offset;
    QString text;
  } slots[] = {{0, record.salutationUnnamed},
               {101, record.salutationWoman},
               {202, record.salutationMan},
               {303, record.wordMan},
               {404, record.wordWoman},
               {505, record.layout},
               {706, QStringLiteral("[1]\r\n[2]\r\n[3] [4]")}};
  for (const auto& slot : slots) EXPECT_EQ(slotText(bytes, slot.offset), text::toCp1252(slot.text)) << slot.offset;
  EXPECT_EQ(decodeCountryRecord(bytes), record);
}

TEST(CountryRecord, TextsAreCp1252OneBytePerCharacter) {
  TCountryRecord record;
  record.salutationMan = QStringLiteral("Sehr geehrter Herr Müller €");
  const QByteArray bytes = encodeCountryRecord(record);
  EXPECT_EQ(slotText(bytes, 202), QByteArray("Sehr geehrter Herr M\xFCller \x80"));
  EXPECT_EQ(decodeCountryRecord(bytes)->salutationMan, record.salutationMan);
}

TEST(CountryRecord, DamagedBytesGiveNoRecord) {
  QByteArray tooLongLength = encodeCountryRecord(sampleRecord());
  tooLongLength[101] = char(101);  // runs into the next slot
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", QByteArray()}, {"one byte short", QByteArray(906, '\0')}, {"length past its slot", tooLongLength}};
  for (const auto& c : cases) EXPECT_FALSE(decodeCountryRecord(c.bytes).has_value()) << c.name;
  EXPECT_TRUE(decodeCountryRecord(QByteArray(907, '\0')).has_value()) << "all texts empty";
}

TEST(CountryRecord, EncodingRefusesTextsLongerThanTheirSlot) {
  TCountryRecord record;
  record.layout = QString(201, u'x');
  EXPECT_THROW(encodeCountryRecord(record), std::length_error);
}

TEST(LayoutCoding, FieldNamesBecomeTheirCodes) {
  const struct {
    const char* layout;
    const char* coded;
  } cases[] = {
      {"Adresszeile Strasse Land", "[1] [2] [6]"},
      // The dialog lists "Postleitzahl" before "Ort_Stadt"; the codes follow the coding table.
      {"Postleitzahl Ort_Stadt", "[4] [3]"},
      {"Region_Stadtteil_Kreis_Staat\r\nLänderkennzeichen-Ansprechpartner", "[5]\r\n[7]-[8]"},
      {"Strasse Strasse", "[2] [2]"},
      {"HinterLandweg", "Hinter[6]weg"},  // also inside longer words
      {"strasse LAND", "strasse LAND"},   // case-sensitive
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(codeLayout(QString::fromUtf8(c.layout)), QString::fromUtf8(c.coded)) << c.layout;
}

TEST(CountryRecordLimits, TextsLongerThanTheirSlotAreNamedNotCut) {
  const auto withLayout = [](const QString& layout) {
    TCountryRecord record;
    record.layout = layout;
    record.codedLayout = codeLayout(layout);
    return record;
  };
  TCountryRecord longSalutation;
  longSalutation.wordWoman = QString(101, u'a');
  TCountryRecord fullSalutation;
  fullSalutation.wordWoman = QString(100, u'ä');

  const struct {
    const char* name;
    TCountryRecord record;
    bool fits;
  } cases[] = {
      {"layout of 200", withLayout(QString(200, u'x')), true},
      {"layout of 250", withLayout(QString(250, u'x')), false},
      {"line break counts two", withLayout(QString(199, u'x').insert(10, QStringLiteral("\r\n"))), false},
      {"umlauts count one", withLayout(QString(200, u'ü')), true},
      {"salutation of 100", fullSalutation, true},
      {"salutation of 101", longSalutation, false},
  };
  for (const auto& c : cases) EXPECT_EQ(oversizedText(c.record).isEmpty(), c.fits) << c.name;
  EXPECT_TRUE(oversizedText(longSalutation).contains(QStringLiteral("\"Frau\"")))
      << oversizedText(longSalutation).toStdString();
}

}  // namespace
}  // namespace velmora::intaddrfmt
