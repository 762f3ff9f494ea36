/*
 * Keeps row texts one after another in a single buffer and looks for keywords across all of them.
 * Storing folds a text to upper case, notes the changed bytes as bits and adds an entry by key and
 * a slot by position. Replaced or removed rows lose only their entry, so the slots go on covering
 * the buffer without gaps until compaction rewrites it. Matching walks the buffer and asks the
 * entries which texts still count. Nothing here locks, so the cache must not change while another
 * thread uses it.
 */
#include "contacts/fulltext/search_text_cache.h"

#include "platform/text/charclass.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace velmora::contacts {

namespace {

// Dead bytes tolerated before the buffer is written anew.
constexpr qint64 kCompactFloor = 1 << 20;
// Threads that match the buffer, and the size from which it is split.
constexpr size_t kMatchThreads = 4;
constexpr qint64 kPartBytes = 4 << 20;

}  // namespace

// A hit also stamps the row with the current scan, which keeps completeFullScan from dropping it.
// A row held in another version counts as unknown.
std::optional<QByteArrayView> SearchTextCache::find(qint64 key, qint64 version) {
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->version != version) return std::nullopt;
  it->seenInScan = scan_;
  return QByteArrayView(upper_.constData() + it->offset, it->length);
}

QByteArray SearchTextCache::plainText(qint64 key) const {
  const auto it = entries_.constFind(key);
  if (it == entries_.constEnd()) return {};
  const text::ByteMap& lower = text::lowerCaseMap();
  QByteArray text(upper_.constData() + it->offset, it->length);
  for (qint64 i = 0; i < it->length; ++i) {
    // Buffer position 10 has its case bit in byte 10 >> 3 = 1, at bit 10 & 7 = 2.
    const qint64 at = it->offset + i;
    if ((caseBits_[static_cast<size_t>(at >> 3)] >> (at & 7)) & 1)
      text[i] = static_cast<char>(lower[static_cast<unsigned char>(text[i])]);
  }
  return text;
}

// An empty text gets an entry too, so its row is known next time. The view must not point into
// this cache's own buffer, which the resize may move.
void SearchTextCache::store(qint64 key, qint64 version, QByteArrayView plainText) {
  const auto old = entries_.find(key);
  if (old != entries_.end()) drop(old);
  const qint64 offset = upper_.size();
  const qint64 length = plainText.size();
  upper_.resize(offset + length);
  // Rounded up to whole bytes: 12 positions need (12 + 7) >> 3 = 2. New bits must start at zero,
  // because the loop below only sets them.
  caseBits_.resize(static_cast<size_t>((offset + length + 7) >> 3), 0);
  const text::ByteMap& upper = text::upperCaseMap();
  char* out = upper_.data() + offset;
  for (qint64 i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(plainText[i]);
    const unsigned char folded = upper[byte];
    out[i] = static_cast<char>(folded);
    const qint64 at = offset + i;
    if (folded != byte) caseBits_[static_cast<size_t>(at >> 3)] |= static_cast<quint8>(1u << (at & 7));
  }
  entries_.insert(key, {version, offset, length, scan_});
  slots_.push_back({offset, length, key});
  liveBytes_ += length;
  compactIfWasteful();
}

// The old slot of a key stored again usually fails on the offset. The length decides when the old
// text was empty, because the next text then starts at the same offset.
bool SearchTextCache::isLive(const Slot& slot) const {
  const auto it = entries_.constFind(slot.key);
  return it != entries_.constEnd() && it->offset == slot.offset && it->length == slot.length;
}

void SearchTextCache::matchSlots(size_t first, size_t last, const QList<QByteArray>& upperKeywords,
                                 std::vector<qint64>& rows) const {
  if (first >= last) return;
  const char* const begin = upper_.constData();
  const qint64 start = slots_[first].offset;
  const qint64 stop = slots_[last - 1].offset + slots_[last - 1].length;
  const auto slotsBegin = slots_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto slotsEnd = slots_.begin() + static_cast<std::ptrdiff_t>(last);
  for (const QByteArray& keyword : upperKeywords) {
    if (keyword.isEmpty()) continue;
    qint64 from = start;
    while (from < stop) {
      const void* found = memmem(begin + from, static_cast<size_t>(stop - from), keyword.constData(),
                                 static_cast<size_t>(keyword.size()));
      if (found == nullptr) break;
      const qint64 at = static_cast<const char*>(found) - begin;
      // The text the match starts in; a match reaching into the next text
      // does not count, the search goes on after its first byte.
      const auto slot =
          std::upper_bound(slotsBegin, slotsEnd, at, [](qint64 value, const Slot& s) { return value < s.offset; }) - 1;
      const qint64 end = slot->offset + slot->length;
      // With the texts XA and BC, keyword AB is found at 1, but 1 + 2 passes the first text's end
      // at 2.
      if (at + keyword.size() > end) {
        from = at + 1;
        continue;
      }
      // Dead texts still lie in the buffer and can match. A key found by several keywords is
      // listed repeatedly; the caller's set merges them.
      if (isLive(*slot)) rows.push_back(slot->key);
      from = end;  // the first match in a text is enough
    }
  }
}

