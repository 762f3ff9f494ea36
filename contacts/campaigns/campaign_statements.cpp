/*
 * Runs the writes of the list workers: one statement sets the kind of a list, the others change or
 * delete a batch of addresses and give the number of rows affected. The batch statements come from
 * KeyedStatements, where position 0 is the campaign, if there is one, and the keys follow.
 */
#include "contacts/campaigns/campaign_statements.h"

#include "contacts/campaigns/address_batch_sql.h"
#include "contacts/campaigns/campaign_eligibility.h"
#include "platform/db/statement.h"

#include <stdexcept>
#include <vector>

namespace velmora::contacts {

namespace {

// The rows must not be empty: an IN list has at least one marker, which would then have no key.
std::vector<int> keysOf(std::span<const TListManipulator::ListRow> rows) {
  std::vector<int> keys;
  keys.reserve(rows.size());
  for (const TListManipulator::ListRow& row : rows) keys.push_back(row.adressId);
  return keys;
}

}  // namespace

void SetListKind(KeyedStatements& statements, int AktionId, int listArt) {
  db::Statement update(statements.transaction(),
                       QStringLiteral("UPDATE AKTION SET LISTART = :LISTART WHERE AKTION_ID = :ID"));
  update.setParam(QStringLiteral("LISTART"), listArt);
  update.setParam(QStringLiteral("ID"), AktionId);
  // No row updated means that no AKTION has this id.
  if (update.execute() == 0)
    throw std::runtime_error(QStringLiteral("Die Adressliste %1 gibt es nicht (mehr).").arg(AktionId).toStdString());
}

int AssignCampaign(KeyedStatements& statements, int AktionId, bool override,
                   std::span<const TListManipulator::ListRow> rows) {
  const std::vector<int> keys = keysOf(rows);
  // The guard is tested as the UPDATE runs, so the result may be smaller than the batch. It is
  // part of the template, so runs with and without the override use separate prepared statements.
  db::Statement& update =
      statements.forKeys(QStringLiteral("UPDATE ADRESSE SET TELEFONAKTION = ? WHERE ADRESS_ID IN %KEYS% AND ") +
                             EligibilitySqlGuard(override),
                         keys, 1);
  update.setParam(0, AktionId);
  return int(update.execute());
}

int RemoveCampaign(KeyedStatements& statements, int AktionId, std::span<const TListManipulator::ListRow> rows) {
  const std::vector<int> keys = keysOf(rows);
  db::Statement& update = statements.forKeys(
      QStringLiteral("UPDATE ADRESSE SET TELEFONAKTION = %1 WHERE TELEFONAKTION = ? AND ADRESS_ID IN %KEYS%")
          .arg(kNoCampaign),
      keys, 1);
  update.setParam(0, AktionId);
  return int(update.execute());
}

int DeleteAddresses(KeyedStatements& statements, std::span<const TListManipulator::ListRow> rows) {
  const std::vector<int> keys = keysOf(rows);
  db::Statement& remove = statements.forKeys(QStringLiteral("DELETE FROM ADRESSE WHERE ADRESS_ID IN %KEYS%"), keys);
  return int(remove.execute());
}

}  // namespace velmora::contacts
