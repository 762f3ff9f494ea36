#pragma once

#include "platform/querybuilder/query_state.h"
#include "platform/querybuilder/structure.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// Turns a query state into a SELECT statement over the model.
//
// - SELECT: the result fields in order, each expression AS "NAME" (a result
//   name that is no identifier keeps its spelling in the quotes).
// - FROM: the main table, then every table that a result field or an active
//   condition uses, joined over the links on the shortest way from the main
//   table (a table is joined once, with the tables on its way before it).
// - WHERE: the enabled conditions of the main bracket and its enabled
//   sub-brackets; a disabled condition, and a bracket that is left without
//   an enabled condition, leave no trace. One line per row of the main
//   bracket, the second and later beginning with "AND " or "OR ".
// - GROUP BY: when a result field is an aggregate or grouped, every result
//   field that is no aggregate. ORDER BY: the sorted result fields.
//
// Condition values become query parameters (":P1", ":P2", ... in the order
// they appear) or, for SQL text that is stored and run later, literals
// (sql_value.h). Table and field names come from the model only. Throws
// QueryError for an unknown table, field or operator, a value that does not
// fit its field, a query without result fields, or a table that no link
// reaches.
namespace velmora::querybuilder {

enum class ValueMode { Parameters, Literals };

struct QueryParameter {
  QString name;  // "P1": the statement says ":P1"
  QVariant value;
};

struct GeneratedSql {
  QString selectClause;
  QStringList fromLines;
  QStringList conditionLines;
  QString groupByClause;
  QString orderClause;
  std::vector<QueryParameter> parameters;

  QStringList sqlLines() const;
  QString sql() const { return sqlLines().join(u'\n'); }
  // The select clause, a blank and the FROM lines (as a stored list keeps it).
  QString selectText() const;
  // "WHERE " and the condition lines, or empty without conditions.
  QString whereText() const;
};

GeneratedSql generateSql(const Structure& structure, const QueryState& state, ValueMode mode);

}  // namespace velmora::querybuilder
