#pragma once

#include "desk/quicksearch/quick_search.h"

#include <QString>

// The relationships of an address. A relationship is a pair of rows of
// RELATIONSHIP sharing one CHAIN (the RELATIONSHIP_ID of the pair's first
// row):
//   forward row  ID1 = the address the user worked on, ID2 = the partner
//                address, ID3 = a contact person of the partner or -1,
//                RELSHIP = the type ("ID1 is RELSHIP of ID2"), PERSONNAME =
//                that person's name when ID3 names one;
//   reverse row  ID1 = the partner, ID2 = the address, ID3 = -1, RELSHIP =
//                the reverse type (may be empty).
// The loads reopen TDATA.SQL_RELATIONSHIP; the writes run on the given
// transaction, each as one unit of work: a pair is written whole or not at
// all, and a failure leaves what was stored before.
namespace velmora::database {
class TDATA;
}
namespace velmora::db {
class Transaction;
}

namespace velmora::desk {

// A relationship as the dialog gives it.
struct RelationshipInput {
  int AdressId = -1;           // the address the relationship is written from
  TQuickSearchResult Partner;  // the partner address, its contact person or -1, the display name
  QString Relship;             // the forward type (required)
  QString RelshipReturn;       // the reverse type (empty allowed)
};

// One stored row.
struct RelationshipRow {
  int RelationshipId = -1;
  int Id1 = -1;
  int Id2 = -1;
  int Id3 = -1;
  int Chain = -1;
  QString Relship;
  QString PersonName;
};

// The card's list: the rows of the address with the partner's FIRMA and
// FIRMA2 (and PERSONNAME, ID3 for a contact person).
void LoadAddressRelationships(database::TDATA& data, int AdressId);
// All columns of the rows the address owns.
void LoadRelationshipRows(database::TDATA& data, int AdressId);
// The one row with its partner's names; when it names a contact person,
// also that person's AP_ID, VORNAME and NACHNAME. False when there is no
// such row (or its partner address is gone).
bool LoadRelationship(database::TDATA& data, int RelationshipId);

// RELSHIP of the other row of the chain; empty when there is none.
QString GetReverseRelship(db::Transaction& transaction, int Chain, int RelationshipId);
// Both rows of the pair.
void DeleteRelationshipChain(db::Transaction& transaction, int Chain);
// The row by its key; a row with RelationshipId -1 when there is none.
RelationshipRow ReadRelationshipRow(db::Transaction& transaction, int RelationshipId);

// Writes a new pair; returns its chain. Requires an address, a partner
// address and a forward type (std::invalid_argument otherwise).
int InsertRelationshipPair(db::Transaction& transaction, const RelationshipInput& input);

// Replaces the pair of the row EditedRelationshipId, edited from the
// address that owns that row, by a new pair with new keys and a new chain;
// returns the new chain. The old pair's delete and the new pair's inserts
// are one unit of work. See the .cpp for how a contact person named by the
// other row of the pair is kept.
int ReplaceRelationshipPair(db::Transaction& transaction, int EditedRelationshipId, const RelationshipInput& input);

}  // namespace velmora::desk
