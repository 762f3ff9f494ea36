// The quick fields' conditions in the query: the company text searches
// Firma or Firma2 in one "or" bracket that the other fields restrict with
// "and"; an emptied field disables its condition and a later text enables
// the same condition again; a condition the user removed in the panel is
// made anew; values stay parameters, an apostrophe included.

#include "contacts/searchdialog/quick_conditions.h"

#include "contacts/searchdialog/search_result_fields.h"
#include "platform/querybuilder/model_file.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

namespace velmora::contacts {
namespace {

using querybuilder::QueryBuilder;

// The model files are read once, on first use, and shared by the tests. A load error is reported
// as a non-fatal failure, so the test goes on with whatever structure was filled.
const querybuilder::Structure& model() {
  static const querybuilder::Structure structure = [] {
    querybuilder::Structure s;
    const QString system = testing::sourceDir() + QStringLiteral("/runtime/System/");
    const auto error = querybuilder::loadModelFiles(system + QStringLiteral("selection_model.xml"),
                                                    system + QStringLiteral("selection_operators.xml"), s);
    if (error) ADD_FAILURE() << error->message.toStdString();
    return s;
  }();
  return structure;
}

// Lists the values in the order of the SQL's parameters, so the first entry belongs to :P1.
QStringList parameterValues(const querybuilder::GeneratedSql& sql) {
  QStringList values;
  for (const auto& p : sql.parameters) values << p.value.toString();
  return values;
}

// Builder and names live through all searches of one test, which lets a later search meet the rows
// of an earlier one; each test starts with new ones.
class QuickConditions : public ::testing::Test {
 protected:
  querybuilder::GeneratedSql search(const QuickFieldTexts& texts) {
    ApplyQuickFields(builder, texts, names);
    // Comes after the quick fields, because the choice of columns depends on the conditions
    // already present.
    SetSearchResultFields(builder);
    return builder.generate();
  }

