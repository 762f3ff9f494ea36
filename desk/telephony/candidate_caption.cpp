/*
 * Builds the display caption and person type of a lookup candidate. The candidate's kind decides
 * which link is the address and whether a contact person is named in front of it. Names come from
 * the stored procedures, and the results are written back into the candidate.
 */
#include "desk/telephony/candidate_caption.h"

#include "database/storedproc/stored_procedures.h"

namespace velmora::desk {

namespace {

struct Caption {
  QString text;
  TAdressTyp type = TAdressTyp::atxCorp;
};

Caption addressCaption(database::Tdb_STOREDPROC& procedures, int adressId) {
  QString name1, name2;
  // Starts at -1, which no case matches, so a type left unset ends in the default with an empty
  // text and atxCorp.
  int typ = -1;
  procedures.sp_GetAdressName(adressId, name1, name2, typ);
  switch (typ) {
    case 0: return {name1 + QLatin1Char(' ') + name2 + QStringLiteral(" (Firma)"), TAdressTyp::atxCorp};
    case 1: return {QStringLiteral("Herr ") + name1 + QLatin1Char(' ') + name2, TAdressTyp::atxMan};
    case 2: return {QStringLiteral("Frau ") + name1 + QLatin1Char(' ') + name2, TAdressTyp::atxWoMan};
    default: return {};
  }
}

Caption contactPersonCaption(database::Tdb_STOREDPROC& procedures, int apId, int adressId) {
  // The address is read first because both outcomes need it: its text ends the caption, and its
  // type is the fallback for an unknown salutation. "Anna", "Berg" with salutation 1 at company
  // "Muster", "GmbH" gives "Frau Anna Berg von Firma Muster GmbH (Firma)".
  const Caption address = addressCaption(procedures, adressId);
  QString name1, name2;
  int anrede = -1;
  procedures.sp_GetAPName(apId, name1, name2, anrede);
  if (anrede != 0 && anrede != 1) return {QString(), address.type};
  const QString person = (anrede == 0 ? QStringLiteral("Herr ") : QStringLiteral("Frau ")) + name1 + QLatin1Char(' ') +
                         name2 + QStringLiteral(" von Firma ") + address.text;
  return {person, anrede == 0 ? TAdressTyp::atxMan : TAdressTyp::atxWoMan};
}

}  // namespace

void fillCandidateCaption(database::Tdb_STOREDPROC& procedures, TCollectionPerson& person) {
  Caption caption;
  switch (person.ObjLinkZ) {
    case 2:
    case 4: caption = addressCaption(procedures, person.Link1Id); break;
    case 3:
    // For these kinds Link1Id is the contact person and Link2Id the address, whereas kinds 2 and 4
    // hold the address in Link1Id.
    case 5: caption = contactPersonCaption(procedures, person.Link1Id, person.Link2Id); break;
    // Returns early, so AdrTyp keeps its value.
    default: person.Caption.clear(); return;
  }
  person.Caption = caption.text;
  person.AdrTyp = caption.type;
}

}  // namespace velmora::desk
