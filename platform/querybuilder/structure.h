#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

// The selection model: the tables a query may use (each under an alias),
// their fields with display labels and groups, the links that join them and
// the operators a condition may name. The first table is the query's main
// table; every other table is reached from it over links.
//
// Table names, aliases and field names go into SQL text as they stand, so
// the structure accepts only regular SQL identifiers for them (a letter,
// then letters, digits, "_" or "$", at most 63 characters) and keeps them in
// upper case. Labels and groups are free text.
namespace velmora::querybuilder {

enum class FieldType { String, Integer, Float, Currency, Date, Time, Timestamp, Memo };

// The values a field offers for choosing: fixed pairs of stored value and
// caption, or a statement (two columns: value, caption) that the panel runs.
struct ValueList {
  QString sql;
  QList<QPair<QString, QString>> items;

  bool isEmpty() const { return sql.isEmpty() && items.isEmpty(); }
};

struct Field {
  QString name;
  QString label;
  QString group;
  FieldType type = FieldType::String;
  ValueList values;
};

struct Table {
  QString name;
  QString alias;
  QString label;
  std::vector<Field> fields;

  const Field* field(const QString& fieldName) const;
};

// The numbers are those of the builder's API and files: 2 is the kind the
// data-field tables use (an address without a value is still found).
// The linked columns need not be fields the model offers for choosing
// (the key column of a data-field view is none); they must be identifiers.
enum class LinkKind { Inner = 0, RightOuter = 1, LeftOuter = 2 };

struct Link {
  QString fromAlias;
  QString fromField;
  QString toAlias;
  QString toField;
  LinkKind kind = LinkKind::Inner;
};

// What an operator does; the operator file gives each kind its names and
// captions.
enum class OperatorKind {
  Equal,
  NotEqual,
  Greater,
  GreaterOrEqual,
  Less,
  LessOrEqual,
  Containing,  // anywhere in the text, without regard to case
  Contains,    // anywhere in the text, case as typed
  StartsWith,
  Like,  // the user's pattern: "*" any text, "?" one character
  IsNull,
  IsNotNull,
  Between,
  In,  // one of the values of the first text, separated by ";" (blanks around each do not count)
};

struct OperatorDef {
  QString name;
  QString caption;
  OperatorKind kind = OperatorKind::Equal;
};

// How many value texts an operator of the kind reads (0, 1 or 2).
int valueCount(OperatorKind kind);

struct FieldRef {
  const Table* table = nullptr;
  const Field* field = nullptr;

  explicit operator bool() const { return field != nullptr; }
  QString qualified() const { return table->alias + u'.' + field->name; }
};

// Whether the text is a regular SQL identifier as the structure accepts it.
bool isRegularIdentifier(const QString& name);

class Structure {
 public:
  // Every change checks its input and throws QueryError, leaving the
  // structure unchanged: names that are no identifiers, a second table with
  // the same alias, a second field of one name in a table, a link to an
  // unknown table, a second operator of one name.
  void addTable(Table table);
  void addField(const QString& alias, Field field);
  void addLink(Link link);
  void addOperator(OperatorDef op);
  void clear();

  const std::vector<Table>& tables() const { return tables_; }
  const std::vector<Link>& links() const { return links_; }
  const std::vector<OperatorDef>& operators() const { return operators_; }

  const Table* table(const QString& alias) const;
  const Table* mainTable() const { return tables_.empty() ? nullptr : &tables_.front(); }
  // "ALIAS.FIELD"; an empty ref when the table or the field is unknown.
  FieldRef resolve(const QString& qualifiedName) const;
  FieldRef resolve(const QString& alias, const QString& fieldName) const;
  // The first field in table order whose name is the text (without regard
  // to case), else the first whose label is.
  FieldRef findField(const QString& nameOrLabel) const;
  // The operator of that name, exactly spelt; else the first that matches
  // without regard to case.
  const OperatorDef* findOperator(const QString& name) const;

 private:
  Table* tableFor(const QString& alias);

  std::vector<Table> tables_;
  std::vector<Link> links_;
  std::vector<OperatorDef> operators_;
};

}  // namespace velmora::querybuilder
