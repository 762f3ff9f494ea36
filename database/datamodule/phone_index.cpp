#include "database/datamodule/phone_index.h"

#include "core/strconv/email_phone.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace velmora::database {

namespace {

// Runs `write` in a transaction of its own on the connection and commits it.
template <typename Write>
void inOwnTransaction(db::Connection& connection, Write&& write) {
  db::Transaction transaction(connection);
  db::TransactionGuard guard(transaction);
  write(transaction);
  guard.commit();
}

// The four columns of an entry; the statement names them all.
void setEntryParams(db::Statement& statement, int kind, int link1Id, int link2Id, const QString& digits) {
  statement.setParam(QStringLiteral("OBJZID"), kind);
  statement.setParam(QStringLiteral("LINK1_ID"), link1Id);
  statement.setParam(QStringLiteral("LINK2_ID"), link2Id);
  statement.setParam(QStringLiteral("WERT"), digits);
}

}  // namespace

void setPhoneIndexEntry(db::Transaction& transaction, int kind, int link1Id, int link2Id, const QString& number) {
  const QString digits = strconv::GetAsNumber(number);
  if (digits.isEmpty()) {
    db::Statement remove(transaction,
                         QStringLiteral("DELETE FROM OBJLINKZ WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID"));
    remove.setParam(QStringLiteral("OBJZID"), kind);
    remove.setParam(QStringLiteral("LINK1_ID"), link1Id);
    remove.execute();
    return;
  }
  db::Statement update(transaction, QStringLiteral("UPDATE OBJLINKZ SET LINK2_ID = :LINK2_ID, WERT = :WERT "
                                                   "WHERE OBJZID = :OBJZID AND LINK1_ID = :LINK1_ID"));
  setEntryParams(update, kind, link1Id, link2Id, digits);
  if (update.execute() > 0) return;
  db::Statement insert(transaction, QStringLiteral("INSERT INTO OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) "
                                                   "VALUES (:OBJZID, :LINK1_ID, :LINK2_ID, :WERT)"));
  setEntryParams(insert, kind, link1Id, link2Id, digits);
  insert.execute();
}

void setPhoneIndexEntry(db::Connection& connection, int kind, int link1Id, int link2Id, const QString& number) {
  inOwnTransaction(connection, [&](db::Transaction& t) { setPhoneIndexEntry(t, kind, link1Id, link2Id, number); });
}

void writeAddressPhoneIndex(db::Transaction& transaction, int adressId, const QString& telefon, const QString& handy) {
  setPhoneIndexEntry(transaction, piAddressPhone, adressId, -1, telefon);
  setPhoneIndexEntry(transaction, piAddressMobile, adressId, -1, handy);
}

void writeAddressPhoneIndex(db::Connection& connection, int adressId, const QString& telefon, const QString& handy) {
  inOwnTransaction(connection, [&](db::Transaction& t) { writeAddressPhoneIndex(t, adressId, telefon, handy); });
}

void writeContactPersonPhoneIndex(db::Transaction& transaction, int apId, int adressId, const QString& apFirma,
                                  const QString& durchwahl, const QString& apHandy) {
  if (apFirma == QLatin1String(selfReferenceMark)) return;
  setPhoneIndexEntry(transaction, piPersonPhone, apId, adressId, durchwahl);
  setPhoneIndexEntry(transaction, piPersonMobile, apId, adressId, apHandy);
}

void writeContactPersonPhoneIndex(db::Connection& connection, int apId, int adressId, const QString& apFirma,
                                  const QString& durchwahl, const QString& apHandy) {
  inOwnTransaction(connection, [&](db::Transaction& t) {
    writeContactPersonPhoneIndex(t, apId, adressId, apFirma, durchwahl, apHandy);
  });
}

}  // namespace velmora::database
