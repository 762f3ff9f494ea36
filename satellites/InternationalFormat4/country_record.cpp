#include "satellites/InternationalFormat4/country_record.h"

#include "core/strings/strman.h"
#include "platform/text/cp1252.h"
#include "platform/ui/translate.h"

#include <array>
#include <stdexcept>

namespace velmora::intaddrfmt {

namespace {

struct Slot {
  int offset;
  int maxText;
  QString TCountryRecord::*text;
  const char* caption;  // the box's caption on the edit page
};

constexpr int kSalutationSlot = kSalutationMax + 1;

const std::array<Slot, 7> kSlots = {{
    {0 * kSalutationSlot, kSalutationMax, &TCountryRecord::salutationUnnamed, "Sehr geehrte Damen und Herren"},
    {1 * kSalutationSlot, kSalutationMax, &TCountryRecord::salutationWoman, "Sehr geehrte Frau"},
    {2 * kSalutationSlot, kSalutationMax, &TCountryRecord::salutationMan, "Sehr geehrter Herr"},
    {3 * kSalutationSlot, kSalutationMax, &TCountryRecord::wordMan, "Herr"},
    {4 * kSalutationSlot, kSalutationMax, &TCountryRecord::wordWoman, "Frau"},
    {5 * kSalutationSlot, kLayoutMax, &TCountryRecord::layout, "Adressierungsformat"},
    {5 * kSalutationSlot + kLayoutMax + 1, kLayoutMax, &TCountryRecord::codedLayout, "Adressierungsformat"},
}};
static_assert(5 * kSalutationSlot + 2 * (kLayoutMax + 1) == kCountryRecordSize);

struct FieldCode {
  const char* name;
  const char* code;
};

// The coding order: "Ort_Stadt" is coded before "Postleitzahl", although the
// dialog lists them the other way round.
constexpr std::array<FieldCode, 8> kCodingTable = {{
    {"Adresszeile", "[1]"},
    {"Strasse", "[2]"},
    {"Ort_Stadt", "[3]"},
    {"Postleitzahl", "[4]"},
    {"Region_Stadtteil_Kreis_Staat", "[5]"},
    {"Land", "[6]"},
    {"Länderkennzeichen", "[7]"},
    {"Ansprechpartner", "[8]"},
}};

int byteLength(const QString& text) { return int(text::toCp1252(text).size()); }

}  // namespace

QStringList addressFieldNames() {
  return {QStringLiteral("Adresszeile"),
          QStringLiteral("Strasse"),
          QStringLiteral("Postleitzahl"),
          QStringLiteral("Ort_Stadt"),
          QStringLiteral("Region_Stadtteil_Kreis_Staat"),
          QStringLiteral("Land"),
          QStringLiteral("Länderkennzeichen"),
          QStringLiteral("Ansprechpartner")};
}

QString codeLayout(const QString& layout) {
  QString coded = layout;
  for (const FieldCode& field : kCodingTable) {
    core::StringManager.ReplaceText(QString::fromUtf8(field.name), QString::fromUtf8(field.code), coded, {}, false,
                                    false, false, coded);
  }
  return coded;
}

QString oversizedText(const TCountryRecord& record) {
  if (byteLength(record.layout) > kLayoutMax || byteLength(record.codedLayout) > kLayoutMax) {
    return ui::translate("Das Adressierungsformat ist zu lang: höchstens %1 Zeichen (ein Zeilenumbruch zählt zwei).")
        .arg(kLayoutMax);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    if (byteLength(record.*kSlots[i].text) > kSalutationMax) {
      return ui::translate("Die Übersetzung von \"%1\" ist zu lang: höchstens %2 Zeichen.")
          .arg(ui::translate(kSlots[i].caption))
          .arg(kSalutationMax);
    }
  }
  return {};
}

QByteArray encodeCountryRecord(const TCountryRecord& record) {
  QByteArray bytes(kCountryRecordSize, '\0');
  for (const Slot& slot : kSlots) {
    const QByteArray text = text::toCp1252(record.*slot.text);
    if (text.size() > slot.maxText) throw std::length_error("country record: text longer than its slot");
    bytes[slot.offset] = char(static_cast<unsigned char>(text.size()));
    bytes.replace(slot.offset + 1, int(text.size()), text);
  }
  return bytes;
}

std::optional<TCountryRecord> decodeCountryRecord(const QByteArray& bytes) {
  if (bytes.size() < kCountryRecordSize) return std::nullopt;
  TCountryRecord record;
  for (const Slot& slot : kSlots) {
    const int length = static_cast<unsigned char>(bytes[slot.offset]);
    if (length > slot.maxText) return std::nullopt;
    record.*slot.text = text::fromCp1252(bytes.mid(slot.offset + 1, length));
  }
  return record;
}

}  // namespace velmora::intaddrfmt
