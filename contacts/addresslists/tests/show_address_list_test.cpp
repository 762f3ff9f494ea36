// Opening lists: what ShowAdressList does around the list window for each of
// its results, the re-entry guard, the stage-2 services, and the list
// manager's choice; the window, the search dialog and the manager are the
// registered hooks, played here by the test.

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/addresslists/tests/address_lists_fixture.h"
#include "core/servicebase/std_sys_service.h"
#include "core/services/velm_services.h"
#include "database/datamodule/data_module.h"
#include "platform/dataset/dataset.h"
#include "testsupport/case_names.h"

#include <stdexcept>

namespace velmora::contacts {
namespace {

using testing::AddressLists;
using ui::testing::ScriptedMessages;

// A service that was never created counts as not running, so the check also works before any list
// has been opened.
bool queryBuilderRuns() {
  const core::StdSysService* service = core::GetSQLManipulatorService();
  return service != nullptr && service->Run;
}

// The query builder of the selection: a service of the second start stage.
struct StageTwoService : core::StdSysService {
  bool GetIsEnabled() const override { return true; }
  // The stage makes this service one of those that have to run only while a list window is open,
  // which the tests observe through queryBuilderRuns.
  int GetStartStage() const override { return 2; }
};

// Plays the parts around ShowAdressList and records what each was given. No window runner is set
// by default: a test calls windowEnds or sets its own, and a test that does neither sees the
// program without a window.
class ShowingLists : public AddressLists {
 protected:
  void SetUp() override {
    // Registered ahead of the base set-up, so that the factory is in place whenever the session's
    // set-up asks for the service.
    core::registerServiceFactory(QStringLiteral("s4m"), [] { return std::make_unique<StageTwoService>(); });
    AddressLists::SetUp();
    // Needs the data module, which exists only after the base set-up has run.
    data().consoleError = [this](const QString& text) { consoleErrors << text; };
    setSearchDialogCloser([this] { ++searchDialogClosed; });
    setSelectionEditor([this](const TAktionInfo& kept) { edited.push_back(kept); });
  }
  // The hooks are global and capture this fixture, so they are emptied before it goes; otherwise a
  // later test could call into a destroyed object.
  void TearDown() override {
    setListWindowRunner({});
    setSelectionEditor({});
    setListManagerRunner({});
    setSearchDialogCloser({});
    AddressLists::TearDown();
    core::registerServiceFactory(QStringLiteral("s4m"), {});
  }

  // The window: records what it was given and what ran around it, then ends with `result`.
  void windowEnds(int result, bool holdsList = true) {
    // The result and the flag are captured by value because the runner is called after windowEnds
    // has returned.
    setListWindowRunner([this, result, holdsList](TAktionInfo& info, bool& stillHoldsList) {
      // Copied before the name is changed below, so `shown` holds what ShowAdressList passed in.
      shown.push_back(info);
      servicesRanDuringWindow = queryBuilderRuns();
      searchQueryDuringWindow = data().SQL_SEARCH->Active() ? data().SQL_SEARCH->sql() : QStringLiteral("<closed>");
      // Changes the list the way a window may, so that a test can tell the copy kept beforehand
      // from the one the window worked on.
      info.AKTION_NAME = QStringLiteral("changed by the window");
      stillHoldsList = holdsList;
      return result;
    });
  }

  // `shown` has one entry for each window run and `edited` one for each call of the selection
  // editor, so their sizes also count the calls.
  std::vector<TAktionInfo> shown, edited;
  QStringList consoleErrors;
  int searchDialogClosed = 0;
  bool servicesRanDuringWindow = false;
  QString searchQueryDuringWindow;
};

// One row of the table: what the window ends with, and what has to follow from it. `windowResult`
// is the runner's own value, `returned` what ShowAdressList makes of it; 2, for example, becomes
// 0.
struct WindowResult {
  const char* name;
  int windowResult;
  bool holdsList;
  int returned;
  int searchDialogClosed;
  bool editorCalled;
  bool consoleError;
};

class ListWindowResults : public ShowingLists, public ::testing::WithParamInterface<WindowResult> {};

TEST_P(ListWindowResults, TheWindowsResultDecidesWhatFollows) {
  const WindowResult& c = GetParam();
  const int id = createList(QStringLiteral("Kunden"));
  std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(id);
  ASSERT_TRUE(info);
  windowEnds(c.windowResult, c.holdsList);

  EXPECT_EQ(TAdressliste::ShowAdressList(info.get()), c.returned);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].AKTION_ID, id);
  EXPECT_EQ(shown[0].SQL, info->SQL);
  // SQL_SEARCH must be open with the list's lines joined by line breaks; a closed query would give
  // "<closed>" here.
  EXPECT_EQ(searchQueryDuringWindow, info->SQL.join(u'\n')) << "the search query holds the list while it shows";
  EXPECT_TRUE(servicesRanDuringWindow);
  EXPECT_FALSE(queryBuilderRuns()) << "the stage-2 services stop with the window";
  EXPECT_EQ(searchDialogClosed, c.searchDialogClosed);
  // Asserted rather than expected, because edited[0] is read below.
  ASSERT_EQ(edited.size(), c.editorCalled ? 1u : 0u);
  if (c.editorCalled) {
    EXPECT_EQ(edited[0].AKTION_NAME, QStringLiteral("Kunden")) << "the editor gets the copy kept before the window";
    EXPECT_EQ(edited[0].WhereText, info->WhereText);
  }
  EXPECT_EQ(consoleErrors,
            c.consoleError ? QStringList{QStringLiteral("Fehler beim lesen eines Speicherbereichs (List.FieldValues)")}
                           : QStringList());
}

