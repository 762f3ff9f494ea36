#pragma once

#include <QByteArray>

#include <optional>

namespace velmora::db {
class Value;
}

// Stored address lists (AKTION.FIELDVALS) keep their search record in one of
// two forms: the older one of 14080 bytes and the current one of 16184
// bytes. Update scripts convert the older form.
namespace velmora::database {

inline constexpr int kOldAddressListRecordSize = 14080;
inline constexpr int kAddressListRecordSize = 16184;

// The current form of an old record: every stretch of the old record moved
// to its new place, every other byte 0. Nothing for a record that is not
// exactly kOldAddressListRecordSize bytes long.
std::optional<QByteArray> convertAddressListRecord(const QByteArray& oldRecord);

// The blob's bytes when it is not empty and exactly ExpectedSize bytes long.
bool ReadBlobOfSize(QByteArray& Stream, int ExpectedSize, const db::Value& Blob);

// Converts every stored address list of the update-script connection
// (schema_functions.h) that is in the old form. Rows in another form are
// counted as not needing it and named in an information box ("Eine
// Konvertierung von %s Adresslisten war nicht notwendig."; for an empty
// table "Eine Konvertierung der Adresslisten war nicht notwendig."). A row
// whose write fails is left as it is. False when the table cannot be read
// (logged with the place "vMCR_updatescript: ConvertAdresslists").
bool ConvertAdresslists();

}  // namespace velmora::database
