#include "contacts/fulltext/search_text_cache.h"

#include <utility>

namespace velmora::contacts {

const QByteArray* SearchTextCache::find(qint64 key, qint64 version) {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->version != version) return nullptr;
  it->seenInScan = scan_;
  return &it->upperText;
}

void SearchTextCache::store(qint64 key, qint64 version, QByteArray upperText) {
  Entry& entry = entries_[key];
  bytes_ += upperText.size() - entry.upperText.size();
  entry.version = version;
  entry.upperText = std::move(upperText);
  entry.seenInScan = scan_;
}

void SearchTextCache::beginFullScan() {
  ++scan_;
  fullScan_ = true;
}

void SearchTextCache::completeFullScan() {
  if (!fullScan_) return;
  fullScan_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->seenInScan == scan_) {
      ++it;
      continue;
    }
    bytes_ -= it->upperText.size();
    it = entries_.erase(it);
  }
}

void SearchTextCache::setOrder(RowOrder order, const QString& fingerprint) {
  QHash<qint64, bool> present;
  present.reserve(static_cast<qsizetype>(order.size()));
  for (const auto& row : order) present.insert(row.first, true);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (present.contains(it.key())) {
      ++it;
      continue;
    }
    bytes_ -= it->upperText.size();
    it = entries_.erase(it);
  }
  order_ = std::move(order);
  fingerprint_ = fingerprint;
}

void SearchTextCache::clear() {
  entries_.clear();
  order_.clear();
  fingerprint_.clear();
  bytes_ = 0;
  fullScan_ = false;
}

}  // namespace velmora::contacts