QSet<qint64> SearchTextCache::rowsWithAnyOf(const QList<QByteArray>& upperKeywords) const {
  // The buffer is matched in parts on several threads, each part ending at
  // the end of a text (a match never spans two texts).
  const size_t parts = upper_.size() < kPartBytes ? 1 : kMatchThreads;
  std::vector<std::vector<qint64>> found(parts);
  std::vector<std::thread> workers;
  // Rounded up so that no slot is left over: 5 slots in 4 parts give 2 each, so the parts take
  // 0-2, 2-4 and 4-5, and the last one starts at 6 and returns at once.
  const size_t perPart = (slots_.size() + parts - 1) / parts;
  for (size_t part = 1; part < parts; ++part)
    workers.emplace_back([this, part, perPart, &upperKeywords, &found] {
      matchSlots(part * perPart, std::min(slots_.size(), (part + 1) * perPart), upperKeywords, found[part]);
    });
  matchSlots(0, std::min(slots_.size(), perPart), upperKeywords, found[0]);
  for (std::thread& worker : workers) worker.join();
  QSet<qint64> rows;
  for (const std::vector<qint64>& keys : found)
    for (const qint64 key : keys) rows.insert(key);
  return rows;
}

void SearchTextCache::drop(QHash<qint64, Entry>::iterator it) {
  liveBytes_ -= it->length;
  entries_.erase(it);
}

void SearchTextCache::compactIfWasteful() {
  const qint64 dead = upper_.size() - liveBytes_;
  // With 3 MiB live, 2 MiB of dead text is tolerated; at 3 MiB dead the buffer is rewritten.
  if (dead < kCompactFloor || dead < liveBytes_) return;
  QByteArray upper;
  upper.reserve(liveBytes_);
  std::vector<quint8> bits(static_cast<size_t>((liveBytes_ + 7) >> 3), 0);
  std::vector<Slot> slots;
  slots.reserve(static_cast<size_t>(entries_.size()));
  for (const Slot& slot : slots_) {
    if (!isLive(slot)) continue;
    const qint64 offset = upper.size();
    upper.append(upper_.constData() + slot.offset, slot.length);
    for (qint64 i = 0; i < slot.length; ++i) {
      const qint64 from = slot.offset + i;
      const qint64 to = offset + i;
      if ((caseBits_[static_cast<size_t>(from >> 3)] >> (from & 7)) & 1)
        bits[static_cast<size_t>(to >> 3)] |= static_cast<quint8>(1u << (to & 7));
    }
    slots.push_back({offset, slot.length, slot.key});
  }
  for (const Slot& slot : slots) entries_[slot.key].offset = slot.offset;
  upper_ = std::move(upper);
  caseBits_ = std::move(bits);
  slots_ = std::move(slots);
}

void SearchTextCache::settle() {
  const qint64 size = upper_.size();
  // 32 MiB of text gives a reserve of 34 MiB, and the copy is made only when the capacity is above
  // 42.5 MiB.
  const qint64 reserve = size + size / 32 + kCompactFloor;
  if (upper_.capacity() <= reserve + reserve / 4) return;
  QByteArray upper;
  upper.reserve(reserve);
  upper.append(upper_);
  upper_ = std::move(upper);
  caseBits_.shrink_to_fit();
  slots_.shrink_to_fit();
}

qint64 SearchTextCache::memoryBytes() const {
  return upper_.capacity() + static_cast<qint64>(caseBits_.capacity()) +
         static_cast<qint64>(slots_.capacity() * sizeof(Slot)) +
         entries_.size() * static_cast<qint64>(sizeof(Entry) + sizeof(qint64) + 16) +
         static_cast<qint64>(order_.capacity() * sizeof(RowOrder::value_type));
}

// Raising the number makes the earlier stamps stale at once, without touching the entries.
void SearchTextCache::beginFullScan() {
  ++scan_;
  fullScan_ = true;
}

// Call it only after the scan has met every row, since entries without the current stamp are
// erased.
void SearchTextCache::completeFullScan() {
  if (!fullScan_) return;
  fullScan_ = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->seenInScan == scan_) {
      ++it;
      continue;
    }
    liveBytes_ -= it->length;
    it = entries_.erase(it);
  }
  compactIfWasteful();
}

// Only keys are compared: a cached row whose version differs from the order's stays until it is
// stored again.
void SearchTextCache::setOrder(RowOrder order, const QString& fingerprint) {
  QSet<qint64> present;
  present.reserve(static_cast<qsizetype>(order.size()));
  for (const auto& row : order) present.insert(row.first);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (present.contains(it.key())) {
      ++it;
      continue;
    }
    liveBytes_ -= it->length;
    it = entries_.erase(it);
  }
  compactIfWasteful();
  order_ = std::move(order);
  fingerprint_ = fingerprint;
}

// The bits must go with the buffer: store only sets bits, so leftovers would make plainText lower
// the wrong letters.
void SearchTextCache::clear() {
  entries_.clear();
  slots_.clear();
  upper_.clear();
  caseBits_.clear();
  order_.clear();
  fingerprint_.clear();
  liveBytes_ = 0;
  fullScan_ = false;
}

}  // namespace velmora::contacts
