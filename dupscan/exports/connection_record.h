#pragma once

#include "dupscan/check/dupscan_check.h"

#include <cstdint>
#include <memory>

namespace velmora::dupscan {
class TDataCursor;
class TDataPipleline;
}  // namespace velmora::dupscan

// The connection record behind the library's exports: the open connection
// to the tenant, the cursor the candidate queries run on, and the decision
// for all further duplicates that a CheckDublette dialog stored. Opaque to
// the callers of the library.
struct TDubConnectionInfo {
  std::unique_ptr<velmora::dupscan::TDataCursor> cursor;
  std::unique_ptr<velmora::dupscan::TDataPipleline> connection;
  bool applyToAll = false;
  bool acceptAll = false;
  std::int32_t allThreshold = 0;

  TDubConnectionInfo();
  // The cursor goes before the connection it runs on.
  ~TDubConnectionInfo();
  TDubConnectionInfo(const TDubConnectionInfo&) = delete;
  TDubConnectionInfo& operator=(const TDubConnectionInfo&) = delete;
};

// What the exports do, with the decider as a parameter so that a batch
// caller or a test can stand in for the modal dialog. None of them raises:
// every failure gives the result the exports define.
namespace velmora::dupscan {

// One check through a record. The texts are zero-terminated cp1252 strings
// owned by the caller (null reads as empty) and are copied.
struct RecordCheck {
  const char* firma = nullptr;
  const char* firma2 = nullptr;
  const char* strasse = nullptr;
  const char* plz = nullptr;
  const char* ort = nullptr;
  int threshold = kDefaultThreshold;
  bool showAll = false;
  // CheckDublette: a decision for all taken in this check is kept in the
  // record for the following checks. A failed check never changes it.
  bool storeDecision = false;
};

// A connected record, or null when the database does not open or anything
// on the way fails (everything allocated is freed again). Its attachment
// comes from the pool of private connections when one to the database is
// idle there; the record starts without a stored decision for all.
TDubConnectionInfo* OpenConnectionRecord(const char* databaseName) noexcept;

// The check result byte: 0 for a null record, a record that is no longer
// connected and every failure (also one raised by the decider).
unsigned char CheckThroughRecord(TDubConnectionInfo* info, const RecordCheck& check,
                                 const DuplicateDecider& decider) noexcept;

// Closes the cursor and the connection (its attachment goes back to the
// pool) and frees the record; null is ignored, failures are swallowed.
void CloseConnectionRecord(TDubConnectionInfo* info) noexcept;

}  // namespace velmora::dupscan
