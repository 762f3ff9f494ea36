/*
 * Turns the text of a result field into a checked aggregate, field reference and alias, and these
 * back into SQL. The parser peels the text from the outside: first the AS clause, then a function
 * call, then the operand, which must name a field of the model. The SQL is put together from the
 * resolved reference and the fixed function names, not from the text read.
 */
#include "platform/querybuilder/result_expression.h"

#include "platform/querybuilder/query_error.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace velmora::querybuilder {

namespace {

// Read in both directions: the parser finds the kind by name, aggregateName the name by kind. A
// new aggregate needs its row here and the array size raised.
constexpr std::array<std::pair<Aggregate, const char*>, 5> kAggregates{{
    {Aggregate::Sum, "SUM"},
    {Aggregate::Count, "COUNT"},
    {Aggregate::Min, "MIN"},
    {Aggregate::Max, "MAX"},
    {Aggregate::Avg, "AVG"},
}};

QString aggregateName(Aggregate aggregate) {
  for (const auto& [kind, name] : kAggregates) {
    if (kind == aggregate) return QLatin1String(name);
  }
  return {};
}

[[noreturn]] void refuse(const QString& text, const QString& why) {
  throw QueryError(QStringLiteral("Ergebnisfeld \"%1\": %2").arg(text, why));
}

FieldRef resolveOperand(const Structure& structure, const QString& text, const QString& operand) {
  // The braces are what allows a label with spaces or other signs; without them the text must fit
  // the strict pattern below.
  if (operand.size() >= 2 && operand.front() == u'{' && operand.back() == u'}') {
    const QString name = operand.mid(1, operand.size() - 2).trimmed();
    const FieldRef ref = structure.findField(name);
    if (!ref) refuse(text, QStringLiteral("unbekanntes Feld %1").arg(name));
    return ref;
  }
  static const QRegularExpression qualified(QStringLiteral("^([A-Za-z][A-Za-z0-9_$]*)\\.([A-Za-z][A-Za-z0-9_$]*)$"));
  const QRegularExpressionMatch m = qualified.match(operand);
  if (!m.hasMatch()) refuse(text, QStringLiteral("weder {Feld} noch TABELLE.FELD"));
  const FieldRef ref = structure.resolve(m.captured(1), m.captured(2));
  if (!ref) refuse(text, QStringLiteral("unbekanntes Feld %1").arg(operand));
  return ref;
}

}  // namespace

QString ResultExpression::sql() const {
  // The parser leaves ref empty for COUNT(*) alone, so an empty ref stands for the star.
  const QString column = ref ? ref.qualified() : QStringLiteral("*");
  return isAggregate() ? aggregateName(aggregate) + u'(' + column + u')' : column;
}

QString ResultExpression::defaultName() const {
  if (!alias.isEmpty()) return alias;
  if (!isAggregate()) return ref.field->name;
  return ref ? aggregateName(aggregate) + u'_' + ref.field->name : aggregateName(aggregate);
}

ResultExpression parseResultExpression(const Structure& structure, const QString& text) {
  ResultExpression result;
  QString body = text.trimmed();
  static const QRegularExpression asClause(QStringLiteral("\\s+AS\\s+(\\S+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch as = asClause.match(body);
  if (as.hasMatch()) {
    result.alias = as.captured(1);
    if (!isRegularIdentifier(result.alias)) refuse(text, QStringLiteral("ungültiger Name nach AS"));
    // Cut off before the call is matched, because that pattern must end in the closing
    // parenthesis.
    body = body.left(as.capturedStart()).trimmed();
  }
  // "sum ( {X} )" gives SUM and "{X}". "SUM(MAX({X}))" gets this far too, but its operand
  // "MAX({X})" is neither form resolveOperand takes, so calls do not nest.
  static const QRegularExpression call(QStringLiteral("^([A-Za-z]+)\\s*\\((.*)\\)$"));
  const QRegularExpressionMatch m = call.match(body);
  if (m.hasMatch()) {
    const QString function = m.captured(1).toUpper();
    const auto known = std::find_if(kAggregates.begin(), kAggregates.end(),
                                    [&](const auto& entry) { return function == QLatin1String(entry.second); });
    if (known == kAggregates.end()) refuse(text, QStringLiteral("unbekannte Funktion %1").arg(function));
    result.aggregate = known->first;
    const QString operand = m.captured(2).trimmed();
    if (operand == u"*") {
      if (result.aggregate != Aggregate::Count) refuse(text, QStringLiteral("\"*\" nur in COUNT"));
      return result;
    }
    result.ref = resolveOperand(structure, text, operand);
    return result;
  }
  if (body.isEmpty()) refuse(text, QStringLiteral("leer"));
  result.ref = resolveOperand(structure, text, body);
  return result;
}

QString uniqueResultName(const std::vector<QString>& taken, const QString& wanted) {
  const auto isTaken = [&](const QString& name) {
    return std::any_of(taken.begin(), taken.end(),
                       [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
  };
  if (!isTaken(wanted)) return wanted;
  // With "Summe" and "SUMME2" taken, "SUMME" becomes "SUMME3". The list is finite, so the loop
  // ends.
  for (int n = 2;; ++n) {
    const QString candidate = wanted + QString::number(n);
    if (!isTaken(candidate)) return candidate;
  }
}

}  // namespace velmora::querybuilder
