#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// Files read and parsed once while they stay as they are: an entry is
// keyed by the file's path and holds its modification time and size; a
// file that changed is read again, a file that went reads as missing.
namespace velmora::scripting {

template <typename T>
class FileCache {
 public:
  using Parser = std::function<T(const QByteArray& bytes)>;

  explicit FileCache(Parser parse) : parse_(std::move(parse)) {}

  // The parsed file; nothing when it does not exist or cannot be read.
  std::optional<T> get(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
      entries_.remove(path);
      return std::nullopt;
    }
    const QDateTime modified = info.lastModified();
    const auto it = entries_.constFind(path);
    if (it != entries_.cend() && it->modified == modified && it->size == info.size()) return it->value;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    ++reads_;
    entries_.insert(path, Entry{modified, info.size(), parse_(bytes)});
    return entries_.value(path).value;
  }

  void clear() { entries_.clear(); }
  int reads() const { return reads_; }

 private:
  struct Entry {
    QDateTime modified;
    qint64 size = 0;
    T value;
  };

  Parser parse_;
  QHash<QString, Entry> entries_;
  int reads_ = 0;
};

}  // namespace velmora::scripting
