#pragma once

#include "contacts/appointments/engaging_row.h"

#include <QString>

namespace velmora::db {
class Cursor;
}

// The statement parts every appointment list shares and the reading of
// its rows.
namespace velmora::contacts::detail {

// "select <the columns of a row> from termin t, adresse A"
QString engagingSelect();
// "ORDER BY T.DATUM, T.USETIME, T.UHRZEIT, T.ART"
QString engagingOrder();
// The current row of a cursor over engagingSelect().
TEngaging readEngaging(const db::Cursor& cursor);

}  // namespace velmora::contacts::detail
