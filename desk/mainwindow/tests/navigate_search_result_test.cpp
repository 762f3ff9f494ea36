// The card's walk through a search result: only with the option UseQDataSet
// and an open result; the result row moves unless it stands at that end.
#include "core/log/command_line.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::desk {
namespace {

using testing::FakeCard;
using testing::FakeSession;

struct NavigationCase {
  const char* name;
  bool useQDataSet;
  int searchRows;  // -1: closed
  bool atFirst, atLast;
  int direction;  // 0 next, 1 prior, 2 last, 3 first
  bool result;
  std::vector<int> moves;  // the directions the result row was moved in
};

const NavigationCase kCases[] = {
    {"OptionOff", false, 5, false, false, 0, false, {}},
    {"ResultClosed", true, -1, false, false, 0, false, {}},
    {"EmptyResultMovesNothing", true, 0, true, true, 3, true, {}},
    {"NextInTheMiddle", true, 5, false, false, 0, true, {0}},
    {"NextAtTheEnd", true, 5, false, true, 0, true, {}},
    {"PriorInTheMiddle", true, 5, false, false, 1, true, {1}},
    {"PriorAtTheStart", true, 5, true, false, 1, true, {}},
    {"LastAtTheEnd", true, 5, false, true, 2, true, {2}},
    {"FirstAtTheStart", true, 5, true, false, 3, true, {3}},
};

void PrintTo(const NavigationCase& c, std::ostream* out) { *out << c.name; }

class NavigateSearchResult : public ::testing::TestWithParam<NavigationCase> {
 protected:
  NavigateSearchResult() { core::setCommandLineForTesting({QStringLiteral("/nosoftstart")}); }
  ~NavigateSearchResult() override { core::setCommandLineForTesting({}); }
  FakeSession session;
  FakeCard card;
};

TEST_P(NavigateSearchResult, MovesTheResultOnlyWhereTheRuleSays) {
  const NavigationCase& c = GetParam();
  session.opts.UseQDataSet = c.useQDataSet;
  session.searchRows = c.searchRows;
  session.searchAtFirst = c.atFirst;
  session.searchAtLast = c.atLast;
  Tfrm_kdr1 window(session, &card);
  session.searchDirections.clear();
  EXPECT_EQ(window.NavigateSearchResult(c.direction), c.result);
  EXPECT_EQ(session.searchDirections, c.moves);
}

INSTANTIATE_TEST_SUITE_P(Table, NavigateSearchResult, ::testing::ValuesIn(kCases), velmora::testing::caseName);

}  // namespace
}  // namespace velmora::desk
