/*
 * Chooses which columns the builder selects, for the grid, for a stored list and for its count
 * query. The setters replace the builder's result fields for good, while the functions returning
 * SQL lines change them under a guard that restores them. Person columns depend on a trial run:
 * the query is generated with address columns first, and its FROM text shows whether the
 * conditions already reach the contact persons.
 */
#include "contacts/searchdialog/search_result_fields.h"

#include "contacts/selection/person_field_source.h"

namespace velmora::contacts {

namespace {

// Puts the builder's result fields back when it ends, also after an error.
class KeptResultFields {
 public:
  // The fields are copied, since clearResultFields() would empty a mere reference to them.
  explicit KeptResultFields(querybuilder::QueryBuilder& builder) : builder_(builder), kept_(builder.state().results) {}
  // Runs after the return value of the guarded function has been built, so the generated text
  // still has the temporary fields. Adding the copies in their old order restores the column
  // order.
  ~KeptResultFields() {
    builder_.clearResultFields();
    for (const auto& f : kept_) builder_.addResultField(f.expression, f.name, f.grouping, f.sort);
  }
  KeptResultFields(const KeptResultFields&) = delete;
  KeptResultFields& operator=(const KeptResultFields&) = delete;

 private:
  querybuilder::QueryBuilder& builder_;
  std::vector<querybuilder::ResultField> kept_;
};

void addFields(querybuilder::QueryBuilder& builder, std::initializer_list<std::pair<const char*, const char*>> fields) {
  // A null name is passed on as an empty string, which leaves the naming to the builder:
  // "{Nachname}" without a name comes out as NACHNAME.
  for (const auto& [expression, name] : fields)
    builder.addResultField(QLatin1String(expression), name ? QLatin1String(name) : QString());
}

}  // namespace

bool SelectionUsesContactPersons(const querybuilder::GeneratedSql& sql) {
  return sql.fromLines.join(u'\n').contains(QLatin1String("AP."));
}

bool SetSearchResultFields(querybuilder::QueryBuilder& builder) {
  builder.clearResultFields();
  addFields(builder, {{"{ADRESS_ID}", nullptr},
                      {"{Firma}", nullptr},
                      {"{Firma2}", nullptr},
                      {"{Strasse}", nullptr},
                      {"{PLZ}", nullptr},
                      {"{Ort}", nullptr}});
  // This must happen before the person columns are added, so that the answer comes from the
  // conditions. A company text alone gives 6 columns; a surname condition makes it 6 + 2 = 8.
  const bool persons = SelectionUsesContactPersons(builder.generate());
  if (persons) addFields(builder, {{"{Vorname}", nullptr}, {"{Nachname}", nullptr}});
  return persons;
}

void SetListResultFields(querybuilder::QueryBuilder& builder, const QStringList& personFieldLabels) {
  builder.clearResultFields();
  addFields(builder, {{"{ADRESS_ID}", nullptr}, {"{Firma}", nullptr},
                      {"{Firma2}", "Firma"},    {"{Strasse}", nullptr},
                      {"{PLZ}", nullptr},       {"{Ort}", nullptr},
                      {"{Land}", nullptr},      {"{Region}", nullptr},
                      {"{Telefon}", nullptr},   {"{Telefax}", nullptr},
                      {"{EMail}", nullptr},     {"{Internet}", nullptr},
                      {"{Handy}", nullptr},     {"ADRESSE.ADRART", "ADRART"},
                      {"{UPDATED}", nullptr},   {"{DATUM}", nullptr},
                      {"{Nummer}", nullptr},    {"{SERVICENUMMER}", nullptr},
                      {"{Branche}", nullptr},   {"{Telefonaktion}", nullptr},
                      {"{SPERRE}", nullptr},    {"{SPERRE_AUTHORITY}", nullptr},
                      {"{TYP}", nullptr}});
  // Without contact persons the list ends with the address columns and personFieldLabels goes
  // unused.
  if (!SelectionUsesContactPersons(builder.generate())) return;
  addFields(builder, {{"{AP_ID}", nullptr},
                      {"{Vorname}", nullptr},
                      {"{Nachname}", nullptr},
                      {"{Titel}", nullptr},
                      {"{Geschlecht}", nullptr},
                      {"AP.POSI", "Posi"},
                      {"AP.APEMAIL", "EMail"},
                      {"{Durchwahl}", nullptr}});
  // A label such as Hobby becomes the expression "{Hobby}" with the result name Hobby.
  for (const QString& label : personFieldLabels) builder.addResultField(u'{' + label + u'}', label);
}

QStringList ListSqlLines(querybuilder::QueryBuilder& builder, const QStringList& personFieldLabels) {
  // The guard has to be made before the fields are replaced, because it copies what the builder
  // holds at that moment.
  KeptResultFields keep(builder);
  SetListResultFields(builder, personFieldLabels);
  return builder.generate(querybuilder::ValueMode::Literals).sqlLines();
}

QStringList registeredPersonFieldLabels() {
  QStringList labels;
  for (const PersonSelectionField& field : personSelectionFields()) labels << field.label;
  return labels;
}

QStringList CountSqlLines(querybuilder::QueryBuilder& builder) {
  KeptResultFields keep(builder);
  builder.clearResultFields();
  // Only the result fields are exchanged; the conditions stay, so the count covers the same
  // selection as the list.
  builder.addResultField(QStringLiteral("COUNT({ADRESS_ID})"), QStringLiteral("ACNT"));
  return builder.generate(querybuilder::ValueMode::Literals).sqlLines();
}

}  // namespace velmora::contacts
