// Storing a search as an address list over a real tenant: the list gets a
// unique name, its SQL and count query find the addresses the search found,
// it opens in the list window; changing its selection brings the search
// back from the list's stored state, and storing again changes that list.

#include "contacts/searchdialog/search_list_storage.h"

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/addresslists/adress_liste.h"
#include "contacts/searchdialog/tests/search_dialog_fixture.h"
#include "platform/dataset/dataset.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace velmora::contacts {
namespace {

// Replaces the name question and the list window by functions that record what they receive and
// answer from the fields below. A test sets those fields first and then calls btn_listeClick,
// which runs through both without user input.
class SearchListStore : public testing::SearchDialogFixture {
 protected:
  void SetUp() override {
    // Has to come first: dialog() is built on the session, which the base class opens here.
    SearchDialogFixture::SetUp();
    storage = new SearchListStorage(dialog(), [this](QString& name, int& worker) {
      // Recorded before it is overwritten, because the incoming text is the name that the store
      // offers as a preset.
      askedWith << name;
      name = answerName;
      worker = answerWorker;
      // An empty answerName plays the part of the user cancelling the question.
      return !answerName.isEmpty();
    });
    setListWindowRunner([this](TAktionInfo& info, bool&) {
      opened << info.AKTION_NAME;
      openedSql << info.SQL.join(u'\n');
      return windowResult;
    });
  }
  void TearDown() override {
    // The runner captures this fixture, so it is removed before the fixture goes away and a later
    // test can't call into it.
    setListWindowRunner({});
    SearchDialogFixture::TearDown();
  }

  QSet<int> idsOf(const QString& sql) {
    QSet<int> ids;
    // rowsOf joins the columns of a row with '|', so the first section is the first column:
    // "12|Meier" gives 12. The SQL passed in must therefore select the address id first.
    for (const QString& row : rowsOf(sql)) ids << row.section(u'|', 0, 0).toInt();
    return ids;
  }

  SearchListStorage* storage = nullptr;
  QString answerName = QStringLiteral("Kunden");
  int answerWorker = -1;
  int windowResult = 2;
  QStringList askedWith, opened, openedSql;
};

TEST_F(SearchListStore, TheResultBecomesAListWithAUniqueNameWhoseQueriesFindTheSameAddresses) {
  const int first = address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  const int second = address(QStringLiteral("Schulz"), QStringLiteral("Meier Filiale"), QStringLiteral("Berlin"));
  address(QStringLiteral("Lehmann"), QString(), QStringLiteral("Berlin"));
  // Only the texts are set and DoSearch is not called, so the store has to work from the quick
  // fields as they stand.
  dialog().setQuickFieldTexts({.Company = QStringLiteral("meier")});

  const int id = storage->btn_listeClick();
  ASSERT_GT(id, 0);
  // A new list is asked for with an empty preset, unlike a list whose selection is being changed.
  EXPECT_EQ(askedWith, QStringList{QString()});
  EXPECT_EQ(opened, QStringList{QStringLiteral("Kunden")});
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME, MITARBEITER from AKTION")), QStringList{"Kunden|-1"});
  const std::unique_ptr<TAktionInfo> list = TAdressliste().GetAdressListByID(id);
  ASSERT_TRUE(list);
  EXPECT_EQ(idsOf(list->SQL.join(u'\n')), (QSet<int>{first, second}));
  // The count query returns one row with the number itself: Meier GmbH and Schulz match, Lehmann
  // does not.
  EXPECT_EQ(rowsOf(list->CNTSQL.join(u'\n')), QStringList{"2"});
  EXPECT_TRUE(list->WhereText.startsWith(QLatin1String("WHERE "))) << list->WhereText.toStdString();
  EXPECT_FALSE(dialog().inEditMode());

  // The same name again gets a number.
  dialog().show();
  // A larger id shows that a second list was added and the first one was not overwritten.
  EXPECT_GT(storage->btn_listeClick(), id);
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME from AKTION order by AKTION_ID")),
            (QStringList{"Kunden", "Kunden 1"}));
}

TEST_F(SearchListStore, CancellingTheNameStoresNothing) {
  address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  address(QStringLiteral("Meier AG"), QString(), QStringLiteral("Berlin"));
  dialog().setQuickFieldTexts({.Company = QStringLiteral("Meier")});
  answerName.clear();
  // With the question cancelled the result is -1 in place of a list id, no AKTION row exists and
  // the dialog stays open for another try.
  EXPECT_EQ(storage->btn_listeClick(), -1);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AKTION")), 0);
  EXPECT_TRUE(dialog().isVisible());
}

TEST_F(SearchListStore, ChangingTheSelectionRestoresTheListsSearchAndStoresIntoTheSameList) {
  address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  address(QStringLiteral("Meier AG"), QString(), QStringLiteral("Hamburg"));
  address(QStringLiteral("Schulz"), QString(), QStringLiteral("Hamburg"));
  dialog().setQuickFieldTexts({.Company = QStringLiteral("Meier")});
  const int id = storage->btn_listeClick();
  ASSERT_GT(id, 0);

  // Another search overwrites the state file; reading the list brings its own back.
  dialog().show();
  // Removes the company text, so that the following search differs from the stored one in both
  // fields.
  dialog().Button4Click();
  dialog().setQuickFieldTexts({.PLACE = QStringLiteral("Hamburg")});
  dialog().DoSearch();
  dialog().SaveSearchState();
  const std::unique_ptr<TAktionInfo> list = TAdressliste().GetAdressListByID(id);
  ASSERT_TRUE(list);
  // Puts the dialog into edit mode for this list, which is what makes the next btn_listeClick
  // change the list and not add one.
  storage->EditSelection(*list);
  EXPECT_TRUE(dialog().inEditMode());
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Liste Kunden bearbeiten"));
  EXPECT_EQ(dialog().quickFieldTexts().Company, QStringLiteral("Meier"));
  EXPECT_TRUE(dialog().quickFieldTexts().PLACE.isEmpty());
  // Both Meier addresses are back, Berlin and Hamburg, because the list was stored without a
  // place.
  EXPECT_EQ(hits().size(), 2);

  // Narrows the list's search: of the three addresses only Meier AG in Hamburg meets both
  // conditions, hence the count of 1 below.
  dialog().setQuickFieldTexts({.Company = QStringLiteral("Meier"), .PLACE = QStringLiteral("Hamburg")});
  answerName = QStringLiteral("Kunden Hamburg");
  // The same id comes back, and the single AKTION row carries the new name: the list was changed
  // in place.
  EXPECT_EQ(storage->btn_listeClick(), id);
  EXPECT_EQ(askedWith.last(), QStringLiteral("Kunden"));  // preset with the edited list's name
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME from AKTION")), QStringList{"Kunden Hamburg"});
  EXPECT_EQ(rowsOf(TAdressliste().GetAdressListByID(id)->CNTSQL.join(u'\n')), QStringList{"1"});
  EXPECT_FALSE(dialog().inEditMode());
}

}  // namespace
}  // namespace velmora::contacts
