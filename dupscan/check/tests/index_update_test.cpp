#include "database/tenantcreate/sql_script_runner.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "dupscan/core/candidate_patterns.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velmora::dupscan {
namespace {

QString candidatePlan(const database::testing::TempTenant& tenant) {
  db::Connection connection = tenant.connect();
  db::Transaction transaction(connection);
  return db::Statement(transaction, QString::fromLatin1(CandidateQuerySql())).plan();
}

// Runs the shipped update file as the update scripts do (the script runner
// on the tenant); gives the failing statements.
QStringList runIndexUpdate(const database::testing::TempTenant& tenant) {
  QFile file(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/updateAdresseUpperIndexes.sql"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  db::Connection connection = tenant.connect();
  db::Transaction transaction(connection);
  database::TvelmSQLScriptCustom runner;
  runner.Script = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  runner.Database = &connection;
  runner.Transaction = &transaction;
  QStringList failures;
  runner.OnError = [&failures](const QString& sql, const QString& message) {
    failures << sql + QStringLiteral(": ") + message;
  };
  EXPECT_TRUE(runner.Execute());
  return failures;
}

// A tenant made before the expression indexes existed gets them from the
// update file, and the candidate statement then runs on them; a second run
// finds them present and changes nothing.
TEST(IndexUpdate, GivesAnOlderTenantTheIndexesAndIsHarmlessAgain) {
  database::testing::TempTenant tenant(QStringLiteral("older"));
  for (const char* index : {"ADRESSE_UPPER_STRASSE", "ADRESSE_UPPER_PLZ", "ADRESSE_UPPER_ORT",
                            "ADRESSE_UPPER_PLZ_STRASSE", "ADRESSE_UPPER_STRASSE_ORT"})
    tenant.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
  EXPECT_TRUE(candidatePlan(tenant).contains(QStringLiteral("NATURAL")));

  const QString countIndexes = QStringLiteral(
      "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'ADRESSE' AND RDB$INDEX_NAME IN "
      "('ADRESSE_UPPER_STRASSE', 'ADRESSE_UPPER_PLZ', 'ADRESSE_UPPER_ORT', 'ADRESSE_UPPER_PLZ_STRASSE', "
      "'ADRESSE_UPPER_STRASSE_ORT') AND RDB$EXPRESSION_SOURCE IS NOT NULL");
  for (int run = 1; run <= 2; ++run) {
    EXPECT_EQ(runIndexUpdate(tenant), QStringList()) << "run " << run;
    EXPECT_EQ(tenant.scalar(countIndexes).toInt(), 5) << "run " << run;
    const QString plan = candidatePlan(tenant);
    EXPECT_FALSE(plan.contains(QStringLiteral("NATURAL"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("ADRESSE_UPPER_ORT"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("ADRESSE_UPPER_PLZ_STRASSE"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("ADRESSE_UPPER_STRASSE_ORT"))) << plan.toStdString();
  }
}

}  // namespace
}  // namespace velmora::dupscan
