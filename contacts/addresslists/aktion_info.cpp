/*
 * Copies a list whole and then puts the target's own search record back, so members added later
 * are copied too.
 */
#include "contacts/addresslists/aktion_info.h"

namespace velmora::contacts {

void TAktionInfo::Assign(const TAktionInfo& Source) {
  const QByteArray record = FieldValues;
  *this = Source;
  FieldValues = record;
}

bool TAktionInfo::AddField(const QString&, const QString&) { return false; }

QString TAktionInfo::GetField(const QString&) const { return {}; }

}  // namespace velmora::contacts
