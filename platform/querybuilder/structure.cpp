/*
 * Holds the model of tables, links and operators that queries are built on. The add methods check
 * each entry and bring table, alias and field names into upper case, so the SQL generator can
 * write them without quotes. Tables must be added before the fields and links that refer to them.
 * Lookups ignore case and return pointers into the model, or an empty result when nothing fits.
 */
#include "platform/querybuilder/structure.h"

#include "platform/querybuilder/query_error.h"

#include <algorithm>

namespace velmora::querybuilder {

namespace {

constexpr qsizetype kMaxIdentifierLength = 63;

// Limited to ASCII on purpose of the identifier rule: QChar::isLetter would also let umlauts
// through.
bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

QString checkedIdentifier(const QString& name, const char* what) {
  if (!isRegularIdentifier(name)) {
    throw QueryError(QStringLiteral("Ungültiger Name für %1: \"%2\"").arg(QLatin1String(what), name));
  }
  return name.toUpper();
}

// The name is normalised first, so a missing label becomes the upper-case name.
void checkField(Field& field) {
  field.name = checkedIdentifier(field.name, "ein Feld");
  if (field.label.isEmpty()) field.label = field.name;
}

}  // namespace

bool isRegularIdentifier(const QString& name) {
  // The empty test must come first, because front() needs a character. A$1 passes, _A does not.
  if (name.isEmpty() || name.size() > kMaxIdentifierLength || !isAsciiLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](QChar c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$'; });
}

int valueCount(OperatorKind kind) {
  switch (kind) {
    case OperatorKind::IsNull:
    case OperatorKind::IsNotNull: return 0;
    case OperatorKind::Between: return 2;
    // This includes In, whose whole list is one text separated by semicolons.
    default: return 1;
  }
}

const Field* Table::field(const QString& fieldName) const {
  for (const Field& f : fields) {
    if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0) return &f;
  }
  return nullptr;
}

void Structure::addTable(Table table) {
  table.name = checkedIdentifier(table.name, "eine Tabelle");
  table.alias = checkedIdentifier(table.alias.isEmpty() ? table.name : table.alias, "einen Tabellenalias");
  // Only the alias has to be unique, so one table can be in the model twice under two aliases.
  if (this->table(table.alias)) throw QueryError(QStringLiteral("Tabellenalias doppelt: %1").arg(table.alias));
  // The fields are taken out and put back one by one, so the duplicate test sees just the earlier
  // ones; otherwise each field would find itself.
  std::vector<Field> fields = std::move(table.fields);
  table.fields.clear();
  for (Field& f : fields) {
    checkField(f);
    if (table.field(f.name)) throw QueryError(QStringLiteral("Feld doppelt: %1.%2").arg(table.alias, f.name));
    table.fields.push_back(std::move(f));
  }
  if (table.label.isEmpty()) table.label = table.name;
  // Added after all checks, so a refused table leaves the model as it was.
  tables_.push_back(std::move(table));
}

void Structure::addField(const QString& alias, Field field) {
  Table* t = tableFor(alias);
  if (!t) throw QueryError(QStringLiteral("Unbekannte Tabelle: %1").arg(alias));
  checkField(field);
  if (t->field(field.name)) throw QueryError(QStringLiteral("Feld doppelt: %1.%2").arg(t->alias, field.name));
  // Growing the vector can move its elements, so Field pointers and FieldRefs obtained earlier for
  // this table must not be used afterwards.
  t->fields.push_back(std::move(field));
}

void Structure::addLink(Link link) {
  const Table* from = table(link.fromAlias);
  const Table* to = table(link.toAlias);
  if (!from || !to) {
    throw QueryError(QStringLiteral("Verknüpfung mit unbekannter Tabelle: %1 - %2").arg(link.fromAlias, link.toAlias));
  }
  if (from == to) throw QueryError(QStringLiteral("Verknüpfung einer Tabelle mit sich selbst"));
  // Takes over the stored spelling, because the join search compares aliases case-sensitively. The
  // link fields below are checked for their form, not looked up in the tables.
  link.fromAlias = from->alias;
  link.toAlias = to->alias;
  link.fromField = checkedIdentifier(link.fromField, "ein Verknüpfungsfeld");
  link.toField = checkedIdentifier(link.toField, "ein Verknüpfungsfeld");
  links_.push_back(std::move(link));
}

void Structure::addOperator(OperatorDef op) {
  // The saved state writes operator names without quotes between blanks, so a blank inside a name
  // would break its line apart.
  if (op.name.isEmpty() || std::any_of(op.name.begin(), op.name.end(), [](QChar c) { return c.isSpace(); })) {
    throw QueryError(QStringLiteral("Ungültiger Operatorname: \"%1\"").arg(op.name));
  }
  for (const OperatorDef& existing : operators_) {
    // Compared with case, so two operators may differ in case alone; findOperator depends on this.
    if (existing.name == op.name) throw QueryError(QStringLiteral("Operator doppelt: %1").arg(op.name));
  }
  if (op.caption.isEmpty()) op.caption = op.name;
  operators_.push_back(std::move(op));
}

void Structure::clear() {
  tables_.clear();
  links_.clear();
  operators_.clear();
}

const Table* Structure::table(const QString& alias) const {
  for (const Table& t : tables_) {
    if (t.alias.compare(alias, Qt::CaseInsensitive) == 0) return &t;
  }
  return nullptr;
}

Table* Structure::tableFor(const QString& alias) { return const_cast<Table*>(std::as_const(*this).table(alias)); }

FieldRef Structure::resolve(const QString& alias, const QString& fieldName) const {
  const Table* t = table(alias);
  const Field* f = t ? t->field(fieldName) : nullptr;
  return f ? FieldRef{t, f} : FieldRef{};
}

FieldRef Structure::resolve(const QString& qualifiedName) const {
  const qsizetype dot = qualifiedName.indexOf(u'.');
  // Refuses a missing or leading dot and a second one. "ADRESSE." passes here but finds no field,
  // since stored names are not empty.
  if (dot <= 0 || qualifiedName.indexOf(u'.', dot + 1) >= 0) return {};
  return resolve(qualifiedName.left(dot), qualifiedName.mid(dot + 1));
}

FieldRef Structure::findField(const QString& nameOrLabel) const {
  for (const Table& t : tables_) {
    if (const Field* f = t.field(nameOrLabel)) return {&t, f};
  }
  // Labels get their turn after the names of all tables, so a field named PLZ in the last table
  // wins over a label PLZ in the first.
  for (const Table& t : tables_) {
    for (const Field& f : t.fields) {
      if (f.label.compare(nameOrLabel, Qt::CaseInsensitive) == 0) return {&t, &f};
    }
  }
  return {};
}

const OperatorDef* Structure::findOperator(const QString& name) const {
  for (const OperatorDef& op : operators_) {
    if (op.name == name) return &op;
  }
  // Reached when no exact match exists; among names that differ in case alone, the one added first
  // is returned.
  for (const OperatorDef& op : operators_) {
    if (op.name.compare(name, Qt::CaseInsensitive) == 0) return &op;
  }
  return nullptr;
}

}  // namespace velmora::querybuilder
