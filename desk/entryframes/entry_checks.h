#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora::core {
class TvelmOptions;
}

// The input checks of the two entry frames and of their web button, apart
// from the widgets: a field's text in, the first failing check out.
namespace velmora::desk {

enum class EntryKind { Company, PrivatePerson };

// Which of the optional checks run (the options of the same names).
struct EntryCheckOptions {
  bool CheckStreet = false;
  bool CheckPLZ = false;
  bool CheckOrt = false;
  bool CheckTelefon = false;
  bool CheckEMail = false;

  static EntryCheckOptions from(const core::TvelmOptions& options);
};

// The failing field (a column of ADRESSE) and the hint bubble for it.
struct EntryCheckFailure {
  QString field;
  QString title;
  QString text;
};

// The text of a column of the address being entered.
using FieldText = std::function<QString(const QString& field)>;

// In this order: the name (FIRMA for a company, the surname FIRMA2 for a
// private person), then with their options street, postcode, city, phone
// and the e-mail address (empty, no "@", no "." after the "@"). A field
// holding only blanks counts as empty. Nothing when every check passes.
std::optional<EntryCheckFailure> firstFailingEntryCheck(EntryKind kind, const FieldText& value,
                                                        const EntryCheckOptions& options);

// One text of the card that is written to the tenant: a column of ADRESSE,
// or TITEL and POSI of a private person's own contact-person row.
struct EntryText {
  QString field;
  QString text;
};

// The tenant keeps its texts in an 8-bit character set: a character the
// connection's code page lacks would be stored as "?". The first of the
// texts holding such characters gives the bubble, naming the field as the
// card labels it and the characters. Nothing when all can be stored.
std::optional<EntryCheckFailure> firstUnstorableText(EntryKind kind, const std::vector<EntryText>& texts);

// The web button's check of INTERNET: empty, or not beginning with "www.",
// "http://" or "https://" in any case. Nothing when the address may be opened.
std::optional<EntryCheckFailure> webAddressProblem(const QString& internet);

}  // namespace velmora::desk
