// Which of the main window's card commands work, by the card's state and the
// user's rights: one row per command, one case per state and user.
#include "core/log/command_line.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <ostream>

namespace velmora::desk {
namespace {

using testing::FakeCard;
using testing::FakeSession;

enum class CardState { BrowseWithRows, BrowseWithoutRows, New, Edit };

// The states in which a command works, as letters: B browse with rows, b
// browse without rows, N new address, E edit; and the right it needs
// besides ("" for none).
struct CommandRule {
  const char* name;
  const char* states;
  const char* right;
};

const CommandRule kCommands[] = {
    {"NeuerKunde1", "Bb", "#003#ADRADD"},
    {"btn_insert", "Bb", "#003#ADRADD"},
    {"ndern1", "B", "#003#ADREDIT"},
    {"btn_edit", "B", "#003#ADREDIT"},
    {"Kundelschen1", "B", "#003#ADRDEL"},
    {"Speichern1", "NE", ""},
    {"Eingabenverwerfen1", "NE", ""},
    {"btn_post", "NE", ""},
    {"btn_cancel", "NE", ""},
    {"Benutzer1", "Bb", ""},
    {"Drucken1", "B", ""},
    {"Kunde1", "B", ""},
    {"WebSiteffnen1", "B", ""},
    {"frAdresslistenaktivieren1", "B", ""},
    {"Navigation1", "B", ""},
    {"btn_vor", "B", ""},
    {"btn_weiter", "B", ""},
    {"btn_first", "B", ""},
    {"btn_last", "B", ""},
    {"NchsterKunde1", "B", ""},  // the first of three addresses: there is a next one
    {"LetzterKunde1", "B", ""},
    {"VorherigerKunde1", "", ""},  // and none before it
    {"ErsterKunde1", "", ""},
    {"favinfo", "B", ""},
};

struct CardCommandCase {
  const char* name;
  CardState state;
  bool admin;
};

const CardCommandCase kCases[] = {
    {"AdminBrowsingAddresses", CardState::BrowseWithRows, true},
    {"AdminBrowsingNoAddress", CardState::BrowseWithoutRows, true},
    {"AdminEnteringANewAddress", CardState::New, true},
    {"AdminEditingAnAddress", CardState::Edit, true},
    {"UserWithoutAddressRightsBrowsingAddresses", CardState::BrowseWithRows, false},
    {"UserWithoutAddressRightsBrowsingNoAddress", CardState::BrowseWithoutRows, false},
    {"UserWithoutAddressRightsInANewAddress", CardState::New, false},
    {"UserWithoutAddressRightsEditingAnAddress", CardState::Edit, false},
};

void PrintTo(const CardCommandCase& c, std::ostream* out) { *out << c.name; }

char stateLetter(CardState state) {
  switch (state) {
    case CardState::BrowseWithRows: return 'B';
    case CardState::BrowseWithoutRows: return 'b';
    case CardState::New: return 'N';
    case CardState::Edit: return 'E';
  }
  return '?';
}

class CardCommandWindow : public ::testing::Test {
 protected:
  CardCommandWindow() { core::setCommandLineForTesting({QStringLiteral("/nosoftstart")}); }
  ~CardCommandWindow() override { core::setCommandLineForTesting({}); }
  FakeSession session;
  FakeCard card;
};

class CardCommands : public CardCommandWindow, public ::testing::WithParamInterface<CardCommandCase> {};

TEST_P(CardCommands, WorkByCardStateAndRights) {
  const CardCommandCase& c = GetParam();
  session.rights.Admin = c.admin;
  // Rights of other parts, so that the user is no user without any right.
  if (!c.admin) session.rights.Rights = {QStringLiteral("#003#TEMPLATES"), QStringLiteral("#003#APADD")};
  card.rows = c.state == CardState::BrowseWithoutRows ? 0 : 3;
  Tfrm_kdr1 window(session, &card);
  // The states are reached as the card's own paths reach them, also for a
  // user whose commands for them are withheld.
  if (c.state == CardState::New) window.NeuerKunde1Click();
  if (c.state == CardState::Edit) window.ndern1Click();
  ASSERT_EQ(card.isBrowsing(), c.state == CardState::BrowseWithRows || c.state == CardState::BrowseWithoutRows);

  QStringList wrong;
  for (const CommandRule& rule : kCommands) {
    const QObject* command = window.component(QLatin1String(rule.name));
    ASSERT_NE(command, nullptr) << rule.name;
    const bool inState = QByteArray(rule.states).contains(stateLetter(c.state));
    const bool allowed = c.admin || QByteArray(rule.right).isEmpty();
    const bool expected = inState && allowed;
    if (command->property("enabled").toBool() != expected)
      wrong << QStringLiteral("%1 %2").arg(QLatin1String(rule.name), expected ? "disabled" : "enabled");
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, CardCommands, ::testing::ValuesIn(kCases), velmora::testing::caseName);

// Leaving the input by saving or discarding gives back the browse commands
// and takes the input commands away again.
TEST_F(CardCommandWindow, SaveAndDiscardGiveBackTheBrowseCommands) {
  session.rights.Admin = true;
  Tfrm_kdr1 window(session, &card);
  for (const bool save : {true, false}) {
    window.ndern1Click();
    if (save)
      window.Speichern1Click();
    else
      window.SpeedButton10Click();
    for (const char* name : {"Speichern1", "btn_post", "btn_cancel", "Eingabenverwerfen1"})
      EXPECT_FALSE(window.component(QLatin1String(name))->property("enabled").toBool()) << name << " " << save;
    for (const char* name : {"NeuerKunde1", "ndern1", "btn_edit", "Kundelschen1", "btn_weiter"})
      EXPECT_TRUE(window.component(QLatin1String(name))->property("enabled").toBool()) << name << " " << save;
  }
}

}  // namespace
}  // namespace velmora::desk