  QueryBuilder builder{model()};
  QuickConditionNames names;
};

TEST_F(QuickConditions, CompanyTextSearchesBothCompanyFieldsInOneOrBracketAndedWithTheOtherFields) {
  const auto sql =
      search({.Company = QStringLiteral("Meier"), .ZIP = QStringLiteral("10"), .PLACE = QStringLiteral("Berlin")});
  EXPECT_EQ(sql.whereText(), QStringLiteral("WHERE (ADRESSE.FIRMA CONTAINING :P1 OR ADRESSE.FIRMA2 CONTAINING :P2) "
                                            "AND ADRESSE.PLZ LIKE :P3 ESCAPE '\\' AND ADRESSE.ORT CONTAINING :P4"))
      << sql.whereText().toStdString();
  // The one company text is bound twice, once for each company field. The ZIP uses a different
  // operator from the others: "10" is bound as "%10%" for LIKE, while "Berlin" goes unchanged to
  // CONTAINING.
  EXPECT_EQ(parameterValues(sql), (QStringList{"Meier", "Meier", "%10%", "Berlin"}));
  const querybuilder::Bracket* company = builder.bracket(names.Bracket);
  ASSERT_NE(company, nullptr);
  EXPECT_EQ(company->logic, querybuilder::Logic::Or);
  EXPECT_EQ(company->rows.size(), 2u);
}

TEST_F(QuickConditions, AnEmptiedFieldDisablesItsConditionAndALaterTextEnablesTheSameOne) {
  search({.Company = QStringLiteral("Meier"), .PLACE = QStringLiteral("Berlin")});
  // Copied, because names is updated in place and the later searches must be compared with this
  // first name.
  const QString place = names.CondOrt;
  ASSERT_FALSE(place.isEmpty());

  const auto without = search({.Company = QStringLiteral("Meier")});
  // The row must still exist; only its enabled flag keeps ORT out of the WHERE text.
  ASSERT_NE(builder.condition(place), nullptr);
  EXPECT_FALSE(builder.condition(place)->enabled);
  EXPECT_FALSE(without.whereText().contains(QLatin1String("ORT"))) << without.whereText().toStdString();

  const auto again = search({.Company = QStringLiteral("Meier"), .PLACE = QStringLiteral("Hamburg")});
  EXPECT_EQ(names.CondOrt, place);
  EXPECT_TRUE(builder.condition(place)->enabled);
  // The company text fills the first two parameters, so the place is the last one.
  EXPECT_EQ(parameterValues(again).last(), QStringLiteral("Hamburg"));
  // The two rows are the company bracket and the ORT condition.
  EXPECT_EQ(builder.mainBracket().rows.size(), 2u);  // no second condition on ORT
}

TEST_F(QuickConditions, AllFieldsEmptiedLeaveNoRestrictionButKeepTheirRows) {
  search({.Company = QStringLiteral("Meier"), .Street = QStringLiteral("Weg")});
  // A search with all texts empty disables the rows on both levels. The company bracket then holds
  // only disabled rows and must not leave empty parentheses in the WHERE text.
  const auto none = search({});
  EXPECT_TRUE(none.whereText().isEmpty()) << none.whereText().toStdString();
  EXPECT_NE(builder.condition(names.CondF), nullptr);
  EXPECT_NE(builder.condition(names.CondStr), nullptr);
}

TEST_F(QuickConditions, AConditionRemovedInThePanelIsForgottenAndMadeAnewByTheNextSearch) {
  search({.Street = QStringLiteral("Weg")});
  const QString first = names.CondStr;
  ASSERT_TRUE(builder.removeRow(first));
  // The remembered name is not empty, so this search makes no row; it finds that the name no
  // longer resolves and clears it. Only the next search, starting from an empty name, adds a
  // condition.
  search({.Street = QStringLiteral("Weg")});
  EXPECT_TRUE(names.CondStr.isEmpty());  // the name of a row that is gone
  const auto sql = search({.Street = QStringLiteral("Gasse")});
  EXPECT_FALSE(names.CondStr.isEmpty());
  // The new row must not reuse the name of the removed one.
  EXPECT_NE(names.CondStr, first);
  EXPECT_EQ(parameterValues(sql), (QStringList{"Gasse"}));
}

TEST_F(QuickConditions, ARemovedCompanyBracketIsMadeAgain) {
  search({.Company = QStringLiteral("Meier")});
  ASSERT_TRUE(builder.removeRow(names.Bracket));
  // The condition names are cleared by hand so that the next search makes new rows at once; with
  // stale names it would merely forget them. names.Bracket stays stale on purpose, so that the
  // bracket lookup fails and a new bracket has to be made.
  names.CondF.clear();
  names.CondF2.clear();
  const auto sql = search({.Company = QStringLiteral("Schulz")});
  EXPECT_EQ(parameterValues(sql), (QStringList{"Schulz", "Schulz"}));
  EXPECT_NE(builder.bracket(names.Bracket), nullptr);
}

TEST_F(QuickConditions, AnApostropheStaysAValueAndIsDoubledWhereTheListStoresLiterals) {
  const auto sql = search({.Company = QStringLiteral("O'Brien")});
  EXPECT_EQ(parameterValues(sql), (QStringList{"O'Brien", "O'Brien"}));
  // With parameters the SQL holds placeholders, so the text itself must not appear in it. As a
  // literal it is quoted and its apostrophe doubled: O'Brien becomes 'O''Brien'.
  EXPECT_FALSE(sql.sql().contains(QLatin1String("O'Brien")));
  const QString stored = builder.generate(querybuilder::ValueMode::Literals).sql();
  EXPECT_TRUE(stored.contains(QLatin1String("'O''Brien'"))) << stored.toStdString();
}

TEST_F(QuickConditions, PersonColumnsBelongToTheResultOnlyWithContactPersonConditions) {
  ApplyQuickFields(builder, {.Company = QStringLiteral("Meier")}, names);
  EXPECT_FALSE(SetSearchResultFields(builder));
  // These are the six address columns, with no person column among them.
  EXPECT_EQ(builder.state().results.size(), 6u);
  // The surname condition is what brings in the contact persons; the company condition from the
  // first call is reused under its remembered name.
  ApplyQuickFields(builder, {.Company = QStringLiteral("Meier"), .Surname = QStringLiteral("Muster")}, names);
  EXPECT_TRUE(SetSearchResultFields(builder));
  // Nachname is added last and without a name of its own, so the builder supplies the upper-case
  // one.
  EXPECT_EQ(builder.state().results.back().name, QStringLiteral("NACHNAME"));
}

TEST_F(QuickConditions, AListSelectionKeepsTheResultFieldsAndItsCountQueryCountsTheSameRows) {
  // The first name makes the selection reach the contact persons, which the check for AP.APEMAIL
  // below relies on.
  ApplyQuickFields(builder, {.Company = QStringLiteral("Meier"), .Firstname = QStringLiteral("Eva")}, names);
  SetListResultFields(builder, {});
  const auto list = builder.generate(querybuilder::ValueMode::Literals);
  EXPECT_TRUE(list.selectClause.contains(QLatin1String("AP.APEMAIL")));
  EXPECT_TRUE(list.selectClause.contains(QLatin1String("ADRESSE.SPERRE_AUTHORITY")));
  // Taken before the count query, to show afterwards that the number of result fields is back to
  // what it was.
  const std::size_t fields = builder.state().results.size();

  const QStringList count = CountSqlLines(builder);
  EXPECT_TRUE(count.first().contains(QLatin1String("COUNT(ADRESSE.ADRESS_ID)"))) << count.join(u'\n').toStdString();
  EXPECT_TRUE(count.first().contains(QLatin1String("ACNT")));
  // mid(1) drops the first line, where the two SELECT texts differ; everything after it must
  // match, or the count would cover other rows than the list.
  EXPECT_EQ(count.mid(1), list.sqlLines().mid(1));  // the same FROM and WHERE lines
  EXPECT_EQ(builder.state().results.size(), fields);
}

}  // namespace
}  // namespace velmora::contacts
