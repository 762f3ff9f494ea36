// The data-field SQL layer on a fresh tenant: groups, definitions with their
// presets, the values of an address in FIELDVALS and VADREIG, and what
// deleting a field or a group leaves behind.

#include "database/datafields/sql_datenfelder.h"

#include "database/datafields/field_value_texts.h"
#include "database/strings/testing/session_tenant.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::database {
namespace {

TDatenfeld field(const QString& caption, const QString& group, TFieldTyp kind, QStringList presets = {}) {
  TDatenfeld f;
  f.Caption = caption;
  f.Hint = caption + QStringLiteral(" (Beschreibung)");
  f.Groupname = group;
  f.FieldTyp = kind;
  f.Listitems = std::move(presets);
  return f;
}

class DataFieldSql : public ::testing::Test {
 protected:
  int count(const QString& sql) const { return session.tenant.scalar(sql).toInt(); }
  QString value(const QString& sql) const { return session.tenant.scalar(sql).toString(); }
  QString storedValue(int id, int adressId) const {
    return value(
        QStringLiteral("select FVALUE from FIELDVALS where EIGENSCHAFT_ID = %1 and REF_ID = %2").arg(id).arg(adressId));
  }
  QString listValue(int id, int adressId) const {
    return value(
        QStringLiteral("select WERT from VADREIG where EIGENSCHAFT_ID = %1 and ADRESS_ID = %2").arg(id).arg(adressId));
  }
  int insert(TDatenfeld f) {
    fields.InsertField(f);
    return f.Tag;
  }

  testing::SessionTenant session{QStringLiteral("datafields")};
  TSQLDatenfelder fields{*session.transaction, QStringLiteral("DE_DE")};
};

TEST_F(DataFieldSql, GroupsKeepTheirOrderOfCreation) {
  EXPECT_FALSE(fields.GetGroupNames());
  for (const char* name : {"Technik", "Anfahrt", "Verträge"}) fields.AddGroup(QString::fromUtf8(name));
  EXPECT_EQ(fields.LoadGroups(), (QStringList{"Technik", "Anfahrt", "Verträge"}));
  EXPECT_EQ(fields.GetGroupNames().value_or(QStringList()).size(), 3);
}

TEST_F(DataFieldSql, DefinitionsComeBackOrderedByCaptionWithThePresetsOfTheirKind) {
  fields.AddGroup("Technik");
  TDatenfeld list = field("Modell", "Technik", TFieldTyp::ftDropDown, {"Kompakt (KP)", "Groß (GR)"});
  list.DropDownList = true;
  list.PublicField = true;
  TDatenfeld serial = field("Gerätenummer", "Technik", TFieldTyp::ftSerialNumber, {"Modell", "Lieferung", "GERAET"});
  TDatenfeld text = field("Anmerkung", "Technik", TFieldTyp::ftText, {"bleibt nicht"});
  TDatenfeld date = field("Lieferung", "Technik", TFieldTyp::ftoDate);
  for (TDatenfeld* f : {&list, &serial, &text, &date}) fields.InsertField(*f);
  EXPECT_GT(list.Tag, 0);
  EXPECT_NE(list.Tag, serial.Tag);
  insert(field("Andere Gruppe", "Anfahrt", TFieldTyp::ftText));

  text.Listitems.clear();  // only lists, choices and serial numbers keep presets
  const TDatenfeldListe loaded = fields.LoadGroupFields("Technik");
  EXPECT_EQ(loaded, (TDatenfeldListe{text, serial, date, list}));
  EXPECT_EQ(count(QStringLiteral("select count(*) from EVALUE where EIGENSCHAFT_ID = %1").arg(text.Tag)), 0);
}

TEST_F(DataFieldSql, DefinitionsAreCachedUntilTheyChangeOrAreRefreshed) {
  TDatenfeld f = field("Farbe", "Technik", TFieldTyp::ftText);
  fields.InsertField(f);
  ASSERT_EQ(fields.LoadGroupFields("Technik").size(), 1u);

  session.tenant.exec(
      QStringLiteral("update EIGENSCHAFT set EIGENSCHAFT_NAME = 'Lack' where EIGENSCHAFT_ID = %1").arg(f.Tag));
  EXPECT_EQ(fields.LoadGroupFields("Technik").front().Caption, "Farbe") << "another user's change waits";
  fields.RefreshDefinitions();
  EXPECT_EQ(fields.LoadGroupFields("Technik").front().Caption, "Lack");

  f.Caption = "Ton";
  fields.UpdateField(f);
  EXPECT_EQ(fields.LoadGroupFields("Technik").front().Caption, "Ton") << "own changes are seen at once";
}

TEST_F(DataFieldSql, WriteValueStoresAFirstValueOnlyWhenItSaysSomething) {
  const int id = insert(field("Umsatz", "Zahlen", TFieldTyp::ftMoney));
  struct Case {
    const char* name;
    const char* before;  // nullptr: no value yet
    const char* written;
    const char* stored;  // nullptr: no row
  } const cases[] = {
      {"new empty", nullptr, "", nullptr},      {"new zero", nullptr, "0", nullptr},
      {"new value", nullptr, "12.50", "12.50"}, {"changed to zero", "12.50", "0", "0"},
      {"changed to empty", "12.50", "", ""},    {"changed", "12.50", "99", "99"},
  };
  int adressId = 100;
  for (const auto& c : cases) {
    fields.RefID = ++adressId;
    if (c.before) fields.WriteValue(id, QString::fromUtf8(c.before), "Zahlen");
    fields.WriteValue(id, QString::fromUtf8(c.written), "Zahlen");
    const int rows = count(QStringLiteral("select count(*) from FIELDVALS where REF_ID = %1").arg(adressId));
    const int listRows = count(QStringLiteral("select count(*) from VADREIG where ADRESS_ID = %1").arg(adressId));
    if (!c.stored) {
      EXPECT_EQ(rows + listRows, 0) << c.name;
      continue;
    }
    EXPECT_EQ(rows, 1) << c.name;
    EXPECT_EQ(listRows, 1) << c.name;
    EXPECT_EQ(storedValue(id, adressId), c.stored) << c.name;
    EXPECT_EQ(listValue(id, adressId), c.stored) << c.name;
    EXPECT_EQ(value(QStringLiteral("select GRUPPE from VADREIG where ADRESS_ID = %1").arg(adressId)), "Zahlen");
  }
}

// The first value of two users at the same moment: both counted no row, the
// other user's insert came first.
class RacingDataFieldSql : public TSQLDatenfelder {
 public:
  using TSQLDatenfelder::TSQLDatenfelder;
  std::function<void()> otherUserWrites;

