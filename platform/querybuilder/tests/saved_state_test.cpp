// The saved state of a query: written and read back to the same query, and
// refused as a whole when damaged.
#include "platform/querybuilder/saved_state.h"

#include "platform/querybuilder/query_builder.h"
#include "platform/querybuilder/query_error.h"
#include "shipped_model.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

namespace velmora::querybuilder {
namespace {

using testing::shippedModelWithDataField;

// A query with every kind of row, flag and text the format has to carry.
void buildRichQuery(QueryBuilder& b) {
  // Needs the model with the data field, as one condition names E12.WERT. The two results that ask
  // for the name TELEFONAKTION make the format carry a numbered name as well.
  b.addResultField("{ADRESS_ID}", {}, Grouping::Plain, SortOrder::Descending);
  b.addResultField("SUM({TELEFONAKTION})", "TELEFONAKTION", Grouping::Grouped);
  b.addResultField("{TELEFONAKTION}", "TELEFONAKTION", Grouping::Grouped, SortOrder::Ascending);
  b.addResultField("{Geburtstag}", "Geburtstag \"Ehefrau\"");
  b.mainBracket().logic = Logic::Or;
  Bracket& company = b.addSubBracket(b.mainBracket(), Logic::Or);
  // Quotes, a backslash, a line feed, a tab and a carriage return would break a line-based quoted
  // format unless escaped. ContainsStr uses one value, yet the second has to be kept too.
  b.addCondition(company, "Firma", "ContainsStr", "O'Neill \"Bau\" \\ 100%", "zweiter\nWert\tmit\rZeichen");
  // Blanks at both ends of a value must survive, although blanks around a line are dropped on
  // reading.
  b.addCondition(company, "Firma2", "ContainsStr", "  Blanks am Rand  ").enabled = false;
  Bracket& inner = b.addSubBracket(company, Logic::And);
  b.addCondition(inner, "E12.WERT", "Equal", "Ja");
  // Only the bracket is switched off; its condition stays enabled, so both flags have to be saved
  // separately.
  inner.enabled = false;
  b.addCondition(b.mainBracket(), "DATUM", "Between", "01.01.2026", "31.12.2026");
  b.addCondition(b.mainBracket(), "EMail", "IsNull");
}

// Compares the saved lines as well as the SQL, because disabled rows and unused second values do
// not show in the statement.
TEST(SavedState, RoundTripGivesTheSameQuery) {
  const Structure model = shippedModelWithDataField();
  QueryBuilder original(model);
  buildRichQuery(original);
  const QStringList saved = original.saveState();

  QueryBuilder restored(model);
  restored.loadState(saved);
  EXPECT_EQ(restored.saveState(), saved);
  EXPECT_EQ(restored.generate(ValueMode::Literals).sqlLines(), original.generate(ValueMode::Literals).sqlLines());
  // Row 0 of the main bracket is the company bracket and its row 0 the first Firma condition.
  // Names are part of the saved state, so the original's name finds the condition in the restored
  // builder.
  const Condition* c = restored.condition(original.state().main.rows[0].bracket()->rows[0].condition()->name);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value1, "O'Neill \"Bau\" \\ 100%");
  EXPECT_EQ(c->value2, "zweiter\nWert\tmit\rZeichen");
  EXPECT_EQ(restored.state().results[3].name, "Geburtstag \"Ehefrau\"");

