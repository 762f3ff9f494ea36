#pragma once

#include "platform/querybuilder/query_builder.h"

#include <QString>

// The quick fields of the search dialog and the conditions they own in the
// query panel. Each quick field keeps the name of its condition; the company
// text owns two conditions (on FIRMA and FIRMA2) in one "or" sub-bracket of
// the main bracket, every other field one condition in the main bracket.
// An emptied field disables its condition rather than removing it, so that
// the panel's order and the user's own edits of that row survive; a later
// text enables it again.
namespace velmora::contacts {

struct QuickFieldTexts {
  QString Company{}, Street{}, ZIP{}, PLACE{}, FON{}, Number{}, Firstname{}, Surname{};
};

// The names saved with the search state under CondF, CondF2, ..., Bracket.
struct QuickConditionNames {
  QString CondF, CondF2, CondStr, CondPLZ, CondOrt, CondTel, CondNum, CondSur, CondNam, Bracket;

  void clear() { *this = {}; }
};

// One quick field: with a text, the condition `conditionName` names is made
// when there is none (in the company bracket, made with "or" the first time,
// or in the main bracket), then enabled with the text as both values; a
// name whose row is no longer a condition (removed in the panel) is
// forgotten. Without a text the condition is disabled when it exists.
// Throws querybuilder::QueryError when the model lacks the field or the
// operator.
void SetQuickCondition(querybuilder::QueryBuilder& builder, const QString& field, const QString& text,
                       bool inCompanyBracket, QString& conditionName, QString& companyBracket,
                       const QString& operatorName);

// All quick fields in the dialog's order: the company on Firma and Firma2,
// the ZIP with "contains", every other field with "ContainsStr".
void ApplyQuickFields(querybuilder::QueryBuilder& builder, const QuickFieldTexts& texts, QuickConditionNames& names);

}  // namespace velmora::contacts
