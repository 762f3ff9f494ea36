/*
 * Turns six columns of a list's row into one SHA-256 digest and keeps the latest per AKTION_ID in
 * a process-wide table, which starts empty and drops no entry.
 */
#include "contacts/addresslists/list_row_versions.h"

#include "platform/db/cursor.h"

#include <QCryptographicHash>
#include <QHash>

namespace velmora::contacts::detail {

namespace {

QHash<int, QByteArray>& versions() {
  static QHash<int, QByteArray> table;
  return table;
}

}  // namespace

QByteArray rowDigest(const db::Cursor& cursor, int first) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int i = first; i < first + 6; ++i) {
    const bool null = cursor.isNull(i);
    // The mark keeps null apart from empty: null hashes as "N", an empty value as "V0:", and "abc"
    // as "V3:abc".
    hash.addData(null ? QByteArrayView("N") : QByteArrayView("V"));
    if (null) continue;
    const QByteArray bytes = cursor.value(i).toBytes();
    // The length first, so that two columns can never run into each other.
    hash.addData(QByteArray(QByteArray::number(bytes.size()) + ':'));
    hash.addData(bytes);
  }
  return hash.result();
}

void rememberRowVersion(int aktionId, const QByteArray& digest) { versions().insert(aktionId, digest); }

QByteArray rememberedRowVersion(int aktionId) { return versions().value(aktionId); }

}  // namespace velmora::contacts::detail
