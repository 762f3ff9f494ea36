#pragma once

class QWidget;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
class Tdb_STOREDPROC;
class TvmCommonUserRights;
}  // namespace velmora::database

// Recording a complaint and changing it later: the complaint dialog over
// TDATA's COMPLIANT row, and the contact of kind "Reklamation" in the
// address's contact history whose body summarises the complaint.
namespace velmora::contacts {

struct ComplaintContext {
  database::TDATA* data = nullptr;
  database::TSYSTEMDATA* session = nullptr;
  database::Tdb_STOREDPROC* procedures = nullptr;
  database::TvmCommonUserRights* rights = nullptr;  // null: every right granted
  QWidget* owner = nullptr;                         // of the dialog
};

// The data module, session and stored procedures of the running program.
ComplaintContext programComplaintContext(database::TvmCommonUserRights* rights);

// A new complaint of the address, handled by the current user today. The
// complaint row is written first (its key from the database), as its reason
// links name it. OK writes the complaint's contact and links it to the
// complaint; a failure there keeps the dialog open and leaves no contact.
// Cancel deletes the complaint with its links. True when it was recorded.
bool NewContactComplaint(const ComplaintContext& context, int AdressId);

// The complaint of the contact in the dialog; OK rewrites that contact's
// body, reason and date. Cancel drops the dialog's changes. True on OK.
bool EditContactComplaint(const ComplaintContext& context, int KontaktId);

// "Reklamationsgründe" over the data module of the running program, modal.
void ShowComplaintReasons();

}  // namespace velmora::contacts
