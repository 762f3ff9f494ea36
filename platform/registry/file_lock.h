#pragma once

#include <QString>

#include <chrono>

namespace velmora::registry::detail {

// An exclusive lock on a lock file (flock), held for the object's lifetime.
// Every process that writes a hive takes the same lock first, so that their
// read-modify-write cycles run one after the other. The kernel drops the lock
// when the holder dies, so a crashed program never blocks the others. The
// lock file is created with mode 0600 and never removed (removing it would let
// two processes lock two different files).
class FileLock {
 public:
  // Throws RegistryError(Io) when the file cannot be created or the lock is
  // not free within the timeout.
  explicit FileLock(const QString& lockPath, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~FileLock();

  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace velmora::registry::detail
