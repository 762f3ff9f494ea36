/*
 * Builds a SELECT from a query state. generateSql parses the result expressions first, then has a
 * ConditionWriter turn the bracket tree into text; fromLines comes after both, because it joins
 * the tables that they turned out to need. Parameters are numbered while the conditions are
 * written, so the order of writing decides their names. Anything that cannot be expressed ends in
 * a QueryError, and no partial statement is returned.
 */
#include "platform/querybuilder/sql_generator.h"

#include "platform/querybuilder/query_error.h"
#include "platform/querybuilder/result_expression.h"
#include "platform/querybuilder/sql_value.h"

#include <QHash>
#include <QSet>

#include <deque>
#include <optional>

namespace velmora::querybuilder {

namespace {

// A result alias as SQL, always in double quotes so that a name that is a
// reserved word ("POSITION", "DATE") still works: a regular identifier in
// upper case (the name the server would give it unquoted), anything else
// (a label with blanks) as it is, its quotes doubled.
QString aliasSql(const QString& name) {
  // Summe becomes "SUMME"; a label such as Preis "neu" keeps its case and becomes "Preis ""neu""".
  QString text = isRegularIdentifier(name) ? name.toUpper() : name;
  text.replace(u'"', QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

// Writes the conditions of one statement and gathers the aliases and parameters they use on the
// way. The numbering goes by the parameters gathered so far, so a statement needs a single writer
// for all its conditions.
class ConditionWriter {
 public:
  ConditionWriter(const Structure& structure, ValueMode mode) : structure_(structure), mode_(mode) {}

  // The text of the bracket's active rows joined by its logic, or nothing.
  std::optional<QString> bracket(const Bracket& b, bool parenthesise) {
    QStringList parts;
    for (const Node& row : b.rows) {
      // A row without text is dropped before joining, so it leaves no stray AND or OR behind.
      if (std::optional<QString> text = node(row)) parts << *text;
    }
    if (parts.isEmpty()) return std::nullopt;
    const QString joined = parts.join(logicWord(b.logic));
    // Two parts under OR give (C1 OR C2), which an AND outside cannot split. A single part needs
    // no parentheses: if it is a bracket with several parts, it has brought its own.
    return parenthesise && parts.size() > 1 ? u'(' + joined + u')' : joined;
  }

  // Reads the rows and the logic of the main bracket but not its enabled flag. If the first row is
  // disabled, the next one with a text starts the list without a logic word.
  QStringList mainLines(const Bracket& main) {
    QStringList lines;
    for (const Node& row : main.rows) {
      std::optional<QString> text = node(row);
      if (!text) continue;
      lines << (lines.isEmpty() ? *text : logicWord(main.logic).trimmed() + u' ' + *text);
    }
    return lines;
  }

  const QSet<QString>& usedAliases() const { return aliases_; }
  // Moves the parameters out, so it belongs after mainLines; the aliases stay readable afterwards.
  std::vector<QueryParameter> takeParameters() { return std::move(parameters_); }

 private:
  static QString logicWord(Logic logic) {
    return logic == Logic::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
  }

  // A disabled row is left before anything in it is resolved, so an unknown field there raises no
  // error and pulls in no table. A row that is no condition must be a bracket.
  std::optional<QString> node(const Node& row) {
    if (const Condition* c = row.condition()) return c->enabled ? std::optional(condition(*c)) : std::nullopt;
    const Bracket& b = *row.bracket();
    return b.enabled ? bracket(b, true) : std::nullopt;
  }

  // With two parameters gathered, the next is stored as P3 and written as :P3. In Literals mode
  // nothing is recorded.
  QString value(const SqlValue& v) {
    if (mode_ == ValueMode::Literals) return v.literal;
    const QString name = u'P' + QString::number(parameters_.size() + 1);
    parameters_.push_back({name, v.value});
    return u':' + name;
  }

  QString condition(const Condition& c) {
    const FieldRef ref = structure_.resolve(c.table, c.field);
    if (!ref) throw QueryError(QStringLiteral("Bedingung %1: unbekanntes Feld %2.%3").arg(c.name, c.table, c.field));
    const OperatorDef* op = structure_.findOperator(c.op);
    if (!op) throw QueryError(QStringLiteral("Bedingung %1: unbekannter Operator %2").arg(c.name, c.op));
    aliases_.insert(ref.table->alias);
    const QString column = ref.qualified();
    const FieldType type = ref.field->type;
    // typed reads the text by the field's type, while text passes it as a string whatever the
    // type: a "starts with" search for 5 on an integer field hands over the string, not the
    // number.
    const auto typed = [&](const QString& text) { return value(sqlValue(type, text)); };
    const auto text = [&](const QString& t) { return value(sqlStringValue(t)); };
    const QString like = QStringLiteral(" ESCAPE '\\'");
    switch (op->kind) {
      case OperatorKind::Equal: return column + u" = " + typed(c.value1);
      case OperatorKind::NotEqual: return column + u" <> " + typed(c.value1);
      case OperatorKind::Greater: return column + u" > " + typed(c.value1);
      case OperatorKind::GreaterOrEqual: return column + u" >= " + typed(c.value1);
      case OperatorKind::Less: return column + u" < " + typed(c.value1);
      case OperatorKind::LessOrEqual: return column + u" <= " + typed(c.value1);
      case OperatorKind::Containing: return column + u" CONTAINING " + text(c.value1);
      // Escaping comes before the outer % signs are added, so that these remain wildcards: 50%
      // becomes %50\%%.
      case OperatorKind::Contains: return column + u" LIKE " + text(u'%' + escapeLikeText(c.value1) + u'%') + like;
      case OperatorKind::StartsWith: return column + u" STARTING WITH " + text(c.value1);
      case OperatorKind::Like: return column + u" LIKE " + text(likePatternFromUserPattern(c.value1)) + like;
      case OperatorKind::IsNull: return column + u" IS NULL";
      case OperatorKind::IsNotNull: return column + u" IS NOT NULL";
      case OperatorKind::Between: {
        // Needs its own statement: C++ does not fix the order in which the operands of + are
        // evaluated, and the lower bound must get the first parameter number.
        const QString low = typed(c.value1);
        return column + u" BETWEEN " + low + u" AND " + typed(c.value2);
      }
      case OperatorKind::In: {
        QStringList items;
        // "1; 2;;3" gives three items, each with its own literal or parameter; blank items are
        // skipped.
        for (const QString& item : c.value1.split(u';')) {
          if (!item.trimmed().isEmpty()) items << typed(item.trimmed());
        }
        if (items.isEmpty()) throw QueryError(QStringLiteral("Bedingung %1: keine Werte für \"in\"").arg(c.name));
        return column + u" IN (" + items.join(QStringLiteral(", ")) + u')';
      }
    }
    throw QueryError(QStringLiteral("Bedingung %1: Operator ohne Bedeutung").arg(c.name));
  }

  const Structure& structure_;
  ValueMode mode_;
  QSet<QString> aliases_;
  std::vector<QueryParameter> parameters_;
};

// One hop of the search in fromLines, stored under the alias it leads to. The main table's entry
// has a null link, which the walk back stops short of reading.
struct Step {
  const Link* link = nullptr;
  bool reversed = false;  // walked from the link's target to its source
};

// Walked backwards, the link's target is already in FROM and its source is joined on the right, so
// the outer sides swap: a LEFT OUTER link from A to B, entered from B, becomes B RIGHT OUTER JOIN
// A and still keeps all rows of A.
QString joinWord(LinkKind kind, bool reversed) {
  switch (kind) {
    case LinkKind::Inner: return QStringLiteral("INNER JOIN");
    case LinkKind::LeftOuter: return reversed ? QStringLiteral("RIGHT OUTER JOIN") : QStringLiteral("LEFT OUTER JOIN");
    case LinkKind::RightOuter: return reversed ? QStringLiteral("LEFT OUTER JOIN") : QStringLiteral("RIGHT OUTER JOIN");
  }
  return QStringLiteral("INNER JOIN");
}

QString tableSql(const Table& t) { return t.name == t.alias ? t.name : t.name + u' ' + t.alias; }

QStringList fromLines(const Structure& structure, const std::vector<QString>& needed) {
  const Table* main = structure.mainTable();
  if (!main) throw QueryError(QStringLiteral("Das Modell enthält keine Tabelle"));
  // Shortest ways from the main table over the links, both directions.
  QHash<QString, Step> reachedBy;
  reachedBy.insert(main->alias, {});
  std::deque<QString> queue{main->alias};
  while (!queue.empty()) {
    const QString alias = queue.front();
    queue.pop_front();
    for (const Link& link : structure.links()) {
      const bool forward = link.fromAlias == alias;
      if (!forward && link.toAlias != alias) continue;
      const QString next = forward ? link.toAlias : link.fromAlias;
      // Breadth-first order makes the first way found a shortest one. Skipping known aliases also
      // ends the search when links form a ring.
      if (reachedBy.contains(next)) continue;
      reachedBy.insert(next, {&link, !forward});
      queue.push_back(next);
    }
  }
  QStringList lines{u"FROM " + tableSql(*main)};
  QSet<QString> joined{main->alias};
  for (const QString& alias : needed) {
    if (!reachedBy.contains(alias)) {
      throw QueryError(QStringLiteral("Keine Verknüpfung zur Tabelle %1").arg(alias));
    }
    std::vector<Step> way;
    // Collects hops backwards until a joined table is met. With main table A and links A-B and
    // B-C, needing C collects C, then B; the loop below reverses this, because the ON of C names
    // B. For the main table itself the way stays empty.
    for (QString at = alias; !joined.contains(at);) {
      const Step step = reachedBy.value(at);
      way.push_back(step);
      at = step.reversed ? step.link->toAlias : step.link->fromAlias;
    }
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
      const Link& link = *it->link;
      const QString target = it->reversed ? link.fromAlias : link.toAlias;
      // The lookup of the target relies on Structure::addLink having accepted only links between
      // known tables.
      lines << joinWord(link.kind, it->reversed) + u' ' + tableSql(*structure.table(target)) + u" ON " +
                   link.fromAlias + u'.' + link.fromField + u" = " + link.toAlias + u'.' + link.toField;
      joined.insert(target);
    }
  }
  return lines;
}

}  // namespace

QStringList GeneratedSql::sqlLines() const {
  QStringList lines{selectClause};
  lines << fromLines;
  for (qsizetype i = 0; i < conditionLines.size(); ++i) {
    lines << (i == 0 ? u"WHERE " + conditionLines[i] : conditionLines[i]);
  }
  if (!groupByClause.isEmpty()) lines << groupByClause;
  if (!orderClause.isEmpty()) lines << orderClause;
  return lines;
}

QString GeneratedSql::selectText() const { return selectClause + u' ' + fromLines.join(u' '); }

QString GeneratedSql::whereText() const {
  return conditionLines.isEmpty() ? QString() : u"WHERE " + conditionLines.join(u' ');
}

GeneratedSql generateSql(const Structure& structure, const QueryState& state, ValueMode mode) {
  if (state.results.empty()) throw QueryError(QStringLiteral("Die Abfrage hat keine Ergebnisfelder"));
  GeneratedSql out;
  std::vector<QString> needed;
  const auto need = [&](const QString& alias) {
    if (std::find(needed.begin(), needed.end(), alias) == needed.end()) needed.push_back(alias);
  };

  QStringList columns;
  QStringList groupKeys;
  QStringList order;
  bool grouped = false;
  for (qsizetype i = 0; i < qsizetype(state.results.size()); ++i) {
    const ResultField& field = state.results[i];
    const ResultExpression expr = parseResultExpression(structure, field.expression);
    if (expr.ref) need(expr.ref.table->alias);
    const QString name = field.name.isEmpty() ? expr.defaultName() : field.name;
    columns << expr.sql() + u" AS " + aliasSql(name);
    // One such field turns grouping on for the whole statement. Keys are gathered regardless,
    // since a later field may be the one that does it.
    grouped = grouped || expr.isAggregate() || field.grouping == Grouping::Grouped;
    if (!expr.isAggregate()) groupKeys << expr.sql();
    if (field.sort != SortOrder::None) {
      // An aggregate is sorted by its column position, counted from 1: as the second result field
      // it gives the key 2.
      const QString key = expr.isAggregate() ? QString::number(i + 1) : expr.sql();
      order << (field.sort == SortOrder::Descending ? key + QStringLiteral(" DESC") : key);
    }
  }
  out.selectClause = u"SELECT " + columns.join(QStringLiteral(", "));

  ConditionWriter writer(structure, mode);
  out.conditionLines = writer.mainLines(state.main);
  out.parameters = writer.takeParameters();
  const Table* main = structure.mainTable();
  // Tables used by conditions alone follow those of the result fields, in model order, which keeps
  // the order of joins stable.
  for (const Table& t : structure.tables()) {
    if (&t != main && writer.usedAliases().contains(t.alias)) need(t.alias);
  }
  out.fromLines = fromLines(structure, needed);

  groupKeys.removeDuplicates();
  // With aggregates alone there is no key, so the clause is left out and the whole result forms
  // one group.
  if (grouped && !groupKeys.isEmpty()) out.groupByClause = u"GROUP BY " + groupKeys.join(QStringLiteral(", "));
  if (!order.isEmpty()) out.orderClause = u"ORDER BY " + order.join(QStringLiteral(", "));
  return out;
}

}  // namespace velmora::querybuilder
