#pragma once

#include "platform/querybuilder/query_state.h"
#include "platform/querybuilder/sql_generator.h"
#include "platform/querybuilder/structure.h"

#include <QString>
#include <QStringList>

// One query over a selection model: the conditions tree and the result
// fields, built through operations that check every name against the model,
// its SQL, and its saved state.
//
// References to conditions and brackets stay valid until a row is added to
// or removed from the bracket that holds them; names stay valid for good
// (conditions are called "C1", "C2", ..., brackets "B1", "B2", ...).
namespace velmora::querybuilder {

class QueryBuilder {
 public:
  // The structure is not owned and must outlive the builder.
  explicit QueryBuilder(const Structure& structure);

  const Structure& structure() const { return *structure_; }
  const QueryState& state() const { return state_; }
  Bracket& mainBracket() { return state_.main; }

  // Adds a result field after the others. The expression is read against
  // the model (result_expression.h); the name is the expression's "AS" name,
  // else `name`, else the field's name, made unique by a number suffix
  // ("TELEFONAKTION" a second time becomes "TELEFONAKTION2"). Throws
  // QueryError for an expression the model cannot serve.
  const ResultField& addResultField(const QString& expression, const QString& name = {},
                                    Grouping grouping = Grouping::Plain, SortOrder sort = SortOrder::None);
  void clearResultFields() { state_.results.clear(); }

  // Adds a condition to `parent` (a bracket of this builder) at `index`
  // (-1: at the end). The field is "ALIAS.FIELD" or a field name or label
  // (first match in the model); the operator is looked up by name. Throws
  // QueryError for an unknown field or operator.
  Condition& addCondition(Bracket& parent, const QString& field, const QString& operatorName,
                          const QString& value1 = {}, const QString& value2 = {}, qsizetype index = -1);
  Bracket& addSubBracket(Bracket& parent, Logic logic = Logic::And, qsizetype index = -1);
  // Removes the condition or sub-bracket of that name; false when there is none.
  bool removeRow(const QString& name);
  // An empty main bracket with the logic "and".
  void clearConditions();

  Condition* condition(const QString& name) { return findCondition(state_.main, name); }
  Bracket* bracket(const QString& name) { return findBracket(state_.main, name); }

  // Wraps every run of conditions directly in the main bracket into a
  // sub-bracket with the main bracket's logic; when the main bracket says
  // "or" and holds more than one row then, its rows go into one "or"
  // sub-bracket. The main bracket then says "and", so that a row added to it
  // afterwards restricts the whole selection as it was.
  void regroupConditions();

  GeneratedSql generate(ValueMode mode = ValueMode::Parameters) const;

  QStringList saveState() const;
  // Replaces the state by a saved one. A text that does not parse, or that
  // names a table, field or operator the model lacks, or a result
  // expression it cannot serve, is refused as a whole with a QueryError; the
  // builder is then unchanged.
  void loadState(const QStringList& lines);
  // Checks a state against the model as loadState does and brings its names
  // to the model's spelling.
  void setState(QueryState state);

 private:
  QString nextName(QChar prefix);

  const Structure* structure_;
  QueryState state_;
  int nextNumber_ = 1;
};

}  // namespace velmora::querybuilder
