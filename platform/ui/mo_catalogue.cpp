#include "platform/ui/mo_catalogue.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace velmora::ui {

namespace {

constexpr std::uint32_t kMagic = 0x950412deU;
constexpr std::uint32_t kSwappedMagic = 0xde120495U;

class MoReader {
 public:
  explicit MoReader(const QByteArray& data) : data_(data) {}

  bool word(std::uint32_t offset, std::uint32_t& value) const {
    if (offset > static_cast<std::uint32_t>(data_.size()) || data_.size() - offset < 4) return false;
    std::uint32_t raw = 0;
    std::memcpy(&raw, data_.constData() + offset, 4);
    value = swapped_ ? __builtin_bswap32(raw) : raw;
    return true;
  }
  // The string of the table entry at `entry` (length, offset); up to its
  // first NUL, which ends the first form of a plural entry.
  bool string(std::uint32_t entry, QByteArray& text) const {
    std::uint32_t length = 0;
    std::uint32_t offset = 0;
    if (!word(entry, length) || !word(entry + 4, offset)) return false;
    if (offset > static_cast<std::uint32_t>(data_.size()) || data_.size() - offset < length) return false;
    text = data_.mid(offset, length);
    return true;
  }
  bool readMagic() {
    std::uint32_t magic = 0;
    if (!word(0, magic)) return false;
    if (magic == kMagic) return true;
    swapped_ = magic == kSwappedMagic;
    return swapped_;
  }

 private:
  const QByteArray& data_;
  bool swapped_ = false;
};

QString firstForm(const QByteArray& text) {
  const int end = text.indexOf('\0');
  return QString::fromUtf8(end < 0 ? text : text.left(end));
}

}  // namespace

std::optional<QHash<QString, QString>> readMoCatalogue(const QString& moFile) {
  QFile file(moFile);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = file.readAll();
  MoReader reader(data);
  std::uint32_t count = 0;
  std::uint32_t originals = 0;
  std::uint32_t translations = 0;
  if (!reader.readMagic() || !reader.word(8, count) || !reader.word(12, originals) || !reader.word(16, translations))
    return std::nullopt;
  QHash<QString, QString> messages;
  for (std::uint32_t i = 0; i < count; ++i) {
    QByteArray original;
    QByteArray translation;
    if (!reader.string(originals + 8 * i, original) || !reader.string(translations + 8 * i, translation))
      return std::nullopt;
    if (original.isEmpty() || original.contains('\x04')) continue;  // header, or an entry with a context
    messages.insert(firstForm(original), firstForm(translation));
  }
  return messages;
}

}  // namespace velmora::ui
