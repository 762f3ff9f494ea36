#pragma once

#include <cstdint>
#include <vector>

// The test seam of the database layer. Every call into the Firebird client
// goes through one internal function that consults this injector, so a test
// can make the N-th call from now fail with chosen ISC error codes (a lost
// connection, an update conflict, a lock conflict), and can count the client
// handles that are open, to check that an operation leaves none behind.
// Disarmed (the default) the injector costs one relaxed atomic load per call.
// Process-wide; counts include every thread.
namespace velmora::db {

struct HandleCounts {
  int attachments = 0;
  int transactions = 0;
  int statements = 0;
  int resultSets = 0;
  int blobs = 0;
  int events = 0;

  int total() const { return attachments + transactions + statements + resultSets + blobs + events; }
  friend bool operator==(const HandleCounts&, const HandleCounts&) = default;
};

class FaultInjector {
 public:
  // The n-th client call from now (1 = the next) fails with the status vector
  // made of `codes` (the first is the gdscode), e.g. {isc::networkError} or
  // {isc::deadlock, isc::updateConflict}. One failure, then disarmed.
  static void failCall(int n, std::vector<std::intptr_t> codes);
  static void disarm();
  // True while the armed failure has not happened yet.
  static bool pending();

  static HandleCounts openHandles();
};

}  // namespace velmora::db
