#pragma once

#include "database/datamodule/data_module.h"
#include "database/session/tests/session_fixture.h"
#include "database/storedproc/stored_procedures.h"
#include "database/users/velm_user.h"
#include "platform/dataset/dataset.h"
#include "platform/db/cursor.h"
#include "platform/db/testing/query_rows.h"

#include <QStringList>

#include <memory>

namespace velmora::database::testing {

// A logged-in session over a fresh tenant, the stored procedures and the
// central data module, with the phone index switched on. Number ranges are
// written into the tenant before the module is created (as the module reads
// them once at creation).
class DataModuleFixture : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    subSystem().InternalOptions().UseCTI = true;
    procedures_ = std::make_unique<Tdb_STOREDPROC>(*session().IBOTransaction());
  }

  void TearDown() override {
    data_.reset();
    procedures_.reset();
    SessionFixture::TearDown();
  }

  void setNumberRanges(const QString& customerStart, const QString& orderStart) const {
    execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1, STR2) values "
                                   "(40, 0, 'AUTOMATIC_CUSTOMER_NO', '%1')")
                        .arg(customerStart));
    execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1, STR2) values "
                                   "(40, 1, 'AUTOMATIC_ORDER_NO', '%1')")
                        .arg(orderStart));
  }

  TDATA& data() {
    if (!data_) data_ = std::make_unique<TDATA>(session(), subSystem());
    return *data_;
  }

  QStringList rowsOf(const QString& sql) const { return db::testing::committedRows(tenantFile(), sql); }
  int intOf(const QString& sql) const { return rowsOf(sql).value(0).toInt(); }

  // The phone index as "kind|link1|link2|digits", ordered.
  QStringList phoneIndex() const {
    return rowsOf(
        QStringLiteral("select OBJZID, LINK1_ID, LINK2_ID, WERT from OBJLINKZ where OBJZID between 2 "
                       "and 5 order by OBJZID, LINK1_ID"));
  }

  // Inserts and posts an address through ADRESSE; returns its key.
  int newAddress(const QString& firma, const QString& telefon = QString(), const QString& handy = QString(),
                 int typ = 0) {
    dataset::Dataset& a = *data().ADRESSE;
    a.Insert();
    a.fieldByName(QStringLiteral("FIRMA")).setValue(firma);
    a.fieldByName(QStringLiteral("TELEFON")).setValue(telefon);
    a.fieldByName(QStringLiteral("HANDY")).setValue(handy);
    a.fieldByName(QStringLiteral("TYP")).setValue(typ);
    a.Post();
    return a.fieldByName(QStringLiteral("ADRESS_ID")).value().toInt();
  }

  // Inserts a contact person on another connection; returns its key.
  int newContactPerson(int adressId, const QString& vorname, const QString& prior = QStringLiteral("N"),
                       const QString& apFirma = QString()) const {
    execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, APFIRMA) values "
                                   "(%1, '%2', 'Muster', '%3', '%4')")
                        .arg(adressId)
                        .arg(vorname, prior, apFirma));
    return intOf(QStringLiteral("select max(AP_ID) from AP"));
  }

  int currentUser() const { return session().UserManager().User(); }

 private:
  std::unique_ptr<Tdb_STOREDPROC> procedures_;
  std::unique_ptr<TDATA> data_;
};

}  // namespace velmora::database::testing
