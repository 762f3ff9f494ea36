#include "database/datamodule/phone_index.h"

#include "database/strings/master_data_objects.h"
#include "ztengine/strconv/email_phone.h"

namespace velmora::database {

void setPhoneIndexEntry(db::Connection& connection, int kind, int link1Id, int link2Id, const QString& number) {
  TObjLinkZData link(connection, kind, -1);
  link.AutoCommit = true;
  link.SetLink(link1Id, link2Id, strconv::GetAsNumber(number));
}

void writeAddressPhoneIndex(db::Connection& connection, int adressId, const QString& telefon,
                            const QString& handy) {
  setPhoneIndexEntry(connection, piAddressPhone, adressId, -1, telefon);
  setPhoneIndexEntry(connection, piAddressMobile, adressId, -1, handy);
}

void writeContactPersonPhoneIndex(db::Connection& connection, int apId, int adressId, const QString& apFirma,
                                  const QString& durchwahl, const QString& apHandy) {
  if (apFirma == QLatin1String(selfReferenceMark)) return;
  setPhoneIndexEntry(connection, piPersonPhone, apId, adressId, durchwahl);
  setPhoneIndexEntry(connection, piPersonMobile, apId, adressId, apHandy);
}

}  // namespace velmora::database
