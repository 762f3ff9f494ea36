#pragma once

// The side pages of the main window beside the appointment page, in their
// order: "Ansprechpartner", "Beziehungen", "Volltextsuche", "Datenfelder",
// "Telefonaktion"; and what a change of page does (favinfoChange).
namespace velmora::database {
class TDATA;
class TSQLDatenfelder;
class TSYSTEMDATA;
}  // namespace velmora::database

namespace velmora::desk {

class CampaignPage;
class ContactPersonPage;
class DataFieldPage;
class TAddressCard;
class Tfrm_kdr1;

struct SidePages {
  ContactPersonPage* contactPersons = nullptr;
  DataFieldPage* dataFields = nullptr;
  CampaignPage* campaign = nullptr;
};

// Builds the pages' controls into the window (owned by it), puts the pages
// in their order and runs favinfoChange at every change of page. The card
// must be attached to the window.
SidePages attachSidePages(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data, database::TSYSTEMDATA& session,
                          database::TSQLDatenfelder& dataFields);

// The pages of favinfo in their order; a page the window does not have
// (yet) is skipped, pages not listed keep their place behind.
void orderSidePages(Tfrm_kdr1& window);

}  // namespace velmora::desk
