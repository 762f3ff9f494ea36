#include "platform/db/detail/blob_io.h"

#include <algorithm>

namespace velmora::db::detail {

namespace {
constexpr unsigned kSegment = 32 * 1024;  // below the 64 KiB segment limit
}

QByteArray readBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id) {
  BlobHandle blob(call([&](Status* s) { return attachment->openBlob(s, transaction, &id, 0, nullptr); }));
  QByteArray data;
  char buffer[kSegment];
  for (;;) {
    unsigned got = 0;
    const int rc = call([&](Status* s) { return blob->getSegment(s, kSegment, buffer, &got); });
    if (rc == Firebird::IStatus::RESULT_NO_DATA) break;
    data.append(buffer, qsizetype(got));
  }
  call([&](Status* s) { blob->close(s); });
  blob.closed();
  return data;
}

ISC_QUAD writeBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QByteArray& data) {
  ISC_QUAD id{};
  BlobHandle blob(call([&](Status* s) { return attachment->createBlob(s, transaction, &id, 0, nullptr); }));
  for (qsizetype pos = 0; pos < data.size(); pos += kSegment) {
    const unsigned n = unsigned(std::min<qsizetype>(kSegment, data.size() - pos));
    call([&](Status* s) { blob->putSegment(s, n, data.constData() + pos); });
  }
  call([&](Status* s) { blob->close(s); });
  blob.closed();
  return id;
}

}  // namespace velmora::db::detail
