#include "contacts/searchdialog/search_result_fields.h"

namespace velmora::contacts {

namespace {

void addFields(querybuilder::QueryBuilder& builder, std::initializer_list<std::pair<const char*, const char*>> fields) {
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
  if (!SelectionUsesContactPersons(builder.generate())) return;
  addFields(builder, {{"{AP_ID}", nullptr},
                      {"{Vorname}", nullptr},
                      {"{Nachname}", nullptr},
                      {"{Titel}", nullptr},
                      {"{Geschlecht}", nullptr},
                      {"AP.POSI", "Posi"},
                      {"AP.APEMAIL", "EMail"},
                      {"{Durchwahl}", nullptr}});
  for (const QString& label : personFieldLabels) builder.addResultField(u'{' + label + u'}', label);
}

QStringList CountSqlLines(querybuilder::QueryBuilder& builder) {
  const std::vector<querybuilder::ResultField> kept = builder.state().results;
  builder.clearResultFields();
  builder.addResultField(QStringLiteral("COUNT({ADRESS_ID})"), QStringLiteral("ACNT"));
  QStringList lines;
  try {
    lines = builder.generate(querybuilder::ValueMode::Literals).sqlLines();
  } catch (...) {
    builder.clearResultFields();
    for (const auto& field : kept) builder.addResultField(field.expression, field.name, field.grouping, field.sort);
    throw;
  }
  builder.clearResultFields();
  for (const auto& field : kept) builder.addResultField(field.expression, field.name, field.grouping, field.sort);
  return lines;
}

}  // namespace velmora::contacts
