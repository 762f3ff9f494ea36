#pragma once

#include <QPixmap>
#include <QString>

// The status column "Status" of the address grid (SPERRE_AUTHORITY) shows a
// picture instead of its number: 0 none, 1 the marker of an address left
// out of lists and campaigns, 2 the pin of a new address. The pictures come
// from the program's icon holder; without one the column stays empty.
namespace velmora::contacts {

inline constexpr const char* kStatusField = "SPERRE_AUTHORITY";

QPixmap statusPicture(int status);
// The text of a status for tooltips; empty for 0 and unknown values.
QString statusDescription(int status);

}  // namespace velmora::contacts
