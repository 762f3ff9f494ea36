/*
 * Supplies the grid's texts by identifier, in English unless a slot of a process-wide array holds
 * a replacement. One constant table carries both wordings, and its order, checked at compile time,
 * makes the identifier the index for the table and the array alike. There is no language setting:
 * loading German copies a text into every slot, and restoring English empties the slots. The array
 * has no lock, so access from several threads would need one.
 */
#include "platform/grid/grid_texts.h"

#include <array>
#include <optional>

namespace velmora::grid {

namespace {

using enum GridText;

// One row of the replacement table: the resource text, its English wording
// and the German text that replaces it (UTF-8).
struct GridTextRow {
  // Its numeric value must equal the position of the row, as the English wording is looked up by
  // index and this field is not compared at run time.
  GridText id;
  // Shown while the slot of the identifier is empty. An ampersand marks the letter after it as the
  // keyboard shortcut, so it belongs to the wording: &Open... marks the O, while the German
  // Ö&ffnen... marks the first f.
  const char* english;
  // Has no effect until loadGermanGridTexts copies it into the overrides. A text that is the same
  // in both languages, such as Filter, is still given, because that function converts this field
  // of each row.
  const char* german;
};

// The rows in the order in which they are applied; the German texts stand
// as the program has always shown them (including "Spalte" where the
// English speaks of a row).
constexpr GridTextRow kRows[] = {
    {FilterBuilderAnd, "AND", "Und"},
    {FilterBuilderOr, "OR", "Oder"},
    {FilterBuilderNotAnd, "NOT AND", "Ausschließen Und"},
    {FilterBuilderNotOr, "NOT OR", "Ausschließen Oder"},
    {FilterBuilderFilter, "Filter", "Filter"},
    {FilterBuilderAddCondition, "Add &Condition", "Neue Bedingung hinzufügen"},
    {FilterBuilderAddGroup, "Add &Group", "Neue Gruppe hinzufügen"},
    {FilterBuilderRemoveRow, "&Remove Row", "Spalte löschen"},
    {FilterBuilderClearAll, "Clear &All", "Alle löschen"},
    {FilterBuilderPressButtonToAdd, "press the button to add a new condition",
     "Klicke hier, um eine neue Bedingung hinzuzufügen..."},
    {FilterBuilderAppliesTo, "applies to the following conditions", "trifft auf die folgenden Bedingungen zu"},
    {FilterBuilderRoot, "<root>", "<Ausgangspunkt>"},
    {FilterBuilderEmpty, "<empty>", "<leer>"},
    {FilterBuilderCannotBuild, "Can't build filter from source", "Filter konnte nicht von Quelle gelesen werden"},
    {CustomFilterCaption, "Custom Filter", "Benutzerdefinierter Filter"},
    {CustomFilterInvalidValue, "Invalid value", "Unzulässiger Wert"},
    {CustomFilterUse, "Use", "Verwende"},
    {CustomFilterSingleCharacter, "to represent any single character", "für einzelne unbekannte Buchstaben"},
    {CustomFilterSeriesOfCharacters, "to represent any series of characters", "für eine Reihe von Buchstaben"},
    {CustomFilterAnd, "AND", "Und"},
    {CustomFilterOr, "OR", "Oder"},
    {CustomFilterShowRowsWhere, "Show rows where:", "Zeige Spalte die:"},
    {FilterDialogCaption, "Filter builder", "Filter Assistent"},
    {FilterDialogDefaultFileName, "untitled.flt", "noname.flt"},
    {FilterDialogOpenHint, "Open an existing filter", "Öffne Filter..."},
    {FilterDialogSaveHint, "Save the active filter to file", "Speichere Filter..."},
    {FilterDialogSaveAs, "&Save As...", "&Speichern..."},
    {FilterDialogOpen, "&Open...", "Ö&ffnen..."},
    {FilterDialogApply, "&Apply", "Ü&bernehmen"},
    {FilterDialogOk, "OK", "Okay"},
    {FilterDialogCancel, "Cancel", "Abbrechen"},
    {FilterDialogFileExtension, "flt", "flt"},
    {OperatorEquals, "equals", "gleich"},
    {OperatorNotEquals, "does not equal", "ungleich"},
    {OperatorLess, "is less than", "kleiner als"},
    {OperatorLessEqual, "is less than or equal to", "kleiner gleich"},
    {OperatorGreater, "is greater than", "größer als"},
    {OperatorGreaterEqual, "is greater than or equal to", "größer gleich als"},
    {OperatorLike, "like", "ähnlich wie"},
    {OperatorNotLike, "not like", "nicht ähnlich wie"},
    {OperatorBetween, "between", "zwischen"},
    {OperatorNotBetween, "not between", "nicht zwischen"},
    {OperatorIn, "in", "in"},
    {OperatorNotIn, "not in", "nicht in"},
    {OperatorYesterday, "is yesterday", "gestern"},
    {OperatorToday, "is today", "heute"},
    {OperatorTomorrow, "is tomorrow", "morgen"},
    {OperatorLastWeek, "is last week", "letzte Woche"},
    {OperatorLastMonth, "is last month", "letzter Monat"},
    {OperatorLastYear, "is last year", "letztes Jahr"},
    {OperatorThisWeek, "is this week", "diese Woche"},
    {OperatorThisMonth, "is this month", "diesen Monat"},
    {OperatorThisYear, "is this year", "dieses Jahr"},
    {OperatorNextWeek, "is next week", "nächste Woche"},
    {OperatorNextMonth, "is next month", "nächsten Monat"},
    {OperatorNextYear, "is next year", "nächstes Jahr"},
    {OperatorAnd, "and", "und"},
    {OperatorOr, "or", "oder"},
    {OperatorNot, "not", "nicht"},
    {OperatorBlank, "blank", "leer"},
    {OperatorIsBlank, "is blank", "ist leer"},
    {OperatorIsNotBlank, "is not blank", "ist nicht leer"},
    {OperatorBeginsWith, "begins with", "beginnt mit"},
    {OperatorNotBeginsWith, "does not begin with", "beginnt nicht mit"},
    {OperatorEndsWith, "ends with", "endet mit"},
    {OperatorNotEndsWith, "does not end with", "endet nicht mit"},
    {OperatorContains, "contains", "enthält"},
    {OperatorNotContains, "does not contain", "enthält nicht"},
    {FilterBoxAll, "(All)", "(Alle)"},
    {FilterBoxCustom, "(Custom...)", "(Benutzerdefiniert)"},
    {FilterBoxBlanks, "(Blanks)", "(leere Einträge)"},
    {FilterBoxNonBlanks, "(NonBlanks)", "(nur Einträge)"},
    {HeaderMenuNone, "None", "Keine"},
    {HeaderMenuSortAscending, "Sort Ascending", "Aufsteigend sortieren"},
    {HeaderMenuSortDescending, "Sort Descending", "Absteigend sortieren"},
    {HeaderMenuGroupByThisField, "Group By This Field", "Gruppiere dieses Feld"},
    {HeaderMenuGroupByBox, "Group By Box", "Gruppierungs-Box"},
    {HeaderMenuAlignment, "Alignment", "Ausrichtung"},
    {HeaderMenuAlignLeft, "Align Left", "Links"},
    {HeaderMenuAlignRight, "Align Right", "Rechts"},
    {HeaderMenuAlignCenter, "Align Center", "Zentrieren"},
    {HeaderMenuRemoveThisColumn, "Remove This Column", "Feld ausblenden"},
    {HeaderMenuFieldChooser, "Field Chooser", "Spalten bearbeiten"},
    {HeaderMenuBestFit, "Best Fit", "Bestmöglich anzeigen"},
    {HeaderMenuBestFitAllColumns, "Best Fit (all columns)", "Bestmöglich anzeigen (alle Spalten)"},
    {HeaderMenuFooter, "Footer", "Fußzeile"},
    {HeaderMenuGroupFooters, "Group Footers", "Gruppenfußzeile"},
    {FooterMenuSum, "Sum", "Summieren"},
    {FooterMenuMin, "Min", "Minimalwert"},
    {FooterMenuMax, "Max", "Maximalwert"},
    {FooterMenuCount, "Count", "Zählen"},
    {FooterMenuAverage, "Average", "Mittelwert"},
    {FooterMenuNone, "None", "Keine"},
    {GridFilterIsEmpty, "<Filter is Empty>", "<Filter ist leer>"},
    {GridCustomization, "Customization", "Verfügbare Spalten"},
    {GridColumns, "Columns", "Spaltenbezeichnung"},
    {GridGroupByBoxHint, "Drag a column header here to group by that column",
     "Spaltenkopf hier ablegen, um die Spalte zu gruppieren"},
    {GridCustomize, "Customize...", "Filter..."},
};

// The English wording of an identifier is found by its position, so the
// table lists every identifier once, in the order of the enumeration.
constexpr bool rowsFollowTheEnumeration() {
  // The array takes its length from the rows, so a forgotten or additional one shows up here.
  // Checking this first also keeps the loop below within the table.
  if (std::size(kRows) != static_cast<std::size_t>(kGridTextCount)) return false;
  for (int i = 0; i < kGridTextCount; ++i) {
    // Row 0 must be FilterBuilderAnd and row 1 FilterBuilderOr, and so on. Two swapped rows fail
    // at the first of them, and with the count already right, a duplicate fails because it pushes
    // another identifier out of its place.
    if (static_cast<int>(kRows[i].id) != i) return false;
  }
  return true;
}
// Whoever adds an identifier has to insert its row at the same position, or the build stops here.
// Without this check a misplaced row would show the wrong English text at run time.
static_assert(rowsFollowTheEnumeration(), "every grid text needs exactly one row, in enumeration order");

// The overrides; an empty slot shows the English wording.
std::array<std::optional<QString>, kGridTextCount>& overrides() {
  // Created on the first call, so texts can be asked for or replaced even while other static
  // objects are still being set up. It starts with all slots empty, which means English.
  static std::array<std::optional<QString>, kGridTextCount> texts;
  return texts;
}

// Does no range check: the value must be one of the enumerators, since it is used directly as an
// index into arrays of kGridTextCount elements.
int slotOf(GridText id) { return static_cast<int>(id); }

}  // namespace

// Ignores the overrides, so it gives the English wording even after the German texts are loaded:
// Footer, where gridText gives Fußzeile.
QString englishGridText(GridText id) { return QString::fromUtf8(kRows[slotOf(id)].english); }

// Returns a copy. A menu or dialog that has already fetched its texts keeps them when the language
// changes and has to ask again to show the new ones.
QString gridText(GridText id) {
  const std::optional<QString>& text = overrides()[slotOf(id)];
  // Tests whether the slot is filled, not whether the text has characters: an override with an
  // empty string shows nothing instead of falling back to English.
  return text ? *text : englishGridText(id);
}

// Replaces whatever the slot held before, including a German text; the other slots stay as they
// are.
void overrideGridText(GridText id, const QString& text) { overrides()[slotOf(id)] = text; }

// Clears single replacements made through overrideGridText along with the German texts; nothing
// remembers which of the two filled a slot.
void restoreEnglishGridTexts() { overrides().fill(std::nullopt); }

void loadGermanGridTexts() {
  // Fills every slot, as the table has a row for each identifier. Replacements of single texts
  // therefore have to come after this call, or they are overwritten.
  for (const GridTextRow& row : kRows) overrideGridText(row.id, QString::fromUtf8(row.german));
}

}  // namespace velmora::grid
