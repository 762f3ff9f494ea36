// The search dialog over a real tenant: the company text finds Firma or
// Firma2 and the other quick fields restrict it; an emptied field stops
// restricting and a new text restricts again; one hit shows the address in
// the main window unless a list's selection is being changed; the person
// columns show only with person conditions; an apostrophe is searched as
// typed; the state survives a round trip through the state file; closing in
// edit mode is refused.

#include "contacts/searchdialog/tests/search_dialog_fixture.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/testing/scripted_messages.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableView>

namespace velmora::contacts {
namespace {

using testing::SearchDialogFixture;
using SearchDialog = SearchDialogFixture;

// The offscreen picture of the dialog with its result for the README, when
// asked for.
void keepScreenshot(Tfrm_suchen& dialog) {
  // An unset or empty variable gives an empty folder, so an ordinary run neither resizes the
  // dialog nor writes a picture.
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  dialog.resize(1180, 640);
  dialog.grab().save(QDir(folder).filePath(QStringLiteral("search-dialog.png")));
}

// Matches grid columns to result fields by position, so it relies on the grid's model and the
// result query having the same column order. A field that the result lacks reads as not shown.
bool columnShown(const Tfrm_suchen& dialog, const char* field) {
  const QAbstractItemModel& model = *dialog.grid->model();
  for (int column = 0; column < model.columnCount(); ++column)
    if (dialog.resultQuery().field(column).fieldName() == QLatin1String(field))
      return !dialog.grid->isColumnHidden(column);
  return false;
}

TEST_F(SearchDialog, CompanyTextFindsFirmaOrFirma2AndTheOtherFieldsRestrictIt) {
  const int first = address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  const int second = address(QStringLiteral("Schulz"), QStringLiteral("Filiale Meier"), QStringLiteral("Berlin"));
  // These two each fail one of the two conditions: Meier AG has the company but the wrong place,
  // Lehmann the right place but another company.
  address(QStringLiteral("Meier AG"), QString(), QStringLiteral("Hamburg"));
  address(QStringLiteral("Lehmann"), QString(), QStringLiteral("Berlin"));

  // The lower-case text has to find "Meier GmbH" through FIRMA and "Filiale Meier" through FIRMA2,
  // so the match ignores case and may lie anywhere in the name.
  search({.Company = QStringLiteral("meier"), .PLACE = QStringLiteral("Berlin")});
  EXPECT_EQ(hits(), (QSet<int>{first, second}));
  EXPECT_EQ(dialog().statusText(), QStringLiteral("   Die Liste enthält 2 Adressen."));
  // With two hits there is no single address to go to, so the main window is left alone and the
  // user chooses through the buttons.
  EXPECT_TRUE(located.isEmpty());
  EXPECT_TRUE(dialog().btn_liste->isEnabled());
  EXPECT_TRUE(dialog().btn_anzeigen->isEnabled());
  EXPECT_FALSE(columnShown(dialog(), "VORNAME"));
  EXPECT_FALSE(columnShown(dialog(), "NACHNAME"));
  EXPECT_TRUE(columnShown(dialog(), "FirmaBez"));
  keepScreenshot(dialog());
}

TEST_F(SearchDialog, AnEmptiedFieldStopsRestrictingAndALaterTextRestrictsAgain) {
  address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  address(QStringLiteral("Meier KG"), QString(), QStringLiteral("Berlin"));
  address(QStringLiteral("Meier AG"), QString(), QStringLiteral("Hamburg"));

  search({.Company = QStringLiteral("Meier"), .PLACE = QStringLiteral("Berlin")});
  EXPECT_EQ(hits().size(), 2);
  // Kept to look the condition up in the builder after its text is gone, and to compare with the
  // name in use at the end.
  const QString place = dialog().conditionNames().CondOrt;
  search({.Company = QStringLiteral("Meier")});
  // Without the place the Hamburg address counts again, so the two hits become three.
  EXPECT_EQ(hits().size(), 3);
  // Emptying the text switches the condition off but leaves it in the builder, so its old name
  // must still find it.
  ASSERT_NE(dialog().builder()->condition(place), nullptr);
  EXPECT_FALSE(dialog().builder()->condition(place)->enabled);
  // "erli" lies inside "Berlin", so the place also matches as a part of the text and brings back
  // the two Berlin addresses.
  search({.Company = QStringLiteral("Meier"), .PLACE = QStringLiteral("erli")});
  EXPECT_EQ(hits().size(), 2);
  // An unchanged name shows that the disabled condition was used again and no second one was made
  // for the place.
  EXPECT_EQ(dialog().conditionNames().CondOrt, place);
}

TEST_F(SearchDialog, OneHitShowsTheAddressAndClosesButNotWhileAListIsEdited) {
  const int only = address(QStringLiteral("O'Brien & Co"), QString(), QStringLiteral("Köln"));
  // Holds only the part after the apostrophe, so it would turn up as a second hit if the text were
  // cut or split there.
  address(QStringLiteral("Brien"), QString(), QStringLiteral("Köln"));

  // Exactly one hit makes DoSearch go to the address, hand its SQL to the main window and close
  // the dialog as accepted, with no button pressed.
  search({.Company = QStringLiteral("O'Brien")});
  EXPECT_EQ(hits(), (QSet<int>{only}));
  EXPECT_EQ(located, (QList<int>{only}));
  EXPECT_EQ(data().CurrentAdressId(), only);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().result(), QDialog::Accepted);
  ASSERT_EQ(searchResults.size(), 1);  // the main window walks through the result
  // In an SQL literal an apostrophe is written twice, so O'Brien has to appear as O''Brien. Both
  // the pattern with % and the exact text are accepted.
  EXPECT_TRUE(searchResults.first().contains(QLatin1String("'%O''Brien%'")) ||
              searchResults.first().contains(QLatin1String("'O''Brien'")))
      << searchResults.first().toStdString();