  // Lines as a configuration file may hand them back: indented, CR LF, blank lines.
  QString text;
  // Writing the parsed state again must give the lines as first saved, without the indents and
  // blank lines added here.
  for (const QString& line : saved) text += "  " + line + "\r\n\r\n";
  const StateParseResult parsed = parseSavedState(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
  EXPECT_EQ(writeSavedState(parsed.state), saved);

  // New names after a restore never repeat the restored ones.
  const QString added = restored.addCondition(restored.mainBracket(), "Ort", "Equal", "x").name;
  const std::vector<QString> names = namesIn(restored.state().main);
  // The list is taken after the row was added and so holds the new name itself: a count of 1 means
  // no restored row has it, 2 would be a clash.
  EXPECT_EQ(std::count(names.begin(), names.end(), added), 1);
}

QString valid() {
  return "VELMORA-QUERY 1\n"
         "BRACKET Main AND ON\n"
         "COND C1 ON ADRESSE.ORT Equal \"Bonn\" \"\"\n"
         "BRACKET B2 OR OFF\n"
         "END\n"
         "END\n"
         "RESULT \"{ADRESS_ID}\" \"ADRESS_ID\" 0 NONE\n"
         "END-QUERY\n";
}

// Replaces all occurrences, so the text to look for must be long enough to hit one place:
// "{ADRESS_ID}" with its braces occurs once, ADRESS_ID twice.
QString replaced(const QString& from, const QString& to) {
  QString text = valid();
  EXPECT_TRUE(text.contains(from)) << from.toStdString();
  return text.replace(from, to);
}

struct DamagedCase {
  const char* name;
  QString text;
  int line;  // of the error; 0: the text as a whole
};

const std::vector<DamagedCase> kDamaged = {
    {"Empty", "", 0},
    {"CutBeforeTheEnd", replaced("END-QUERY\n", ""), 0},
    {"CutInsideABracket", valid().left(valid().indexOf("END\nEND")), 0},
    {"OtherFormat", replaced("VELMORA-QUERY 1", "SIMPLE-QUERY 1"), 1},
    {"LaterVersion", replaced("VELMORA-QUERY 1", "VELMORA-QUERY 2"), 1},
    {"UnknownKeyword", replaced("BRACKET B2 OR OFF", "GROUP B2 OR OFF"), 4},
    {"LogicNeitherAndNorOr", replaced("OR OFF", "XOR OFF"), 4},
    {"FlagNeitherOnNorOff", replaced("C1 ON", "C1 YES"), 3},
    {"UnclosedQuote", replaced("\"Bonn\"", "\"Bonn"), 3},
    {"UnknownEscape", replaced("\"Bonn\"", "\"Bo\\qnn\""), 3},
    {"MissingValue", replaced(" \"Bonn\" \"\"", " \"Bonn\""), 3},
    {"ExtraToken", replaced("END\nEND", "END x\nEND"), 5},
    {"FieldWithoutTable", replaced("ADRESSE.ORT", "ORT"), 3},
    {"FieldWithSql", replaced("ADRESSE.ORT", "ADRESSE.ORT;DROP"), 3},
    {"DuplicateName", replaced("B2 OR", "C1 OR"), 4},
    {"ConditionOutsideTheMainBracket", replaced("RESULT", "COND C9 ON ADRESSE.ORT Equal \"\" \"\"\nRESULT"), 7},
    {"SecondMainBracket", replaced("RESULT", "BRACKET X AND ON\nEND\nRESULT"), 7},
    {"UnbalancedEnd", replaced("END\nEND\n", "END\nEND\nEND\n"), 7},
    {"GroupingKindOne", replaced("0 NONE", "1 NONE"), 7},
    {"UnknownSortOrder", replaced("0 NONE", "0 UP"), 7},
    {"DuplicateResultName", replaced("END-QUERY", "RESULT \"{PLZ}\" \"adress_id\" 0 NONE\nEND-QUERY"), 8},
    {"TextAfterTheEnd", valid() + "RESULT \"{PLZ}\" \"PLZ\" 0 NONE\n", 9},
};

class SavedStateDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(SavedStateDamaged, IsRefusedAsAWhole) {
  // The unchanged text has to parse, so that the refusal comes from the damage alone.
  ASSERT_TRUE(parseSavedState(valid()).ok());
  const StateParseResult parsed = parseSavedState(GetParam().text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error->line, GetParam().line) << parsed.error->message.toStdString();
  EXPECT_TRUE(parsed.state.main.rows.empty());
  EXPECT_TRUE(parsed.state.results.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SavedStateDamaged, ::testing::ValuesIn(kDamaged), velmora::testing::caseName);

// Both loops include the limit, so the text nests one bracket more than kMaxBracketDepth, counting
// the outermost. Names differ and every bracket is closed, which leaves the depth as the only
// fault.
TEST(SavedStateDamagedBeyondTheFormat, TooDeepNestingIsRefused) {
  QString text = "VELMORA-QUERY 1\n";
  for (int i = 0; i <= kMaxBracketDepth; ++i) text += QString("BRACKET B%1 AND ON\n").arg(i);
  for (int i = 0; i <= kMaxBracketDepth; ++i) text += "END\n";
  text += "END-QUERY\n";
  EXPECT_FALSE(parseSavedState(text).ok());
}

// A state that parses but names what the model lacks leaves the builder as it was.
TEST(SavedStateAgainstTheModel, UnknownNamesLeaveTheBuilderUnchanged) {
  const Structure model = shippedModelWithDataField();
  QueryBuilder b(model);
  b.addResultField("{PLZ}");
  b.addCondition(b.mainBracket(), "Ort", "Equal", "Bonn");
  const QStringList before = b.saveState();
  // An unknown field, an unknown table, an unknown operator and an unknown result field, each in a
  // text that parses; the last text already fails in the parser and must have the same effect.
  for (const QString& damaged :
       {replaced("ADRESSE.ORT", "ADRESSE.HOBBY"), replaced("ADRESSE.ORT", "E99.WERT"), replaced("Equal", "Resembles"),
        replaced("{ADRESS_ID}", "{Hobby}"), replaced("VELMORA-QUERY 1", "VELMORA-QUERY 2")}) {
    // The split leaves an empty last entry after the final line break; blank lines are skipped, so
    // it is no error of its own.
    EXPECT_THROW(b.loadState(damaged.split('\n')), QueryError) << damaged.toStdString();
    EXPECT_EQ(b.saveState(), before);
  }
  // Names are read without regard to case and kept in the model's spelling.
  b.loadState(replaced("ADRESSE.ORT Equal", "adresse.Ort equal").split('\n'));
  // The load replaced the old query. B2 is off and empty and adds no line.
  EXPECT_EQ(b.generate(ValueMode::Literals).conditionLines, QStringList{"ADRESSE.ORT = 'Bonn'"});
  EXPECT_EQ(b.state().main.rows[0].condition()->op, "Equal");
}

}  // namespace
}  // namespace velmora::querybuilder