 protected:
  int countValueRows(int id) override {
    const int rows = TSQLDatenfelder::countValueRows(id);
    if (otherUserWrites) std::exchange(otherUserWrites, nullptr)();
    return rows;
  }
};

TEST_F(DataFieldSql, TwoUsersWritingTheFirstValueAtOnceLeaveOneRow) {
  const int id = insert(field("Kundennummer alt", "Zahlen", TFieldTyp::ftText));
  auto secondConnection = session.tenant.connect();
  db::TransactionOptions autoCommit;
  autoCommit.autoCommit = true;
  db::Transaction secondWork(secondConnection, autoCommit);
  TSQLDatenfelder otherUser{secondWork, QStringLiteral("DE_DE")};
  otherUser.RefID = 7;
  RacingDataFieldSql me{*session.transaction, QStringLiteral("DE_DE")};
  me.RefID = 7;
  me.otherUserWrites = [&] { otherUser.WriteValue(id, "vom Kollegen", "Zahlen"); };

  me.WriteValue(id, "von mir", "Zahlen");

  EXPECT_EQ(count("select count(*) from FIELDVALS where REF_ID = 7"), 1);
  EXPECT_EQ(count("select count(*) from VADREIG where ADRESS_ID = 7"), 1);
  EXPECT_EQ(storedValue(id, 7), "von mir");
  EXPECT_EQ(listValue(id, 7), "von mir");
}

TEST_F(DataFieldSql, UpdateFieldValueWritesTheValueAlsoWhenItHasNoRowYet) {
  const int id = insert(field("Merkmal", "", TFieldTyp::ftText));
  fields.RefID = 5;
  EXPECT_TRUE(fields.UpdateFieldValue(id, "erster Wert"));
  EXPECT_EQ(storedValue(id, 5), "erster Wert");
  EXPECT_TRUE(fields.UpdateFieldValue(id, "zweiter Wert"));
  EXPECT_EQ(storedValue(id, 5), "zweiter Wert");
  EXPECT_EQ(count("select count(*) from FIELDVALS where REF_ID = 5"), 1);
  EXPECT_TRUE(fields.UpdateFieldValue(id, ""));
  EXPECT_EQ(storedValue(id, 5), "zweiter Wert") << "an empty value changes nothing";
  EXPECT_EQ(count("select count(*) from VADREIG"), 0) << "the list row is the caller's";
}

TEST_F(DataFieldSql, TheValueCacheHoldsTheNonEmptyValuesOfOneReference) {
  const int a = insert(field("A", "G", TFieldTyp::ftText));
  const int b = insert(field("B", "G", TFieldTyp::ftText));
  const int c = insert(field("C", "G", TFieldTyp::ftText));
  fields.RefID = 1;
  fields.WriteValue(a, "eins", "G");
  fields.WriteValue(b, "weg", "G");
  fields.WriteValue(b, "", "G");
  fields.RefID = 2;
  fields.WriteValue(c, "andere Adresse", "G");

  fields.RefID = 1;
  QString v;
  {
    ValueCacheScope outer(fields);
    ValueCacheScope inner(fields);  // a nested fill reads nothing again
    EXPECT_TRUE(fields.GetCachedValue(a, v));
    EXPECT_EQ(v, "eins");
    EXPECT_FALSE(fields.GetCachedValue(b, v)) << "an empty value is no value";
    EXPECT_FALSE(fields.GetCachedValue(c, v));
    EXPECT_TRUE(v.isEmpty());
  }
  EXPECT_FALSE(fields.valueCacheLoaded());
  EXPECT_FALSE(fields.GetCachedValue(a, v));
  EXPECT_EQ(fields.GetFieldValue(c, 2), "andere Adresse");
}

TEST_F(DataFieldSql, SerialNumbersKeepTheirCompletionMark) {
  const int id = insert(field("Seriennummer", "G", TFieldTyp::ftSerialNumber, {"Liste", "Datum", "ZAEHLER"}));
  const QString number = QStringLiteral("KP03240007") + kSerialCompleteMark;
  fields.RefID = 3;
  fields.WriteValue(id, number, "G");
  ValueCacheScope scope(fields);
  QString v;
  ASSERT_TRUE(fields.GetCachedValue(id, v));
  EXPECT_EQ(v, number);
  EXPECT_TRUE(isCompleteSerialNumber(v));
}

TEST_F(DataFieldSql, MovingAFieldToAnotherGroupKeepsItsValues) {
  TDatenfeld f = field("Baujahr", "Technik", TFieldTyp::ftText);
  fields.InsertField(f);
  fields.RefID = 9;
  fields.WriteValue(f.Tag, "1999", "Technik");
  f.Groupname = "Gebäude";
  fields.UpdateField(f);

  EXPECT_TRUE(fields.LoadGroupFields("Technik").empty());
  ASSERT_EQ(fields.LoadGroupFields("Gebäude").size(), 1u);
  EXPECT_EQ(storedValue(f.Tag, 9), "1999");
  EXPECT_EQ(value("select GRUPPE from VADREIG where ADRESS_ID = 9"), "Technik") << "the list row keeps its group";
}

TEST_F(DataFieldSql, DeletingAFieldRemovesItsValuesAtEveryAddress) {
  TDatenfeld f = field("Farbe", "G", TFieldTyp::ftDropDown, {"rot", "blau"});
  fields.InsertField(f);
  const int keep = insert(field("Größe", "G", TFieldTyp::ftText));
  for (int adressId : {1, 2, 3}) {
    fields.RefID = adressId;
    fields.WriteValue(f.Tag, "rot", "G");
    fields.WriteValue(keep, "XL", "G");
  }
  fields.DeleteField(f);
  const QString where = QStringLiteral(" where EIGENSCHAFT_ID = %1").arg(f.Tag);
  for (const char* table : {"EIGENSCHAFT", "EVALUE", "FIELDVALS", "VADREIG"})
    EXPECT_EQ(count(QStringLiteral("select count(*) from ") + QLatin1String(table) + where), 0) << table;
  EXPECT_EQ(count("select count(*) from FIELDVALS"), 3) << "the other field keeps its values";
}

TEST_F(DataFieldSql, DeletingAGroupRemovesItsFieldsValuesAndTheRightsToSeeIt) {
  fields.AddGroup("Technik");
  fields.AddGroup("Anfahrt");
  session.tenant.exec("insert into STRINGS (OBJECT, ID, STR1, STR2) values (4, 1, 'Technik', 'Technik')");
  session.tenant.exec("insert into STRINGS (OBJECT, ID, STR1, STR2) values (4, 1, 'Anfahrt', 'Anfahrt')");
  const int gone = insert(field("Modell", "Technik", TFieldTyp::ftText));
  TDatenfeld moved = field("Baujahr", "Technik", TFieldTyp::ftText);
  fields.InsertField(moved);
  fields.RefID = 4;
  fields.WriteValue(gone, "X1", "Technik");
  fields.WriteValue(moved.Tag, "1999", "Technik");
  moved.Groupname = "Anfahrt";
  fields.UpdateField(moved);

  ASSERT_TRUE(fields.DelGroup("Technik"));

  EXPECT_EQ(fields.LoadGroups(), QStringList{"Anfahrt"});
  EXPECT_EQ(count("select count(*) from STRINGS where OBJECT = 4"), 1);
  EXPECT_EQ(count(QStringLiteral("select count(*) from FIELDVALS where EIGENSCHAFT_ID = %1").arg(gone)), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from VADREIG where EIGENSCHAFT_ID = %1").arg(gone)), 0);
  EXPECT_EQ(storedValue(moved.Tag, 4), "1999") << "a field that moved away is not the group's any more";
}

TEST_F(DataFieldSql, DeletingSingleValuesAndTheValuesOfAGroup) {
  const int merkmal = insert(field("Branche alt", "", TFieldTyp::ftText));
  const int a = insert(field("A", "G", TFieldTyp::ftText));
  const int b = insert(field("B", "G", TFieldTyp::ftText));
  fields.RefID = 6;
  for (int id : {a, b}) fields.WriteValue(id, "x", "G");
  session.tenant.exec(
      QStringLiteral("insert into VADREIG (ADRESS_ID, EIGENSCHAFT_ID, WERT) values (6, %1, 'Handel')").arg(merkmal));
  fields.UpdateFieldValue(merkmal, "Handel");
  EXPECT_EQ(fields.GetUsedGroups(), (QStringList{"G", ""}));

  fields.DelDFValue(merkmal, "Handel", "");
  EXPECT_EQ(count(QStringLiteral("select count(*) from VADREIG where EIGENSCHAFT_ID = %1").arg(merkmal)), 0);
  EXPECT_EQ(count(QStringLiteral("select count(*) from FIELDVALS where EIGENSCHAFT_ID = %1").arg(merkmal)), 0);

  fields.DelGroupValues("G");
  EXPECT_EQ(count("select count(*) from FIELDVALS where REF_ID = 6"), 0);
  EXPECT_EQ(count("select count(*) from VADREIG where ADRESS_ID = 6"), 0);
}

TEST_F(DataFieldSql, PublicFieldsNameTheMergeFields) {
  TDatenfeld shown = field("Nächster Termin", "Technik Daten", TFieldTyp::ftoDate);
  shown.PublicField = true;
  TDatenfeld merkmal = field("Umsatz 2024", "", TFieldTyp::ftText);
  merkmal.PublicField = true;
  EXPECT_FALSE(fields.GetPublicFields());
  fields.InsertField(shown);
  insert(field("Intern", "Technik Daten", TFieldTyp::ftText));
  fields.InsertField(merkmal);
  const auto publicFields = fields.GetPublicFields();
  ASSERT_TRUE(publicFields);
  ASSERT_EQ(publicFields->size(), 2u);
  EXPECT_EQ((*publicFields)[0].name, "Technik_Daten_Nächster_Termin");
  EXPECT_EQ((*publicFields)[0].id, shown.Tag);
  EXPECT_EQ((*publicFields)[1].name, "_Umsatz_2024");
}

TEST_F(DataFieldSql, FieldNamesOfAGroupAndKindForTheSerialNumberLinks) {
  for (const TDatenfeld& f : {field("Modell", "T", TFieldTyp::ftDropDown), field("Typ", "T", TFieldTyp::ftDropDown),
                              field("Lieferung", "T", TFieldTyp::ftoDate), field("Modell", "U", TFieldTyp::ftDropDown)})
    insert(f);
  QStringList names{"vorher"};
  fields.GetFieldNames(names, "T", 2);
  EXPECT_EQ(names, (QStringList{"vorher", "Modell", "Typ"}));
}

}  // namespace
}  // namespace velmora::database
