#include "database/schemafuncs/address_list_conversion.h"

#include "core/log/velmconsole.h"
#include "database/schemafuncs/schema_functions.h"
#include "platform/db/cursor.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"
#include "platform/ui/message_service.h"

#include <exception>
#include <utility>
#include <vector>

namespace velmora::database {

namespace {

struct Stretch {
  int oldOffset;
  int newOffset;
  int length;
};

constexpr int kStringSlot = 256;  // a length byte and up to 255 characters

std::vector<Stretch> recordLayout() {
  std::vector<Stretch> layout;
  for (int i = 0; i < 12; ++i) layout.push_back({i * kStringSlot, i * kStringSlot, kStringSlot});
  layout.insert(layout.end(), {{3072, 5120, 1999},
                               {5071, 7119, 1999},
                               {7070, 9118, 1999},
                               {9069, 11117, 8},
                               {9080, 11136, 8},
                               {9088, 11176, 12},
                               {9100, 11208, 256},
                               {9360, 11464, 1},
                               {9364, 11468, 72}});
  for (int i = 0; i < 18; ++i) layout.push_back({9436 + i * kStringSlot, 11540 + i * kStringSlot, kStringSlot});
  layout.push_back({14044, 16148, 32});
  return layout;
}

}  // namespace

std::optional<QByteArray> convertAddressListRecord(const QByteArray& oldRecord) {
  if (oldRecord.size() != kOldAddressListRecordSize) return std::nullopt;
  static const std::vector<Stretch> layout = recordLayout();
  QByteArray record(kAddressListRecordSize, '\0');
  for (const Stretch& s : layout) record.replace(s.newOffset, s.length, oldRecord.constData() + s.oldOffset, s.length);
  return record;
}

bool ReadBlobOfSize(QByteArray& Stream, int ExpectedSize, const db::Value& Blob) {
  if (Blob.isNull()) return false;
  QByteArray bytes = Blob.toBytes();
  if (bytes.isEmpty() || bytes.size() != ExpectedSize) return false;
  Stream = std::move(bytes);
  return true;
}

bool ConvertAdresslists() {
  try {
    db::Transaction& transaction = detail::updateScriptTransaction();
    std::vector<std::pair<db::Value, QByteArray>> toConvert;  // AKTION_ID, old record
    int rows = 0;
    int notNeeded = 0;
    {
      db::Statement select(transaction, QStringLiteral("SELECT AKTION_ID, FIELDVALS FROM AKTION"));
      db::Cursor cursor = select.openCursor();
      while (cursor.fetch()) {
        ++rows;
        QByteArray old;
        if (ReadBlobOfSize(old, kOldAddressListRecordSize, cursor.value(1)))
          toConvert.emplace_back(cursor.value(0), std::move(old));
        else
          ++notNeeded;
      }
    }

    db::Statement update(transaction, QStringLiteral("UPDATE AKTION SET FIELDVALS = :FIELDVALS WHERE AKTION_ID = :ID"));
    for (const auto& [id, old] : toConvert) {
      try {
        update.setParam(QStringLiteral("FIELDVALS"), *convertAddressListRecord(old));
        update.setParam(QStringLiteral("ID"), id);
        update.execute();
      } catch (const db::DatabaseError&) {
        // The list stays in its old form; the next update run tries again.
      }
    }
    transaction.commitRetaining();

    if (notNeeded > 0)
      ui::showMessage(QStringLiteral("Eine Konvertierung von %1 Adresslisten war nicht notwendig.").arg(notNeeded));
    else if (rows == 0)
      ui::showMessage(QStringLiteral("Eine Konvertierung der Adresslisten war nicht notwendig."));
    return true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("vMCR_updatescript: ConvertAdresslists"));
    return false;
  }
}

}  // namespace velmora::database
