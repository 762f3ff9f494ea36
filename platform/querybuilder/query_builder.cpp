/*
 * Builds and edits one query state and turns it into SQL or saved text. Rows added singly are
 * looked up in the model first and take over its spelling; a saved state is parsed as a whole and
 * then passes through setState, which replaces state_ after its last check. Conditions and
 * brackets draw their names from the one counter nextNumber_, which setState moves past the
 * numbers it finds, so new names do not meet loaded ones.
 */
#include "platform/querybuilder/query_builder.h"

#include "platform/querybuilder/query_error.h"
#include "platform/querybuilder/result_expression.h"
#include "platform/querybuilder/saved_state.h"

#include <algorithm>

namespace velmora::querybuilder {

namespace {

// Text with a dot is tried as alias and field first, then as a name or label, since a label may
// hold a dot itself. A miss throws, so callers get a filled reference.
FieldRef lookupField(const Structure& structure, const QString& field) {
  FieldRef ref = field.contains(u'.') ? structure.resolve(field) : FieldRef{};
  if (!ref) ref = structure.findField(field);
  if (!ref) throw QueryError(QStringLiteral("Unbekanntes Feld: %1").arg(field));
  return ref;
}

// Rewrites rows as it checks them, so a throw halfway leaves a half-changed tree: pass a copy that
// can be dropped, as setState does. Disabled rows are checked too.
void checkAgainstModel(const Structure& structure, Bracket& bracket) {
  for (Node& row : bracket.rows) {
    if (Bracket* inner = row.bracket()) {
      checkAgainstModel(structure, *inner);
      continue;
    }
    Condition& c = *row.condition();
    const FieldRef ref = structure.resolve(c.table, c.field);
    if (!ref) throw QueryError(QStringLiteral("Unbekanntes Feld: %1.%2").arg(c.table, c.field));
    const OperatorDef* op = structure.findOperator(c.op);
    if (!op) throw QueryError(QStringLiteral("Unbekannter Operator: %1").arg(c.op));
    c.table = ref.table->alias;
    c.field = ref.field->name;
    c.op = op->name;
  }
}

bool removeFrom(Bracket& bracket, const QString& name) {
  for (auto it = bracket.rows.begin(); it != bracket.rows.end(); ++it) {
    const Condition* c = it->condition();
    if (c ? c->name == name : it->bracket()->name == name) {
      bracket.rows.erase(it);
      return true;
    }
    if (Bracket* inner = it->bracket(); inner && removeFrom(*inner, name)) return true;
  }
  return false;
}

// The number after the prefix letter of a name the builder gave ("C12" → 12).
int numberOf(const QString& name) {
  // "Main", "C" and "Cost" give 0, which does not raise the highest number setState looks for.
  if (name.size() < 2 || (name[0] != u'C' && name[0] != u'B')) return 0;
  bool ok = false;
  const int n = name.mid(1).toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

QueryBuilder::QueryBuilder(const Structure& structure) : structure_(&structure) {}

// One counter serves both letters: a condition, a bracket and a condition on a new builder become
// C1, B2 and C3. Removing rows gives no number back.
QString QueryBuilder::nextName(QChar prefix) { return prefix + QString::number(nextNumber_++); }

const ResultField& QueryBuilder::addResultField(const QString& expression, const QString& name, Grouping grouping,
                                                SortOrder sort) {
  // Parsed before state_ is touched, so a refused expression adds nothing.
  const ResultExpression expr = parseResultExpression(*structure_, expression);
  QString wanted = !expr.alias.isEmpty() ? expr.alias : name.isEmpty() ? expr.defaultName() : name;
  std::vector<QString> taken;
  for (const ResultField& r : state_.results) taken.push_back(r.name);
  state_.results.push_back({expression, uniqueResultName(taken, wanted), grouping, sort});
  return state_.results.back();
}

Condition& QueryBuilder::addCondition(Bracket& parent, const QString& field, const QString& operatorName,
                                      const QString& value1, const QString& value2, qsizetype index) {
  const FieldRef ref = lookupField(*structure_, field);
  const OperatorDef* op = structure_->findOperator(operatorName);
  if (!op) throw QueryError(QStringLiteral("Unbekannter Operator: %1").arg(operatorName));
  Condition c{nextName(u'C'), true, ref.table->alias, ref.field->name, op->name, value1, value2};
  // A negative index or one past the end appends; with three rows, 3 and 7 both give the end.
  const auto at = index < 0 || index > qsizetype(parent.rows.size()) ? parent.rows.end() : parent.rows.begin() + index;
  return *parent.rows.insert(at, Node{std::move(c)})->condition();
}

Bracket& QueryBuilder::addSubBracket(Bracket& parent, Logic logic, qsizetype index) {
  Bracket b{nextName(u'B'), true, logic, {}};
  const auto at = index < 0 || index > qsizetype(parent.rows.size()) ? parent.rows.end() : parent.rows.begin() + index;
  return *parent.rows.insert(at, Node{std::move(b)})->bracket();
}

bool QueryBuilder::removeRow(const QString& name) { return removeFrom(state_.main, name); }

void QueryBuilder::clearConditions() {
  state_.main.rows.clear();
  state_.main.logic = Logic::And;
  state_.main.enabled = true;
}

void QueryBuilder::regroupConditions() {
  Bracket& main = state_.main;
  // Each pass wraps the first run of conditions; the walk starts again
  // whenever the rows changed, until no condition is left directly in it.
  for (;;) {
    // An "or" main bracket with C1, C2, B3, C4 and the next number 5 becomes B5(C1, C2), B3,
    // B6(C4) after two passes; below, B7 then takes in all three as the single row.
    const auto first = std::find_if(main.rows.begin(), main.rows.end(), [](const Node& n) { return n.isCondition(); });
    if (first == main.rows.end()) break;
    const auto end = std::find_if(first, main.rows.end(), [](const Node& n) { return !n.isCondition(); });
    Bracket wrapped{nextName(u'B'), true, main.logic, {}};
    std::move(first, end, std::back_inserter(wrapped.rows));
    // erase returns the place where the run stood, so the new bracket keeps its position among the
    // other rows.
    const auto at = main.rows.erase(first, end);
    main.rows.insert(at, Node{std::move(wrapped)});
  }
  if (main.logic == Logic::Or && main.rows.size() > 1) {
    Bracket all{nextName(u'B'), true, Logic::Or, std::move(main.rows)};
    main.rows.clear();
    main.rows.push_back(Node{std::move(all)});
  }
  main.logic = Logic::And;
}

GeneratedSql QueryBuilder::generate(ValueMode mode) const { return generateSql(*structure_, state_, mode); }

QStringList QueryBuilder::saveState() const { return writeSavedState(state_); }

void QueryBuilder::loadState(const QStringList& lines) {
  StateParseResult parsed = parseSavedState(lines);
  if (!parsed.ok()) {
    const StateParseError& e = *parsed.error;
    throw QueryError(e.line > 0 ? QStringLiteral("Gespeicherte Abfrage, Zeile %1: %2").arg(e.line).arg(e.message)
                                : QStringLiteral("Gespeicherte Abfrage: %1").arg(e.message));
  }
  setState(std::move(parsed.state));
}

void QueryBuilder::setState(QueryState state) {
  checkAgainstModel(*structure_, state.main);
  const std::vector<QString> names = namesIn(state.main);
  for (auto it = names.begin(); it != names.end(); ++it) {
    if (!isStateName(*it) || std::find(std::next(it), names.end(), *it) != names.end()) {
      throw QueryError(QStringLiteral("Ungültiger oder doppelter Name: %1").arg(*it));
    }
  }
  // Parsed for its refusal alone; the stored text stays as it was given.
  for (const ResultField& r : state.results) parseResultExpression(*structure_, r.expression);
  int highest = 0;
  for (const QString& n : names) highest = std::max(highest, numberOf(n));
  state_ = std::move(state);
  // With C4 and B9 loaded, the next name carries 10.
  nextNumber_ = highest + 1;
}

}  // namespace velmora::querybuilder
