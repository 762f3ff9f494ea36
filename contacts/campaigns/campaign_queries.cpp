/*
 * Answers two questions about a selection of addresses: how many other campaigns hold some of
 * them, and how one campaign's addresses spread over the users. The builder versions replace the
 * result fields, narrow the selection, generate the SQL and run it with the builder's parameters
 * bound by name. The table version applies the same rule to rows in memory through the eligibility
 * functions.
 */
#include "contacts/campaigns/campaign_queries.h"

#include "contacts/campaigns/campaign_eligibility.h"
#include "platform/db/cursor.h"
#include "platform/db/statement.h"
#include "platform/querybuilder/query_builder.h"

#include <QSet>

namespace velmora::contacts {

namespace {

using querybuilder::Grouping;

db::Statement prepare(db::Transaction& transaction, const QString& sql,
                      const std::vector<querybuilder::QueryParameter>& parameters) {
  db::Statement statement(transaction, sql);
  for (const querybuilder::QueryParameter& parameter : parameters)
    statement.setParam(parameter.name, db::Value::fromVariant(parameter.value));
  return statement;
}

// Regrouped first, so that a condition added to the main bracket restricts
// the selection as a whole, whatever the logic of its rows.
void restrictToNotExcluded(querybuilder::QueryBuilder& builder) {
  builder.regroupConditions();
  AddNotExcludedCondition(builder, builder.mainBracket());
}

}  // namespace

int CountForeignCampaigns(querybuilder::QueryBuilder& builder, int AktionId, db::Transaction& transaction) {
  builder.clearResultFields();
  builder.addResultField(QStringLiteral("SUM({TELEFONAKTION})"), QStringLiteral("TELEFONAKTION"), Grouping::Grouped);
  // The column is looked up by the name of the field the builder returns, since both fields are
  // requested under TELEFONAKTION.
  const QString campaignColumn =
      builder.addResultField(QStringLiteral("{TELEFONAKTION}"), QStringLiteral("TELEFONAKTION"), Grouping::Grouped)
          .name;
  restrictToNotExcluded(builder);
  const querybuilder::GeneratedSql sql = builder.generate();
  db::Statement select = prepare(transaction, sql.sql(), sql.parameters);
  db::Cursor cursor = select.openCursor();
  const int column = cursor.columnIndex(campaignColumn);
  // A set, so that a campaign met in several rows counts once: with AktionId 5, the values null,
  // -1, 5, 9 and 9 give 1.
  QSet<int> foreign;
  while (cursor.fetch()) {
    if (cursor.isNull(column)) continue;
    const int campaign = cursor.value(column).toInt();
    if (campaign != kNoCampaign && campaign != AktionId) foreign.insert(campaign);
  }
  return int(foreign.size());
}

int CountForeignCampaigns(const grid::MemTable& table, int AktionId) {
  const int campaign = table.columnIndex(u"TELEFONAKTION");
  // Without the campaign column no row can be told to be in another campaign, so there is nothing
  // to ask about.
  if (campaign < 0) return 0;
  // The lock column may be missing; then no row counts as excluded.
  const int lock = table.columnIndex(u"SPERRE_AUTHORITY");
  QSet<int> foreign;
  for (int row = 0; row < table.rowCount(); ++row) {
    const QVariant value = table.value(row, campaign);
    // Null, empty and -1 are sorted out here, so toInt below sees only values that name a
    // campaign.
    if (IsInNoCampaign(value) || (lock >= 0 && IsExcludedFromLists(table.value(row, lock)))) continue;
    if (value.toInt() != AktionId) foreign.insert(value.toInt());
  }
  return int(foreign.size());
}

grid::MemTable LoadDistribution(querybuilder::QueryBuilder& builder, int AktionId, db::Transaction& transaction) {
  builder.clearResultFields();
  // One row per address and user, so that an address with several contacts
  // by one user counts once.
  builder.addResultField(QStringLiteral("ADRESSE.ADRESS_ID"), QStringLiteral("ADRESS_ID"), Grouping::Grouped);
  builder.addResultField(QStringLiteral("WORKER.VORNAME"), QStringLiteral("VORNAME"), Grouping::Grouped);
  builder.addResultField(QStringLiteral("WORKER.NAME"), QStringLiteral("NAME"), Grouping::Grouped);
  restrictToNotExcluded(builder);
  // Added after the regrouping, so that it too restricts the whole selection and not just one of
  // its rows.
  builder.addCondition(builder.mainBracket(), QStringLiteral("ADRESSE.TELEFONAKTION"), QStringLiteral("Equal"),
                       QString::number(AktionId));
  const querybuilder::GeneratedSql inner = builder.generate();
  // The inner query gives one row per address and user, and the outer one counts them. An address
  // with three contacts by one user adds 1 to that user; one with contacts by two users adds 1 to
  // each. Equal counts are ordered by name, then first name.
  const QString sql = QStringLiteral(
                          "SELECT VORNAME, NAME, COUNT(*) AS CNT FROM (\n%1\n) GROUP BY VORNAME, NAME "
                          "ORDER BY 3 DESC, NAME, VORNAME")
                          .arg(inner.sql());
  // The wrapping text adds no parameters, so the inner query's are all there is to bind.
  db::Statement select = prepare(transaction, sql, inner.parameters);

  grid::MemTable table({{QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                        {QStringLiteral("NAME"), QStringLiteral("Name")},
                        {QStringLiteral("CNT"), QStringLiteral("Anzahl"), grid::ColumnKind::Integer}});
  db::Cursor cursor = select.openCursor();
  while (cursor.fetch()) {
    const int row = table.appendRow();
    table.setText(row, 0, cursor.value(0).toString());
    table.setText(row, 1, cursor.value(1).toString());
    table.setInteger(row, 2, cursor.value(2).toInt64());
  }
  return table;
}

}  // namespace velmora::contacts
