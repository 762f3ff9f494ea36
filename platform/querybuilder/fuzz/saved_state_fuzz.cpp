// Fuzz target of the saved-state parser. A text either parses or is refused
// with nothing of it kept; what parses writes back to a text that parses to
// the same lines. Checked against a small model it is either refused with a
// QueryError (the builder keeping its state) or loads, saves and loads again
// to the same lines, and yields statements in both value modes (or a
// QueryError for a value that does not fit its field).
#include "platform/querybuilder/model_file.h"
#include "platform/querybuilder/query_builder.h"
#include "platform/querybuilder/query_error.h"
#include "platform/querybuilder/saved_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace velmora::querybuilder;

void check(bool condition) {
  if (!condition) std::abort();
}

const Structure& model() {
  static const Structure s = [] {
    Structure m;
    check(!readSelectionModel(R"(<selection-model version="1">
      <table name="ADRESSE">
        <field name="ADRESS_ID" type="integer"/><field name="FIRMA" type="string"/><field name="ORT" type="string"/>
        <field name="DATUM" type="date"/><field name="BETRAG" type="currency"/>
      </table>
      <table name="AP"><field name="VORNAME" type="string"/><field name="GEBURTSTAG" type="timestamp"/></table>
      <link from="ADRESSE.ADRESS_ID" to="AP.ADRESS_ID" kind="left"/>
    </selection-model>)",
                              m));
    check(!readOperatorDefinitions(R"(<operators version="1">
      <operator name="Equal" kind="equal"/><operator name="Like" kind="like"/><operator name="Between" kind="between"/>
      <operator name="In" kind="in"/><operator name="IsNull" kind="is-null"/><operator name="contains" kind="contains"/>
    </operators>)",
                                   m));
    return m;
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const StateParseResult parsed = parseSavedState(text);
  if (!parsed.ok()) {
    check(parsed.state.main.rows.empty() && parsed.state.results.empty());
    return 0;
  }
  const QStringList written = writeSavedState(parsed.state);
  const StateParseResult again = parseSavedState(written);
  check(again.ok());
  check(writeSavedState(again.state) == written);

  QueryBuilder builder(model());
  try {
    builder.loadState(written);
  } catch (const QueryError&) {
    check(builder.saveState() == writeSavedState(QueryState{}));
    return 0;
  }
  // Loading brings names to the model's spelling; a second round changes nothing.
  const QStringList normalized = builder.saveState();
  QueryBuilder second(model());
  second.loadState(normalized);
  check(second.saveState() == normalized);
  for (const ValueMode mode : {ValueMode::Parameters, ValueMode::Literals}) {
    try {
      const GeneratedSql sql = builder.generate(mode);
      check(sql.selectClause.startsWith(QStringLiteral("SELECT ")));
      check(mode == ValueMode::Parameters || sql.parameters.empty());
    } catch (const QueryError&) {
    }
  }
  return 0;
}
