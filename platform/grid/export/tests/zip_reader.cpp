/*
 * Extracts one member from a ZIP file that is read into memory as a whole. The search starts at
 * the end record, which leads to the central directory; its entries are walked until the name
 * matches. Method and sizes come from that entry, the position of the data from the local header
 * it points to.
 */
#include "zip_reader.h"

#include <QFile>

#include <cstdint>

#include <zlib.h>

namespace velmora::grid::testing {

namespace {

// ZIP numbers are little-endian, so the loop starts at the highest byte: 50 4b 05 06 becomes
// 0x06054b50.
std::uint32_t le(const QByteArray& bytes, qsizetype at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::optional<QByteArray> inflateRaw(const QByteArray& data, std::uint32_t size) {
  QByteArray out(static_cast<qsizetype>(size), '\0');
  z_stream stream{};
  // The negative window size selects raw deflate, as ZIP members carry no zlib header.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  // The output buffer has exactly the size stated in the directory, so one call must reach the end
  // of the stream and fill it completely.
  if (result != Z_STREAM_END || stream.total_out != size) return std::nullopt;
  return out;
}

}  // namespace

std::optional<QByteArray> readZipMember(const QString& zipPath, const QString& member) {
  QFile file(zipPath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray zip = file.readAll();
  // The end-of-central-directory record, searched from the end.
  qsizetype end = zip.size() - 22;
  while (end >= 0 && le(zip, end, 4) != 0x06054b50) --end;
  // Negative when no signature was found or the file is shorter than the 22 bytes of the record.
  if (end < 0) return std::nullopt;
  const std::uint32_t entries = le(zip, end + 10, 2);
  qsizetype at = le(zip, end + 16, 4);
  for (std::uint32_t i = 0; i < entries; ++i) {
    if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014b50) return std::nullopt;
    const std::uint32_t method = le(zip, at + 10, 2);
    const std::uint32_t packed = le(zip, at + 20, 4);
    const std::uint32_t size = le(zip, at + 24, 4);
    const std::uint32_t nameLength = le(zip, at + 28, 2);
    const std::uint32_t extraLength = le(zip, at + 30, 2);
    const std::uint32_t commentLength = le(zip, at + 32, 2);
    const std::uint32_t local = le(zip, at + 42, 4);
    const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
    // Moves to the next entry before the name is compared, so that continue works. An entry for
    // xl/styles.xml without extra field or comment takes 46 + 13 = 59 bytes.
    at += 46 + nameLength + extraLength + commentLength;
    if (name != member) continue;
    // The local header has its own name and extra lengths, and its extra field can differ from the
    // one in the directory, so both are read again here.
    const qsizetype data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    const QByteArray bytes = zip.mid(data, packed);
    if (method == 0) return bytes;
    if (method == 8) return inflateRaw(bytes, size);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace velmora::grid::testing
