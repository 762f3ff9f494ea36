#pragma once

// BLOBs read and written in segments.

#include "platform/db/detail/fb_call.h"

#include <QByteArray>

namespace velmora::db::detail {

QByteArray readBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id);
ISC_QUAD writeBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QByteArray& data);

}  // namespace velmora::db::detail
