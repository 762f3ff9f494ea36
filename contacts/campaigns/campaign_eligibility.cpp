#include "contacts/campaigns/campaign_eligibility.h"

#include "platform/querybuilder/query_builder.h"

namespace velmora::contacts {

namespace {

// A lock or campaign column as a number; false when it holds none (null,
// empty text, text that is no number).
bool numberOf(const QVariant& value, int& number) {
  if (!value.isValid() || value.isNull()) return false;
  bool ok = false;
  number = value.toString().trimmed().toInt(&ok);
  return ok;
}

}  // namespace

bool IsExcludedFromLists(const QVariant& sperreAuthority) {
  int value = 0;
  return numberOf(sperreAuthority, value) && value == kExcludedFromLists;
}

bool IsInNoCampaign(const QVariant& telefonaktion) {
  if (!telefonaktion.isValid() || telefonaktion.isNull()) return true;
  const QString text = telefonaktion.toString().trimmed();
  return text.isEmpty() || text == QString::number(kNoCampaign);
}

bool IsEligibleForCampaign(const QVariant& sperreAuthority, const QVariant& telefonaktion, bool override) {
  if (IsExcludedFromLists(sperreAuthority)) return false;
  return override || IsInNoCampaign(telefonaktion);
}

void AddNotExcludedCondition(querybuilder::QueryBuilder& builder, querybuilder::Bracket& parent, qsizetype index) {
  querybuilder::Bracket& notExcluded = builder.addSubBracket(parent, querybuilder::Logic::Or, index);
  // The reference may move when the sub-bracket's rows grow; look it up by
  // name for the second condition.
  const QString name = notExcluded.name;
  builder.addCondition(notExcluded, QStringLiteral("ADRESSE.SPERRE_AUTHORITY"), QStringLiteral("IsNull"));
  builder.addCondition(*builder.bracket(name), QStringLiteral("ADRESSE.SPERRE_AUTHORITY"), QStringLiteral("NotEqual"),
                       QString::number(kExcludedFromLists));
}

QString EligibilitySqlGuard(bool override) {
  // COALESCE keeps the optimizer off the index on TELEFONAKTION: nearly
  // every address is in no campaign, and walking that index for each batch
  // would cost far more than testing the few rows the keys name.
  QString guard = QStringLiteral("COALESCE(SPERRE_AUTHORITY, 0) <> %1").arg(kExcludedFromLists);
  if (!override) guard += QStringLiteral(" AND COALESCE(TELEFONAKTION, %1) = %1").arg(kNoCampaign);
  return guard;
}

}  // namespace velmora::contacts