  // The first search recorded an address and closed the dialog. Both are undone here so that the
  // checks below speak only for the search in edit mode.
  located.clear();
  dialog().show();
  dialog().EnterEditMode(QStringLiteral("Kunden"));
  search({.Company = QStringLiteral("O'Brien")});
  EXPECT_EQ(hits().size(), 1);
  // The same single hit now moves nothing and leaves the dialog open, because the user is still
  // working on the list's selection.
  EXPECT_TRUE(located.isEmpty());
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_FALSE(dialog().btn_anzeigen->isEnabled());
}

TEST_F(SearchDialog, PersonConditionsShowTheNameColumns) {
  const int company = address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  newContactPerson(company, QStringLiteral("Eva"));
  address(QStringLiteral("Meier KG"), QString(), QStringLiteral("Berlin"));

  // The column checks read the grid's hidden flags and not the dialog's visibility, so they hold
  // even when a single hit closes the dialog.
  search({.Company = QStringLiteral("Meier"), .Surname = QStringLiteral("Muster")});
  EXPECT_TRUE(dialog().personColumnsShown());
  EXPECT_TRUE(columnShown(dialog(), "VORNAME"));
  EXPECT_TRUE(columnShown(dialog(), "NACHNAME"));
  located.clear();
  // Leaving out the surname drops the person condition: both companies are found again and the
  // name column has to disappear.
  search({.Company = QStringLiteral("Meier")});
  EXPECT_EQ(hits().size(), 2);
  EXPECT_FALSE(columnShown(dialog(), "VORNAME"));
}

TEST_F(SearchDialog, TheSearchStateSurvivesTheStateFile) {
  address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  address(QStringLiteral("Meier KG"), QString(), QStringLiteral("Berlin"));
  search({.Company = QStringLiteral("Meier"), .ZIP = QString(), .PLACE = QStringLiteral("Berlin")});
  // Names and builder state are taken before the reset, as they are what the loaded state is
  // compared with.
  const QuickConditionNames names = dialog().conditionNames();
  const QStringList panel = dialog().builder()->saveState();
  dialog().SaveSearchState();

  // Clears the texts and the condition names, so that the values checked after LoadSearchState
  // can't be left over from the search above.
  dialog().Button4Click();
  EXPECT_TRUE(dialog().quickFieldTexts().Company.isEmpty());
  EXPECT_TRUE(dialog().conditionNames().CondF.isEmpty());
  dialog().LoadSearchState();
  EXPECT_EQ(dialog().quickFieldTexts().Company, QStringLiteral("Meier"));
  EXPECT_EQ(dialog().quickFieldTexts().PLACE, QStringLiteral("Berlin"));
  // The names must come back unchanged, because the quick fields find their conditions in the
  // builder by them.
  EXPECT_EQ(dialog().conditionNames().CondF, names.CondF);
  EXPECT_EQ(dialog().conditionNames().Bracket, names.Bracket);
  EXPECT_EQ(dialog().builder()->saveState(), panel);
  EXPECT_EQ(hits().size(), 2);

  // Searching after the load changes the conditions it brought, not new ones.
  search({.Company = QStringLiteral("Meier"), .PLACE = QStringLiteral("Hamburg")});
  // One row comes from the company and one from the place. Conditions added beside the loaded ones
  // would raise the number above two.
  EXPECT_EQ(dialog().builder()->mainBracket().rows.size(), 2u);
}

TEST_F(SearchDialog, ClosingWhileAListIsEditedIsRefusedAndSchliessenReturnsToTheList) {
  ui::testing::ScriptedMessages messages;
  dialog().EnterEditMode(QStringLiteral("Kunden"));
  EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Liste Kunden bearbeiten"));
  EXPECT_EQ(dialog().btn_liste->text(), QStringLiteral("Liste ändern..."));
  // The expected message is set before close(), since the refusal shows it during that call and
  // the script has to answer it there.
  messages.expect(ui::ModalResult::mrOk, QStringLiteral("Selektion einer Adressliste ändern"));
  dialog().close();
  EXPECT_TRUE(dialog().isVisible());

  int returned = 0;
  // Stands in for the way back to the list window and counts the calls, so that a second return
  // would be noticed.
  dialog().returnToEditedList = [&returned] { ++returned; };
  // Unlike close(), this button is a permitted way out: it calls the hook once, ends edit mode and
  // gives the list button its usual caption back.
  dialog().btn_ende->click();
  EXPECT_EQ(returned, 1);
  EXPECT_FALSE(dialog().inEditMode());
  EXPECT_EQ(dialog().btn_liste->text(), QStringLiteral("Liste erstellen..."));
}

}  // namespace
}  // namespace velmora::contacts
