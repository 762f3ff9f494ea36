// The direct import's line list and menu: which clipboard lines a menu
// offers, and that a line reaches the handler as it was.

#include "desk/dragdrop/direct_import_assistent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace velmora::desk {
namespace {

// Reads the lines through lineOf and not from the shown text, so a doubled "&" does not disturb
// the comparison.
QStringList captions(const QMenu& menu) {
  QStringList texts;
  for (const QAction* item : menu.actions()) texts.append(TDirectImportAssistent::lineOf(*item));
  return texts;
}

class DirectImport : public ::testing::Test {
 protected:
  void SetUp() override { service.Start(); }
  TDirectImportAssistent service;
  QMenu menu;
};

TEST_F(DirectImport, AMenuOffersTheNonEmptyOnesOfTheFirst21Lines) {
  QStringList lines;
  // Index 1 and each fourth one after it is blank: 1, 5, 9, 13 and 17 lie within the first 21
  // lines.
  for (int i = 0; i < 30; ++i) lines.append(i % 4 == 1 ? QString() : QStringLiteral("Zeile %1").arg(i));
  service.setText(lines.join(QStringLiteral("\r\n")));
  // This leftover item has to be gone afterwards, which shows that FillMenu clears the menu first.
  menu.addAction(QStringLiteral("vom letzten Mal"));
  service.FillMenu(menu, {}, nullptr);

  QStringList expected;
  // Indexes 0 to 20 without the five blank ones leave 16 items. Blank lines use up their places,
  // so "Zeile 22" does not move up.
  for (int i = 0; i <= 20; ++i)
    if (i % 4 != 1) expected.append(QStringLiteral("Zeile %1").arg(i));
  EXPECT_EQ(captions(menu), expected);
}

TEST_F(DirectImport, LinesSplitAtEveryKindOfLineBreak) {
  const struct {
    const char* name;
    const char* text;
    QStringList lines;
  } cases[] = {
      {"crlf", "a\r\nb", {"a", "b"}},
      {"lf and cr", "a\nb\rc", {"a", "b", "c"}},
      {"final break ends the last line", "a\n", {"a"}},
      {"blank line kept in the list", "a\n\nb", {"a", "", "b"}},
      {"empty clipboard", "", {}},
  };
  // The empty text splits into one empty string, which setText removes like the end of a final
  // line break, so its list is empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    service.setText(QString::fromUtf8(c.text));
    EXPECT_EQ(service.lines(), c.lines);
  }
}

TEST_F(DirectImport, TheChosenItemCarriesItsLineWithAmpersandAndTab) {
  QGuiApplication::clipboard()->setText(QStringLiteral("Müller & Söhne\nNr.\t42"));
  service.LoadFromClipboard();
  QStringList chosen;
  service.FillMenu(
      menu, [&](QAction* item) { chosen.append(TDirectImportAssistent::lineOf(*item)); }, nullptr);
  // Must hold before the items at 0 and 1 are triggered.
  ASSERT_EQ(menu.actions().size(), 2);
  menu.actions().at(0)->trigger();
  menu.actions().at(1)->trigger();
  EXPECT_EQ(chosen, (QStringList{QStringLiteral("Müller & Söhne"), QStringLiteral("Nr.\t42")}));
  EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("Müller && Söhne")) << "shown with its ampersand";
}

TEST_F(DirectImport, AStoppedServiceHasNoLines) {
  service.setText(QStringLiteral("a"));
  service.Stop();
  // Text set after Stop must not bring the list back; setText returns early while there is none.
  service.setText(QStringLiteral("b"));
  EXPECT_TRUE(service.lines().isEmpty());
  service.FillMenu(menu, {}, nullptr);
  EXPECT_TRUE(menu.actions().isEmpty());
}

}  // namespace
}  // namespace velmora::desk
