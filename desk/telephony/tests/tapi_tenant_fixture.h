/*
 * Gives the telephony tests a database with known callers and a service that reads from it. SetUp
 * logs in, inserts the addresses and contact persons, points index rows at them and then starts
 * the service. The service reaches the transaction, the stored procedures, the match setting and
 * the address window through callbacks on the fixture, so a test steers it by changing members
 * such as tolerant and missingAddress. TearDown releases everything in the opposite order.
 */
#pragma once

#include "core/subsystem/velm_subsystem.h"
#include "database/session/tests/session_fixture.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/telephony/tapi_services.h"
#include "platform/db/testing/query_rows.h"

#include <memory>

namespace velmora::desk::testing {

// A logged-in session over a fresh tenant with a small phone-number index
// and a started telephony service reading through the session.
//   address    Muster GmbH (company)  phone 040111222, mobile 01715550001
//   address    Beispiel Anna (woman)  phone 0897770
//   address    Probe Hans (man)       phone 0897770
//   contact    Karl Muster (male) of Muster GmbH, extension 0897770
//   contact    Eva Muster (female) of Muster GmbH, mobile 01609990002
//   contact    Kim Muster (gender 5) of Muster GmbH, extension 0221555100
//   a complaint reason (kind 1) "0897770", which the lookup never finds
class TapiTenantFixture : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // A failed login ends this SetUp here. TearDown still runs, and resetting the empty pointers
    // there does nothing.
    ASSERT_TRUE(logIn());
    procedures_ = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    // The address type is 0 for a company, 1 for a man and 2 for a woman, while a contact person's
    // gender is 0 for male and 1 for female; the two codes must not be mixed up.
    muster = newAddress("Muster", "GmbH", 0, "040111222", "01715550001");
    anna = newAddress("Beispiel", "Anna", 2, "0897770", "");
    hans = newAddress("Probe", "Hans", 1, "0897770", "");
    karl = newContactPerson(muster, "Karl", 0);
    eva = newContactPerson(muster, "Eva", 1);
    kim = newContactPerson(muster, "Kim", 5);
    // Kinds 2 and 4 hold phone and mobile of an address, 3 and 5 those of a contact person, whose
    // company is the second link; addresses have -1 there. Keep the order of the rows, since tests
    // expect the candidates in it.
    indexRow(2, muster, -1, "040111222");
    indexRow(4, muster, -1, "01715550001");
    indexRow(2, anna, -1, "0897770");
    indexRow(2, hans, -1, "0897770");
    indexRow(3, karl, muster, "0897770");
    indexRow(5, eva, muster, "01609990002");
    indexRow(3, kim, muster, "0221555100");
    indexRow(1, anna, -1, "0897770");
    service = std::make_unique<TTapiServices>(serviceContext());
    service->Start();
  }

  void TearDown() override {
    // The service goes first, because its callbacks reach into procedures_.
    service.reset();
    procedures_.reset();
    SessionFixture::TearDown();
  }

  // The callbacks capture this and fetch their values when called, so a service built from the
  // context must not outlive the fixture. Derived fixtures take this context and add callbacks of
  // their own.
  TTapiServices::Context serviceContext() {
    TTapiServices::Context context;
    context.transaction = [this] { return session().IBOTransaction(); };
    context.procedures = [this] { return procedures_.get(); };
    context.tolerantMatch = [this] { return tolerant; };
    context.locateAddress = [this](int adressId) {
      located.append(adressId);
      return adressId != missingAddress;
    };
    return context;
  }

  int newAddress(const char* firma, const char* firma2, int typ, const char* telefon, const char* handy) const {
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, FIRMA2, TYP, PLZ, ORT, TELEFON, HANDY) values "
                                   "('%1', '%2', %3, '10115', 'Berlin', '%4', '%5')")
                        .arg(QLatin1String(firma), QLatin1String(firma2))
                        .arg(typ)
                        .arg(QLatin1String(telefon), QLatin1String(handy)));
    // The new id is read back as the highest one, which holds as long as ids grow and nothing else
    // inserts in between.
    return intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"));
  }

  int newContactPerson(int adressId, const char* vorname, int geschlecht) const {
    execAsOtherUser(
        QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, GESCHLECHT, POSI, VERTRETER, APFIRMA) "
                       "values (%1, '%2', 'Muster', %3, 'Einkauf', 'Eva Muster', 'Zentrale')")
            .arg(adressId)
            .arg(QLatin1String(vorname))
            .arg(geschlecht));
    return intOf(QStringLiteral("select max(AP_ID) from AP"));
  }

  void indexRow(int kind, int link1, int link2, const char* wert) const {
    execAsOtherUser(QStringLiteral("insert into OBJLINKZ (OBJZID, LINK1_ID, LINK2_ID, WERT) values (%1, %2, %3, '%4')")
                        .arg(kind)
                        .arg(link1)
                        .arg(link2)
                        .arg(QLatin1String(wert)));
  }

  int intOf(const QString& sql) const { return db::testing::committedRows(tenantFile(), sql).value(0).toInt(); }

  std::unique_ptr<TTapiServices> service;
  bool tolerant = true;
  // Matches no id used here, so each address counts as found until a test changes it.
  int missingAddress = -100;
  QList<int> located;
  int muster = 0, anna = 0, hans = 0, karl = 0, eva = 0, kim = 0;

 private:
  std::unique_ptr<database::Tdb_STOREDPROC> procedures_;
};

}  // namespace velmora::desk::testing
