#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The per-country address-format record: 907 bytes in STRDATA of a country
// row (STRINGS, ID 9, OBJECT 58). Seven fixed slots, each a length byte
// followed by that many cp1252 bytes; what follows the text in a slot means
// nothing. The mail merge reads the same record, so the layout never changes.
namespace velmora::intaddrfmt {

inline constexpr int kCountryRecordSize = 907;
inline constexpr int kSalutationMax = 100;  // longest text of the five salutation slots
inline constexpr int kLayoutMax = 200;      // longest text of the two layout slots

struct TCountryRecord {
  QString salutationUnnamed;  // offset 0: "Sehr geehrte Damen und Herren"
  QString salutationWoman;    // offset 101: "Sehr geehrte Frau"
  QString salutationMan;      // offset 202: "Sehr geehrter Herr"
  QString wordMan;            // offset 303: "Herr"
  QString wordWoman;          // offset 404: "Frau"
  QString layout;             // offset 505: as typed, lines joined by CR LF
  QString codedLayout;        // offset 706: field names replaced by their codes

  friend bool operator==(const TCountryRecord&, const TCountryRecord&) = default;
};

// The field names in the order the dialog offers them.
QStringList addressFieldNames();

// The layout with every field name replaced by its code ("[1]" .. "[8]"),
// name by name in the order of the coding table, everywhere it occurs and
// case-sensitively.
QString codeLayout(const QString& layout);

// The first text of the record that does not fit its slot (counted in cp1252
// bytes), as the message the user sees; empty when everything fits.
QString oversizedText(const TCountryRecord& record);

// The 907 bytes of the record. Raises std::length_error for a text longer
// than its slot (check with oversizedText first).
QByteArray encodeCountryRecord(const TCountryRecord& record);

// The record of stored bytes; nothing when they are too short or a length
// byte runs past its slot.
std::optional<TCountryRecord> decodeCountryRecord(const QByteArray& bytes);

}  // namespace velmora::intaddrfmt
