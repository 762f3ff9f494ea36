// A new address written as one unit in the session's work transaction: the
// address, a private person's own contact person, the phone-index entries
// and the data-field values are committed together or not at all, and the
// user's option UseCTI is never touched on the way.

#include "desk/addresssave/address_write.h"

#include "core/options/velm_options.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "platform/db/database_error.h"
#include "testsupport/case_names.h"

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;

struct UnitCase {
  const char* name;
  bool privatePerson;
  bool dataFieldsFail;
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class NewAddressUnit : public DataModuleFixture, public ::testing::WithParamInterface<UnitCase> {
 protected:
  int count(db::Transaction& transaction, const QString& sql) {
    return db::testing::firstValue(transaction, sql).toInt();
  }
};

TEST_P(NewAddressUnit, EverythingOrNothingIsCommittedAndTheOptionStays) {
  const UnitCase& c = GetParam();
  core::TvelmOptions& options = subSystem().InternalOptions();
  database::TDATA& d = data();
  db::Transaction& work = *session().IBOTransaction();
  dataset::Dataset& adresse = *d.ADRESSE;
  adresse.Insert();
  adresse.fieldByName(QStringLiteral("FIRMA")).setValue(QStringLiteral("Einheit"));
  adresse.fieldByName(QStringLiteral("FIRMA2")).setValue(QStringLiteral("Muster"));
  adresse.fieldByName(QStringLiteral("TELEFON")).setValue(QStringLiteral("030 / 12 34"));
  adresse.fieldByName(QStringLiteral("HANDY")).setValue(QStringLiteral("0171-9"));
  adresse.fieldByName(QStringLiteral("TYP")).setValue(c.privatePerson ? 2 : 0);

  AddressWriteParts parts;
  if (c.privatePerson)
    parts.ownContactPerson = [&] { return d.PartnerFromAdresse(QString(), QString(), false, QDate(), true); };
  bool optionDuringSave = false;
  int indexInUnit = -1;
  parts.dataFieldValues = [&](db::Transaction& transaction, int adressId) {
    optionDuringSave = options.UseCTI;
    // The index is written in the unit: visible here, not yet to others.
    indexInUnit = count(transaction, QStringLiteral("select count(*) from OBJLINKZ where LINK1_ID = %1").arg(adressId));
    EXPECT_TRUE(phoneIndex().isEmpty());
    if (c.dataFieldsFail) throw db::DatabaseError(QStringLiteral("Datenfeld nicht schreibbar"));
  };

  int adressId = -1;
  if (c.dataFieldsFail)
    EXPECT_THROW(writeNewAddress(d, work, options, parts), db::DatabaseError);
  else
    adressId = writeNewAddress(d, work, options, parts);

  EXPECT_TRUE(optionDuringSave);
  EXPECT_TRUE(options.UseCTI);
  EXPECT_EQ(indexInUnit, 2);
  if (c.dataFieldsFail) {
    EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE")), 0);
    EXPECT_EQ(intOf(QStringLiteral("select count(*) from AP")), 0);
    EXPECT_TRUE(phoneIndex().isEmpty());
    EXPECT_EQ(adresse.State(), dataset::DatasetState::dsInsert);
    EXPECT_EQ(adresse.fieldByName(QStringLiteral("TELEFON")).asString(), QStringLiteral("030 / 12 34"));
    return;
  }
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE where ADRESS_ID = %1").arg(adressId)), 1);
  EXPECT_EQ(rowsOf(QStringLiteral("select APFIRMA from AP where ADRESS_ID = %1").arg(adressId)),
            c.privatePerson ? QStringList{QStringLiteral("REF")} : QStringList{});
  EXPECT_EQ(phoneIndex(), (QStringList{QStringLiteral("2|%1|-1|0301234").arg(adressId),
                                       QStringLiteral("4|%1|-1|01719").arg(adressId)}));
}

INSTANTIATE_TEST_SUITE_P(Saves, NewAddressUnit,
                         ::testing::Values(UnitCase{"Company", false, false}, UnitCase{"PrivatePerson", true, false},
                                           UnitCase{"CompanyWithFailingDataFields", false, true},
                                           UnitCase{"PrivatePersonWithFailingDataFields", true, true}),
                         velmora::testing::caseName);

}  // namespace
}  // namespace velmora::desk
