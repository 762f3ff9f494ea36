#pragma once

#include <QString>
#include <QVariant>

namespace velmora::querybuilder {
class QueryBuilder;
struct Bracket;
}  // namespace velmora::querybuilder

// Which addresses a phone campaign may take. One rule, in three forms that
// must agree: on the values of one row (the workers' filter), as conditions
// of the query builder (the assistant's question and the distribution), and
// as the guard of the assigning UPDATE (so that an address another user
// locked or gave to a campaign meanwhile is not taken after all).
//
// The rule: an address excluded from lists (SPERRE_AUTHORITY = 1) is never
// taken; any other is taken when it belongs to no campaign (TELEFONAKTION
// null, empty or -1), or, with the override, whatever campaign it is in.
namespace velmora::contacts {

// SPERRE_AUTHORITY value of an address excluded from lists.
inline constexpr int kExcludedFromLists = 1;
// TELEFONAKTION value of an address in no campaign.
inline constexpr int kNoCampaign = -1;

bool IsExcludedFromLists(const QVariant& sperreAuthority);
bool IsInNoCampaign(const QVariant& telefonaktion);
bool IsEligibleForCampaign(const QVariant& sperreAuthority, const QVariant& telefonaktion, bool override);

// Adds to `parent` (at `index`, -1: at the end) a sub-bracket that keeps
// only addresses not excluded from lists: SPERRE_AUTHORITY is null or not 1.
void AddNotExcludedCondition(querybuilder::QueryBuilder& builder, querybuilder::Bracket& parent, qsizetype index = -1);

// The guard of an UPDATE of ADRESSE that assigns a campaign, to be joined
// with "AND": SPERRE_AUTHORITY is not 1 (null counts as 0) and, without
// the override, TELEFONAKTION is null or -1.
QString EligibilitySqlGuard(bool override);

}  // namespace velmora::contacts
