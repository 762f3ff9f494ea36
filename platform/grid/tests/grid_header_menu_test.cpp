// The header menu of a grid as a user meets it: its German entries (taken
// from the grid texts), what works and what waits for grouping and footers.
#include "platform/grid/grid_header_menu.h"

#include "platform/grid/grid_texts.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>

namespace velmora::grid {
namespace {

class GridHeaderMenu : public ::testing::Test {
 protected:
  GridHeaderMenu() : model(3, 3) {
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Titel"), QStringLiteral("Vor- und Nachname"), QStringLiteral("Telefon")});
    const char* names[] = {"Berg, Anna", "Zeller, Paul", "Meier, Eva"};
    for (int row = 0; row < 3; ++row) model.setItem(row, 1, new QStandardItem(QString::fromUtf8(names[row])));
    view.setModel(&model);
    installGridHeaderMenu(view);
    loadGermanGridTexts();
  }
  ~GridHeaderMenu() override { restoreEnglishGridTexts(); }

  // The entry of the menu (or of one of its submenus) with the caption.
  static QAction* entry(QMenu& menu, const QString& caption) {
    for (QAction* a : menu.actions()) {
      if (a->text() == caption) return a;
      if (a->menu() != nullptr)
        if (QAction* inner = entry(*a->menu(), caption)) return inner;
    }
    return nullptr;
  }
  void choose(int column, const char* caption) {
    auto menu = gridHeaderMenu(view, column);
    QAction* chosen = entry(*menu, QString::fromUtf8(caption));
    ASSERT_NE(chosen, nullptr) << caption;
    ASSERT_TRUE(chosen->isEnabled()) << caption;
    chosen->trigger();
  }

  QStandardItemModel model;
  QTableView view;
};

TEST_F(GridHeaderMenu, EntriesInGermanAndWhichWork) {
  auto menu = gridHeaderMenu(view, 1);
  QStringList captions, disabled;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    captions << a->text();
    if (!a->isEnabled()) disabled << a->text();
  }
  EXPECT_EQ(captions,
            QStringList({"Aufsteigend sortieren", "Absteigend sortieren", "Gruppiere dieses Feld", "Gruppierungs-Box",
                         "Ausrichtung", "Feld ausblenden", "Spalten bearbeiten", "Bestmöglich anzeigen",
                         "Bestmöglich anzeigen (alle Spalten)", "Fußzeile", "Gruppenfußzeile"}));
  // This view does not sort; its model offers no grouping or footers;
  // nothing is hidden yet to show again.
  EXPECT_EQ(disabled, QStringList({"Aufsteigend sortieren", "Absteigend sortieren", "Gruppiere dieses Feld",
                                   "Gruppierungs-Box", "Spalten bearbeiten", "Fußzeile", "Gruppenfußzeile"}));
  // The texts are the grid texts: English until the German ones are loaded.
  restoreEnglishGridTexts();
  EXPECT_EQ(gridHeaderMenu(view, 1)->actions().first()->text(), QStringLiteral("Sort Ascending"));
}

TEST_F(GridHeaderMenu, HideAColumnAndShowItAgain) {
  choose(2, "Feld ausblenden");
  EXPECT_TRUE(view.isColumnHidden(2));
  auto menu = gridHeaderMenu(view, 0);
  QAction* again = entry(*menu, QStringLiteral("Telefon"));
  ASSERT_NE(again, nullptr) << "the hidden column is offered under \"Spalten bearbeiten\"";
  again->trigger();
  EXPECT_FALSE(view.isColumnHidden(2));
  // Columns the program hides are not offered; the last column stays.
  view.setColumnHidden(0, true);
  choose(1, "Feld ausblenden");
  EXPECT_FALSE(entry(*gridHeaderMenu(view, 2), QStringLiteral("Feld ausblenden"))->isEnabled());
  EXPECT_EQ(entry(*gridHeaderMenu(view, 2), QStringLiteral("Titel")), nullptr);
}

TEST_F(GridHeaderMenu, FitAlignAndSort) {
  view.setColumnWidth(1, 10);
  choose(1, "Bestmöglich anzeigen");
  EXPECT_GE(view.columnWidth(1), view.horizontalHeader()->sectionSizeHint(1));

  choose(1, "Rechts");
  EXPECT_EQ(gridColumnAlignment(view, 1), Qt::AlignRight);
  EXPECT_EQ(gridColumnAlignment(view, 0), Qt::AlignLeft);
  EXPECT_TRUE(entry(*gridHeaderMenu(view, 1), QStringLiteral("Rechts"))->isChecked());

  view.setSortingEnabled(true);
  choose(1, "Absteigend sortieren");
  EXPECT_EQ(model.item(0, 1)->text(), QStringLiteral("Zeller, Paul"));
  choose(1, "Aufsteigend sortieren");
  EXPECT_EQ(model.item(0, 1)->text(), QStringLiteral("Berg, Anna"));
}

}  // namespace
}  // namespace velmora::grid