// Only 1 is passed on as 1. Results 1 and 2 close the search dialog, while 6 leaves it open and
// calls the editor, provided the window still holds its list; without the list the error goes to
// the console instead. 0 does none of this.
INSTANTIATE_TEST_SUITE_P(Results, ListWindowResults,
                         ::testing::Values(WindowResult{"GoOn", 1, true, 1, 1, false, false},
                                           WindowResult{"Closed", 2, true, 0, 1, false, false},
                                           WindowResult{"ChangeSelection", 6, true, 0, 0, true, false},
                                           WindowResult{"ChangeSelectionWithoutList", 6, false, 0, 0, false, true},
                                           WindowResult{"Other", 0, true, 0, 0, false, false}),
                         velmora::testing::caseName);

TEST_F(ShowingLists, TheCurrentSearchResultIsShownWhenNoListIsGiven) {
  // With a null list the text comes from SQL_SEARCH itself, so the query is closed and given a
  // statement whose three clauses stand on separate lines. They must come back as the select,
  // where and order texts, with -1 as the id of a list that is not stored.
  data().SQL_SEARCH->Close();
  data().SQL_SEARCH->setSql(
      QStringLiteral("SELECT ADRESS_ID, FIRMA FROM ADRESSE\nWHERE FIRMA LIKE 'A%'\nORDER BY FIRMA"));
  windowEnds(2);
  EXPECT_EQ(TAdressliste::ShowAdressList(nullptr), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].AKTION_ID, -1);
  EXPECT_EQ(shown[0].SelectText, QStringLiteral("SELECT ADRESS_ID, FIRMA FROM ADRESSE"));
  EXPECT_EQ(shown[0].WhereText, QStringLiteral("WHERE FIRMA LIKE 'A%'"));
  EXPECT_EQ(shown[0].OrderText, QStringLiteral("ORDER BY FIRMA"));
}

TEST_F(ShowingLists, ASecondListWindowIsNotOpenedWhileOneShows) {
  const int id = createList(QStringLiteral("Kunden"));
  std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(id);
  // `nested` starts at -1, a value the test does not expect back, so 0 proves that the inner call
  // returned and was turned away.
  int runs = 0, nested = -1;
  setListWindowRunner([&](TAktionInfo& shownInfo, bool&) {
    ++runs;
    nested = TAdressliste::ShowAdressList(&shownInfo);
    return 1;
  });
  EXPECT_EQ(TAdressliste::ShowAdressList(info.get()), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(TAdressliste::ShowAdressList(info.get()), 1) << "the guard is lifted when the window ends";
  EXPECT_EQ(runs, 2);
}

TEST_F(ShowingLists, AFailingWindowIsReportedAndLeavesNothingRunning) {
  const int id = createList(QStringLiteral("Kunden"));
  std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(id);
  // The exception leaves the window in the middle of the run, so ShowAdressList has to stop the
  // services and lift the guard on this path as well.
  setListWindowRunner([](TAktionInfo&, bool&) -> int { throw std::runtime_error("Fenster kaputt"); });
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Abnormal thread termanation:\r\nMessage:Fenster kaputt"));
  EXPECT_EQ(TAdressliste::ShowAdressList(info.get()), 0);
  EXPECT_FALSE(queryBuilderRuns());

  windowEnds(1);
  EXPECT_EQ(TAdressliste::ShowAdressList(info.get()), 1) << "the guard was lifted";
}

TEST_F(ShowingLists, WithoutTheWindowOrTheManagerTheUserIsToldAndNothingOpens) {
  const int id = createList(QStringLiteral("Kunden"));
  std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(id);
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Die Adresslistenansicht ist nicht verfügbar."));
  EXPECT_EQ(TAdressliste::ShowAdressList(info.get()), 0);
  // The same text is expected a second time, now for the missing list manager.
  messages.expect(ui::mrOk, QStringLiteral("Die Adresslistenansicht ist nicht verfügbar."));
  EXPECT_FALSE(lists.SelectAdressList());
  EXPECT_FALSE(queryBuilderRuns());
}

TEST_F(ShowingLists, TheListManagersChoiceIsOpenedOnlyWhenItAsksForIt) {
  const int first = createList(QStringLiteral("Erste"));
  const int second = createList(QStringLiteral("Zweite"));
  windowEnds(2);
  // The manager picks the same list both times; only mrRetry opens it. SelectAdressList returns
  // true in both cases, so its result says that the manager ran, not that a list was shown.
  for (const int managerResult : {ui::mrRetry, ui::mrCancel}) {
    shown.clear();
    setListManagerRunner([&](int& chosen) {
      chosen = second;
      return managerResult;
    });
    EXPECT_TRUE(lists.SelectAdressList());
    ASSERT_EQ(shown.size(), managerResult == ui::mrRetry ? 1u : 0u) << managerResult;
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].AKTION_ID, second);
    }
  }

  shown.clear();
  OpenAddressListById(first);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].AKTION_NAME, QStringLiteral("Erste"));
  // The sum is higher than both ids, so no list created here has it.
  OpenAddressListById(first + second + 100);
  EXPECT_EQ(shown.size(), 1u) << "a list that is not there opens nothing";
}

}  // namespace
}  // namespace velmora::contacts
