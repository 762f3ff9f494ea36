#pragma once

#include <QString>

namespace velmora::db {
class Connection;
class Transaction;
}  // namespace velmora::db

// The phone-number index in OBJLINKZ: one row per (kind, LINK1_ID) holding
// the digits of a number, for the caller-ID lookups of the telephony.
//   kind 2  address phone (TELEFON),  LINK1_ID = ADRESS_ID, LINK2_ID = -1
//   kind 4  address mobile (HANDY),   LINK1_ID = ADRESS_ID, LINK2_ID = -1
//   kind 3  contact-person extension (DURCHWAHL), LINK1_ID = AP_ID, LINK2_ID = ADRESS_ID
//   kind 5  contact-person mobile (APHANDY),      LINK1_ID = AP_ID, LINK2_ID = ADRESS_ID
// A number without digits deletes the entry.
//
// The transaction forms write inside the caller's unit of work and commit
// nothing; the connection forms write through a transaction of their own
// and commit it before they return.
namespace velmora::database {

enum PhoneIndexKind { piAddressPhone = 2, piPersonPhone = 3, piAddressMobile = 4, piPersonMobile = 5 };

// The APFIRMA of the contact person that stands for a private address itself.
inline constexpr const char* selfReferenceMark = "REF";

void setPhoneIndexEntry(db::Transaction& transaction, int kind, int link1Id, int link2Id, const QString& number);
void setPhoneIndexEntry(db::Connection& connection, int kind, int link1Id, int link2Id, const QString& number);

void writeAddressPhoneIndex(db::Transaction& transaction, int adressId, const QString& telefon, const QString& handy);
void writeAddressPhoneIndex(db::Connection& connection, int adressId, const QString& telefon, const QString& handy);

// Skipped for a contact person marked "REF".
void writeContactPersonPhoneIndex(db::Transaction& transaction, int apId, int adressId, const QString& apFirma,
                                  const QString& durchwahl, const QString& apHandy);
void writeContactPersonPhoneIndex(db::Connection& connection, int apId, int adressId, const QString& apFirma,
                                  const QString& durchwahl, const QString& apHandy);

}  // namespace velmora::database
