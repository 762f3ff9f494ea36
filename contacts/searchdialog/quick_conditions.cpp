/*
 * Turns the texts of the quick fields into condition rows of the query builder. The names kept by
 * the caller are the link between a field and its row; they are resolved again on each call, so a
 * row that has gone since is met as a null lookup, not as a dangling pointer. One pass over the
 * fields shares a single bracket name, which brings the two company rows together.
 */
#include "contacts/searchdialog/quick_conditions.h"

namespace velmora::contacts {

namespace {

const QString kContainsText = QStringLiteral("ContainsStr");

querybuilder::Bracket& companyBracketOf(querybuilder::QueryBuilder& builder, QString& companyBracket) {
  // A name that no longer resolves falls through to a new bracket, whose name then replaces the
  // stale one for the caller.
  if (!companyBracket.isEmpty())
    if (querybuilder::Bracket* known = builder.bracket(companyBracket)) return *known;
  querybuilder::Bracket& made = builder.addSubBracket(builder.mainBracket(), querybuilder::Logic::Or);
  companyBracket = made.name;
  return made;
}

}  // namespace

void SetQuickCondition(querybuilder::QueryBuilder& builder, const QString& field, const QString& text,
                       bool inCompanyBracket, QString& conditionName, QString& companyBracket,
                       const QString& operatorName) {
  if (text.isEmpty()) {
    if (querybuilder::Condition* existing = conditionName.isEmpty() ? nullptr : builder.condition(conditionName))
      existing->enabled = false;
    return;
  }
  // Field and operator matter only when a row is made. A row found by its name keeps its own, and
  // only its enabled flag and values change.
  if (conditionName.isEmpty()) {
    querybuilder::Bracket& parent =
        inCompanyBracket ? companyBracketOf(builder, companyBracket) : builder.mainBracket();
    conditionName = builder.addCondition(parent, field, operatorName).name;
  }
  querybuilder::Condition* condition = builder.condition(conditionName);
  if (condition == nullptr) {
    conditionName.clear();
    return;
  }
  condition->enabled = true;
  condition->value1 = text;
  condition->value2 = text;
}

void ApplyQuickFields(querybuilder::QueryBuilder& builder, const QuickFieldTexts& texts, QuickConditionNames& names) {
  QString& bracket = names.Bracket;
  // This call makes the bracket if needed and stores its name, so the Firma2 call finds that
  // bracket and adds its row there.
  SetQuickCondition(builder, QStringLiteral("Firma"), texts.Company, true, names.CondF, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("Firma2"), texts.Company, true, names.CondF2, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("Strasse"), texts.Street, false, names.CondStr, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("PLZ"), texts.ZIP, false, names.CondPLZ, bracket,
                    QStringLiteral("contains"));
  SetQuickCondition(builder, QStringLiteral("Ort"), texts.PLACE, false, names.CondOrt, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("Telefon"), texts.FON, false, names.CondTel, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("Nummer"), texts.Number, false, names.CondNum, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("Vorname"), texts.Firstname, false, names.CondSur, bracket, kContainsText);
  SetQuickCondition(builder, QStringLiteral("Nachname"), texts.Surname, false, names.CondNam, bracket, kContainsText);
}

}  // namespace velmora::contacts
