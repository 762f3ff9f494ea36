#pragma once

#include "platform/querybuilder/structure.h"

#include <QString>

#include <vector>

// The expressions a result field may hold, read against the model:
//   {Name}            a field found by name or label (Structure::findField)
//   ALIAS.FIELD       a field of the table with that alias
//   SUM(...), COUNT(...), MIN(...), MAX(...), AVG(...) over one of these,
//   COUNT(*)
// each optionally followed by "AS NAME". Nothing else is accepted, so a
// result field never brings SQL text of its own into a statement.
namespace velmora::querybuilder {

enum class Aggregate { None, Sum, Count, Min, Max, Avg };

struct ResultExpression {
  Aggregate aggregate = Aggregate::None;
  FieldRef ref;  // empty for COUNT(*)
  QString alias;

  bool isAggregate() const { return aggregate != Aggregate::None; }
  // The expression as SQL: "ADRESSE.FIRMA", "SUM(ADRESSE.TELEFONAKTION)", "COUNT(*)".
  QString sql() const;
  // The name of a result field that gives none: the alias, else the field's
  // name, else the aggregate's with the field's ("COUNT_ADRESS_ID").
  QString defaultName() const;
};

// Throws QueryError for text it cannot read or a field the model lacks.
ResultExpression parseResultExpression(const Structure& structure, const QString& text);

// `wanted`, or when one of `taken` has that name (without regard to case)
// the first free of wanted + "2", wanted + "3", ...
QString uniqueResultName(const std::vector<QString>& taken, const QString& wanted);

}  // namespace velmora::querybuilder
