#pragma once

#include "platform/grid/memtable/mem_table.h"

#include <QString>

#include <atomic>
#include <memory>

namespace velmora::db {
class Transaction;
}

// The rows the quick searches show, read into in-memory tables. The search
// text is a query parameter; CONTAINING compares without regard to case and
// knows no wildcards, so "%" or "_" in it are searched as they are.
// Database errors pass through as db::DatabaseError.
//
// `firstRows` >= 0 reads at most that many rows (the first the server
// gives, in no particular order); `cancel` is checked between rows and a
// cancelled read returns the rows read so far.
namespace velmora::desk {

struct QuickSearchRead {
  QString containing;
  int firstRows = -1;
  const std::atomic_bool* cancel = nullptr;
};

// ADRESS_ID, FIRMA, FIRMA2, ORT of ADRESSE and the calculated FIRMABEZ
// (FIRMA + " " + FIRMA2): every address, or with a text those whose FIRMA
// or FIRMA2 contains it.
std::shared_ptr<grid::MemTable> loadQuickSearchCompanies(db::Transaction& transaction,
                                                         const QuickSearchRead& read = {});

// AP_ID, ADRESS_ID, VORNAME, NACHNAME, APFIRMA of AP and the calculated
// PERSONBEZ (VORNAME + " " + NACHNAME): every contact person, or with a text
// those whose VORNAME or NACHNAME contains it.
std::shared_ptr<grid::MemTable> loadQuickSearchPersons(db::Transaction& transaction, const QuickSearchRead& read = {});

// EIGENSCHAFT_ID, EIGENSCHAFT_NAME, BESCHREIBUNG of the attributes without
// group.
std::shared_ptr<grid::MemTable> loadAttributesWithoutGroup(db::Transaction& transaction);

}  // namespace velmora::desk
