#pragma once

#include <QString>

#include <variant>
#include <vector>

// What a query says, apart from the model it is read against: the main
// bracket with its conditions and sub-brackets, and the result fields. It
// is the state the builder saves and restores; it names tables and fields
// by alias and name, so it stays valid when the model is loaded anew.
namespace velmora::querybuilder {

// The numbers are those of the builder's API and saved state.
enum class Logic { And = 0, Or = 1 };

struct Condition {
  QString name;
  bool enabled = true;
  QString table;  // alias
  QString field;
  QString op;  // operator name
  QString value1;
  QString value2;
};

struct Node;

struct Bracket {
  QString name;
  bool enabled = true;
  Logic logic = Logic::And;
  std::vector<Node> rows;
};

struct Node {
  std::variant<Condition, Bracket> item;

  bool isCondition() const { return std::holds_alternative<Condition>(item); }
  Condition* condition() { return std::get_if<Condition>(&item); }
  const Condition* condition() const { return std::get_if<Condition>(&item); }
  Bracket* bracket() { return std::get_if<Bracket>(&item); }
  const Bracket* bracket() const { return std::get_if<Bracket>(&item); }
};

// 0: the field is selected as it is. 2: the field belongs to a grouped
// result: an aggregate ("SUM({X})") is computed per group, any other field
// is one of the group's keys. A query with an aggregate groups by all its
// fields that are no aggregate, whatever their kind, so that its SQL is
// valid.
enum class Grouping { Plain = 0, Grouped = 2 };

enum class SortOrder { None, Ascending, Descending };

struct ResultField {
  QString expression;  // "{FIELD}", "TABLE.FIELD", "SUM({FIELD})", optionally " AS NAME"
  QString name;        // unique among the result fields (without regard to case)
  Grouping grouping = Grouping::Plain;
  SortOrder sort = SortOrder::None;
};

struct QueryState {
  Bracket main{QStringLiteral("Main"), true, Logic::And, {}};
  std::vector<ResultField> results;
};

// Finds a condition or bracket by name anywhere below `root` (the root
// itself included for brackets); nullptr when there is none.
Condition* findCondition(Bracket& root, const QString& name);
Bracket* findBracket(Bracket& root, const QString& name);

// The bracket that directly holds the row of that name; nullptr for the
// root itself and for a name that is not there.
Bracket* parentOf(Bracket& root, const QString& name);

// Whether the bracket holds an enabled condition, directly or in an enabled
// sub-bracket: only then does it restrict anything.
bool hasActiveCondition(const Bracket& bracket);

// Every name used in the tree (brackets and conditions).
std::vector<QString> namesIn(const Bracket& root);

}  // namespace velmora::querybuilder
