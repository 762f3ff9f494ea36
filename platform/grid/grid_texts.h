#pragma once

#include <QString>

// The texts the grids show of their own: column header menu, footer menu,
// group box, filter box values, the custom filter dialog and the filter
// builder with its operators. Each resource text has an identifier and the
// English wording it starts with; the start-up overrides them with the
// German texts when the program runs in German (loadGermanGridTexts).
// Texts are read and changed on the main thread.
namespace velmora::grid {

// One identifier per resource text. Some English wordings ("AND", "OR",
// "None") belong to more than one place; each place has its own identifier.
enum class GridText : int {
  // Filter builder: operators of a group and its menu.
  FilterBuilderAnd,
  FilterBuilderOr,
  FilterBuilderNotAnd,
  FilterBuilderNotOr,
  FilterBuilderFilter,
  FilterBuilderAddCondition,
  FilterBuilderAddGroup,
  FilterBuilderRemoveRow,
  FilterBuilderClearAll,
  FilterBuilderPressButtonToAdd,
  FilterBuilderAppliesTo,
  FilterBuilderRoot,
  FilterBuilderEmpty,
  FilterBuilderCannotBuild,
  // Custom filter dialog.
  CustomFilterCaption,
  CustomFilterInvalidValue,
  CustomFilterUse,
  CustomFilterSingleCharacter,
  CustomFilterSeriesOfCharacters,
  CustomFilterAnd,
  CustomFilterOr,
  CustomFilterShowRowsWhere,
  // Filter builder dialog.
  FilterDialogCaption,
  FilterDialogDefaultFileName,
  FilterDialogOpenHint,
  FilterDialogSaveHint,
  FilterDialogSaveAs,
  FilterDialogOpen,
  FilterDialogApply,
  FilterDialogOk,
  FilterDialogCancel,
  FilterDialogFileExtension,
  // Filter operators.
  OperatorEquals,
  OperatorNotEquals,
  OperatorLess,
  OperatorLessEqual,
  OperatorGreater,
  OperatorGreaterEqual,
  OperatorLike,
  OperatorNotLike,
  OperatorBetween,
  OperatorNotBetween,
  OperatorIn,
  OperatorNotIn,
  OperatorYesterday,
  OperatorToday,
  OperatorTomorrow,
  OperatorLastWeek,
  OperatorLastMonth,
  OperatorLastYear,
  OperatorThisWeek,
  OperatorThisMonth,
  OperatorThisYear,
  OperatorNextWeek,
  OperatorNextMonth,
  OperatorNextYear,
  OperatorAnd,
  OperatorOr,
  OperatorNot,
  OperatorBlank,
  OperatorIsBlank,
  OperatorIsNotBlank,
  OperatorBeginsWith,
  OperatorNotBeginsWith,
  OperatorEndsWith,
  OperatorNotEndsWith,
  OperatorContains,
  OperatorNotContains,
  // Values of a column's filter drop-down.
  FilterBoxAll,
  FilterBoxCustom,
  FilterBoxBlanks,
  FilterBoxNonBlanks,
  // Column header menu.
  HeaderMenuNone,
  HeaderMenuSortAscending,
  HeaderMenuSortDescending,
  HeaderMenuGroupByThisField,
  HeaderMenuGroupByBox,
  HeaderMenuAlignment,
  HeaderMenuAlignLeft,
  HeaderMenuAlignRight,
  HeaderMenuAlignCenter,
  HeaderMenuRemoveThisColumn,
  HeaderMenuFieldChooser,
  HeaderMenuBestFit,
  HeaderMenuBestFitAllColumns,
  HeaderMenuFooter,
  HeaderMenuGroupFooters,
  // Footer menu: the summary kinds.
  FooterMenuSum,
  FooterMenuMin,
  FooterMenuMax,
  FooterMenuCount,
  FooterMenuAverage,
  FooterMenuNone,
  // The grid view itself.
  GridFilterIsEmpty,
  GridCustomization,
  GridColumns,
  GridGroupByBoxHint,
  GridCustomize,
};

inline constexpr int kGridTextCount = static_cast<int>(GridText::GridCustomize) + 1;

// The text a grid shows now for the identifier.
QString gridText(GridText id);

// The grid's own English wording of the identifier.
QString englishGridText(GridText id);

// Overrides one resource text (until the next override or restore).
void overrideGridText(GridText id, const QString& text);

// Puts every text back to its English wording.
void restoreEnglishGridTexts();

// Overrides every text with its German replacement, in the table's order.
void loadGermanGridTexts();

}  // namespace velmora::grid
