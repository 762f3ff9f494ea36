#pragma once

#include <QString>

#include <optional>

namespace velmora::database {
class TDATA;
}

// "Kopieren in Zwischenablage": the postal address of the current address
// as text for a letter or a form, lines ended by CR LF.
namespace velmora::desk {

// The fields of ADRESSE the text is made of; TYP 0 is a company.
struct PostalAddress {
  int typ = 0;
  QString firma, firma2, strasse, plz, ort, telefax;
};

// The contact person the address is written to.
struct PostalAddressee {
  int geschlecht = 0;  // 0 Herr, otherwise Frau
  QString titel, vorname, nachname;
};

// A company: FIRMA, FIRMA2 on its own line when there is one, the care-of
// line of the addressee, street, an empty line, PLZ ORT and an empty line.
// A private person: the addressee's name (the address's names without
// one), street, an empty line, PLZ ORT, an empty line and "per Fax: " with
// the fax number when there is one.
QString postalAddressText(const PostalAddress& address, const std::optional<PostalAddressee>& addressee);

// The first contact person of priority "1", else of priority "2".
std::optional<PostalAddressee> postalAddressee(database::TDATA& data, int adressId);

// The current address of ADRESSE as text (empty without one).
QString currentPostalAddressText(database::TDATA& data);

// Puts the current address's text onto the clipboard.
void KopiereninZwischenablage1Click(database::TDATA& data);

}  // namespace velmora::desk
