#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// "Verschieben...": the current contact person of the card's list
// (TDATA.SQL_AP) moves to another address chosen in the quick search.
//
// Never moved: the person that stands for a private address itself
// (APFIRMA "REF", or any person of a private address), a move onto a
// contact-person hit ("Ein Ansprechpartner kann nur einer Adresse
// hinterlegt werden.") and a move onto its own address. A priority "1" or
// "2" the target address already has becomes "N", so that the target keeps
// at most one of each. A post that fails is cancelled and reported; the
// phone index follows a move while UseCTI is on.
namespace velmora::desk {

struct TQuickSearchResult;

enum class ContactPersonMove { Moved, Cancelled, NoContactPerson, OwnPerson, PersonHit, SameAddress, Conflict, Failed };

struct ContactPersonMoveResult {
  ContactPersonMove result = ContactPersonMove::Cancelled;
  QString error;  // Failed: the database's message
};

using AddressPicker = std::function<std::unique_ptr<TQuickSearchResult>()>;

// The move without any box: the caller tells the user.
ContactPersonMoveResult moveContactPerson(database::TDATA& data, database::TSYSTEMDATA& session,
                                          const AddressPicker& pick);

// The command: the quick search (empty text), the move, and the message of
// a move that did not happen; true when it moved.
bool MoveContactPersonToAddress(database::TDATA& data, database::TSYSTEMDATA& session, QWidget* parent = nullptr);
bool MoveContactPersonToAddress();

}  // namespace velmora::desk
