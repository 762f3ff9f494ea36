// The address-list menus: the lists of the sales planning (their name's
// first "*" is its last character) go into "Verkaufsplanung", the others to
// the top level; an empty "Verkaufsplanung" is left out; without lists the
// menu offers to make one.

#include "contacts/listmanager/address_list_menus.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace velmora::contacts {
namespace {

QStringList captions(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << action->text();
  return texts;
}

// Null comes back both for an unknown caption and for a plain entry without a submenu, so the
// caller asserts on the result before using it.
QMenu* submenu(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions())
    if (action->text() == caption) return action->menu();
  return nullptr;
}

// The first star must also be the last character: in "A*B*" the first one stands at index 1 of 4
// characters, so the trailing star does not count, while in "*" index 0 is both.
TEST(AddressListMenus, SalesPlanningListsEndWithTheirOnlyStar) {
  const struct {
    const char* name;
    bool planning;
  } cases[] = {{"Planung 2027*", true}, {"*", true},       {"A*B*", false},
               {"*Planung", false},     {"Kunden", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(isSalesPlanningList(QString::fromUtf8(c.name)), c.planning) << c.name;
}

TEST(AddressListMenus, ListsAreSortedIntoTheMenuAndChoosingOneOpensIt) {
  QMenu menu;
  // An entry left from before, which the fill has to remove: the captions expected below do not
  // contain it.
  menu.addAction(QStringLiteral("alt"));
  QList<int> opened;
  FillAddressListMenu(menu,
                      {{3, QStringLiteral("Kunden")}, {5, QStringLiteral("Planung*")}, {7, QStringLiteral("A*B*")}},
                      {[&opened](int id) { opened << id; }, {}});
  // The submenu leads although its list was passed second; the other two keep the order they were
  // passed in.
  EXPECT_EQ(captions(menu), (QStringList{"Verkaufsplanung", "Kunden", "A*B*"}));
  QMenu* planning = submenu(menu, QStringLiteral("Verkaufsplanung"));
  ASSERT_NE(planning, nullptr);
  EXPECT_EQ(captions(*planning), QStringList{"Planung*"});
  planning->actions().first()->trigger();
  // Index 0 is the submenu, so index 1 is "Kunden" with id 3; after the submenu's entry this makes
  // the ids 5, then 3.
  menu.actions().at(1)->trigger();
  EXPECT_EQ(opened, (QList<int>{5, 3}));
  EXPECT_EQ(menu.actions().at(1)->property("tag").toInt(), 3);

  FillAddressListMenu(menu, {{3, QStringLiteral("Kunden")}}, {[](int) {}, {}});
  EXPECT_EQ(captions(menu), QStringList{"Kunden"});
}

TEST(AddressListMenus, WithoutListsTheMenuOffersToMakeOne) {
  QMenu menu;
  int created = 0;
  FillAddressListMenu(menu, {}, {[](int) {}, [&created] { ++created; }});
  ASSERT_EQ(captions(menu), QStringList{"Neue Adressliste erstellen..."});
  menu.actions().first()->trigger();
  EXPECT_EQ(created, 1);
}

}  // namespace
}  // namespace velmora::contacts
