#pragma once

#include "platform/registry/hive.h"
#include "platform/registry/reg_tree.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace velmora::registry::detail {

// What identifies one version of a file on disk. A write replaces the file by
// a new one (rename), so a change shows in the inode, the size or the time.
struct FileState {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t mtimeNs = 0;

  bool operator==(const FileState&) const = default;
};

// One hive file shared by several processes.
//
// Reading: the parsed tree is cached and reused while the file's state is
// unchanged. File times are coarse (a clock tick), so a file changed within
// the last seconds may change again without a new time; such a "racy" state
// is confirmed by comparing the bytes before the cache is trusted.
//
// Writing: under the file lock, the file is read again, the change is applied
// to a copy of the tree and the result replaces the file atomically (temporary
// file and rename), so that readers see the old or the new file, never a
// half-written one, and concurrent writers of different values lose nothing.
// Temporary files a killed writer left behind are removed by the next write.
//
// A file that cannot be parsed is renamed to "<file>.damaged-<time>", reported
// once through the diagnostic sink, and the hive starts empty. When it cannot
// be moved aside, the hive reads empty and writes fail rather than overwrite it.
class HiveFile {
 public:
  HiveFile(const QString& path, const QString& rootName);

  // The current content. Throws RegistryError(Io) when the file exists but
  // cannot be read.
  std::shared_ptr<const RegKey> snapshot();

  // Applies change to the current content; when it returns true, the result
  // is written. An exception from change leaves the file as it was.
  bool modify(const std::function<bool(RegKey&)>& change);

  QString path() const { return path_; }

 private:
  template <typename Operation>
  auto locked(Operation&& operation);

  void refresh(bool holdingFileLock);
  void handleDamage(const QByteArray& bytes, const FileState& state, const QString& reason, bool holdingFileLock);
  void keepDamaged(const QByteArray& bytes, const FileState& state, const QString& reason);
  QString moveAside();
  void ensureFolder() const;
  void writeAtomically(const QByteArray& bytes) const;
  void removeLeftoverTemporaryFiles() const;
  void adopt(std::shared_ptr<const RegKey> tree, const QByteArray& bytes, const FileState& state);

  const QString path_;
  const QString lockPath_;
  const QString rootName_;

  QMutex mutex_;
  std::shared_ptr<const RegKey> tree_;
  QByteArray bytes_;                // the bytes tree_ was read from (or written as)
  std::optional<FileState> state_;  // the state they had; none: not loaded yet
  bool racy_ = false;
  bool damagedInPlace_ = false;              // a damaged file that could not be moved aside
  std::optional<FileState> damageReported_;  // so that it is reported once
  QString pendingReport_;                    // reported after the mutex is released
};

// Tests only: the move of a damaged file to its ".damaged-" name (returns
// false when the file cannot be moved; it never replaces an existing file).
// An empty function puts back the rename. It lets a test refuse the move for
// any user: folder rights do not stop root.
void setMoveAsideForTesting(std::function<bool(const QString& from, const QString& to)> move);

// The process-wide instance for the hive's file (one per file path, so that
// every Registry object of the process shares one cache).
HiveFile& hiveFileFor(Hive hive);

}  // namespace velmora::registry::detail
