// The address-list window's own look, without a database: the status
// pictures, full screen with the move image, the card panel's place, the
// caption button and the scripter under the user options, and "Weiter".
#include "contacts/listwindow/command_panel.h"
#include "contacts/listwindow/qd_vmadrlst.h"
#include "core/controls/icon_holder.h"
#include "core/log/command_line.h"
#include "core/services/velm_scripts.h"
#include "core/services/velm_services.h"
#include "platform/grid/views/grid_column_chooser.h"
#include "platform/grid/views/grid_table_view.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace velmora::contacts {
namespace {

// Three addresses with the status values 0, 1 and 2.
grid::MemTable statusRows() {
  // The column order is fixed by use: the loop below and the status test address the columns by
  // number, 0 for the id, 1 for the status and 2 for the city.
  grid::MemTable table({{QStringLiteral("ADRESS_ID"), {}, grid::ColumnKind::Integer},
                        {QStringLiteral("SPERRE_AUTHORITY"), {}, grid::ColumnKind::Integer},
                        {QStringLiteral("ORT"), {}, grid::ColumnKind::Text}});
  // Id and status run together, giving the rows 100/0, 101/1 and 102/2. The city is the same in
  // each, so a test can read it from whichever row the model puts first.
  for (int status = 0; status < 3; ++status) {
    const int row = table.appendRow();
    table.setInteger(row, 0, 100 + status);
    table.setInteger(row, 1, status);
    table.setText(row, 2, QStringLiteral("Köln"));
  }
  return table;
}

// Finds the model column that shows a field, by its exact name. Model and table count their
// columns separately, so each model column is translated by tableColumn() first; a field that is
// not shown gives -1.
int modelColumnOf(const grid::GridModel& model, const QString& field) {
  for (int c = 0; c < model.columnCount(); ++c)
    if (model.table()->column(model.tableColumn(c)).name == field) return c;
  return -1;
}

// Members are built in the order of declaration, so services and rows exist before the window that
// receives them and are destroyed after it. The window has to work on this very services object,
// not on a copy: the test of "Weiter" sets a callback after construction and expects it to run.
class ListWindowView : public ::testing::Test {
 protected:
  ListWindowView() { window.showRows(&rows); }

  core::TIconHolder pictures;
  ListWindowServices services;
  grid::MemTable rows = statusRows();
  TQD_VMADRLST window{services, ListWindowList{7, QStringLiteral("Kunden"), {}, {}, {}, {}}};
};

TEST_F(ListWindowView, TheStatusColumnShowsThePictureOfEachValueInsteadOfTheNumber) {
  const grid::GridModel& model = *window.listModel();
  const int column = modelColumnOf(model, QStringLiteral("SPERRE_AUTHORITY"));
  ASSERT_GE(column, 0);
  const struct {
    int status;
    const char* picture;  // empty: none
    const char* tooltip;
  } cases[] = {{0, "", ""}, {1, "A.bmp", "Für Listen deaktiviert"}, {2, "N.bmp", "Neue Adresse"}};
  for (const auto& c : cases) {
    // The model may order its rows differently from the table, so the row is looked up by its
    // status value; -1 means that no row had it and ends the test.
    int viewRow = -1;
    for (int r = 0; r < model.rowCount(); ++r)
      if (rows.number(model.tableRow(r), 1) == c.status) viewRow = r;
    ASSERT_GE(viewRow, 0) << c.status;
    const QModelIndex cell = model.index(viewRow, column);
    // The display text is empty for status 0 too, although no picture stands in for the number
    // there.
    EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), QString()) << c.status;
    const QVariant picture = model.data(cell, Qt::DecorationRole);
    // The first character decides: an empty string begins with its terminating zero, so status 0
    // takes the branch without a picture.
    if (*c.picture) {
      ASSERT_EQ(picture.userType(), QMetaType::QPixmap) << c.status;
      // QPixmap offers no comparison by content, so both sides are turned into QImage, whose
      // operator== compares the pixels.
      EXPECT_EQ(picture.value<QPixmap>().toImage(), pictures.GetPicture(QLatin1String(c.picture)).toImage());
    } else {
      EXPECT_FALSE(picture.isValid()) << c.status;
    }
    EXPECT_EQ(model.data(cell, Qt::ToolTipRole).toString(), QString::fromUtf8(c.tooltip)) << c.status;
  }
  // The other columns keep their text.
  const QModelIndex city = model.index(0, modelColumnOf(model, QStringLiteral("ORT")));
  EXPECT_EQ(model.data(city).toString(), QStringLiteral("Köln"));
  EXPECT_FALSE(model.data(city, Qt::DecorationRole).isValid());
}

TEST_F(ListWindowView, FullScreenHidesThePanelsOpensCustomisingAndTheMoveImageGoesBack) {
  window.show();
  QWidget* side = window.findChild<QWidget*>(QStringLiteral("sidePanels"));
  QToolButton* image = window.moveImage();
  ASSERT_TRUE(side && image);
  EXPECT_EQ(image->property("picture").toString(), QStringLiteral("SPLVERT"));
  // The left edge of the move image while the side panels are shown. The same number is expected
  // after full screen ends, which proves that the image really moved back.
  EXPECT_EQ(image->x(), 250);

  ASSERT_TRUE(window.ExecuteCommand(QStringLiteral("FULLSCR")));
  EXPECT_TRUE(window.fullScreen());
  EXPECT_TRUE(side->isHidden());
  EXPECT_EQ(image->property("picture").toString(), QStringLiteral("SPLVERT2"));
  ASSERT_NE(window.columnCustomizing(), nullptr);
  EXPECT_TRUE(window.columnCustomizing()->isVisible());
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);

  image->click();  // the move image toggles as the link does
  EXPECT_FALSE(window.fullScreen());
  EXPECT_FALSE(side->isHidden());
  EXPECT_EQ(image->property("picture").toString(), QStringLiteral("SPLVERT"));
  // qWait(0) lets the event loop run, deferred deletions included; without it the pointer checked
  // next could still be set.
  QTest::qWait(0);  // the customising window is deleted on close
  EXPECT_EQ(window.columnCustomizing(), nullptr);
  EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
  // Showing the panels again only marks the layout as outdated; activating it computes the
  // positions now, so that x() is current.
  window.layout()->activate();
  EXPECT_EQ(image->x(), 250);
}

TEST_F(ListWindowView, ColumnCustomisingTakesTheArrangementOnlyWhenConfirmed) {
  // The count is taken before the change and compared relatively, so the test does not depend on
  // how many columns the window shows at first.
  const int shownBefore = window.listModel()->columnCount();
  ASSERT_TRUE(window.ExecuteCommand(QStringLiteral("ADDFIELDS")));
  grid::GridColumnChooser* chooser = window.columnCustomizing();
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->isModal());
  chooser->list()->item(0)->setCheckState(Qt::Unchecked);
  chooser->accept();
  EXPECT_EQ(window.listModel()->columnCount(), shownBefore - 1);

  ASSERT_TRUE(window.ExecuteCommand(QStringLiteral("ADDFIELDS")));
  // This unchecking must be lost: the window is ended by the command and not by accept(), so the
  // count stays where the confirmed change left it.
  window.columnCustomizing()->list()->item(1)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(window.ExecuteCommand(QStringLiteral("ADDFIELDS")));  // the second toggle ends it
  QTest::qWait(0);
  EXPECT_EQ(window.columnCustomizing(), nullptr);
  EXPECT_EQ(window.listModel()->columnCount(), shownBefore - 1);
}

TEST_F(ListWindowView, TheCardPanelTakesThePlaceOfTheViewPanelAndGivesItBack) {
  window.show();
  CommandPanel* view = window.panel(QStringLiteral("Ansicht"));
  CommandPanel* card = window.panel(QStringLiteral("Kartenansicht"));
  window.layout()->activate();
  // Measured before the command, as the view panel is hidden afterwards. The panels sit inside
  // another widget, so both positions are mapped to window coordinates to be comparable.
  const int viewTop = view->mapTo(&window, QPoint()).y();

  ASSERT_TRUE(window.ExecuteCommand(QStringLiteral("CARD")));
  // The exchange happens within the side panels, so it is their own layout that has to be brought
  // up to date before the card's position is read.
  window.findChild<QWidget*>(QStringLiteral("sidePanels"))->layout()->activate();
  EXPECT_TRUE(window.cardShown());
  EXPECT_TRUE(view->isHidden());
  EXPECT_FALSE(card->isHidden());
  EXPECT_EQ(card->mapTo(&window, QPoint()).y(), viewTop);

  ASSERT_TRUE(window.ExecuteCommand(QStringLiteral("BACK")));
  EXPECT_FALSE(window.cardShown());
  EXPECT_FALSE(view->isHidden());
  EXPECT_TRUE(card->isHidden());
}

TEST_F(ListWindowView, APanelCollapsesToItsCaptionAndOpensAgainByIt) {
  CommandPanel* exports = window.panel(QStringLiteral("Export"));
  exports->setCollapsed(true);
  // The window is not shown in this test, so isVisible() would be false for the links in either
  // state; isHidden() reads the widget's own state.
  for (const QString& word : exports->words()) EXPECT_TRUE(exports->link(word)->isHidden()) << word.toStdString();
  QLabel* caption = exports->findChild<QLabel*>(QStringLiteral("caption"));
  ASSERT_NE(caption, nullptr);
  // The signal is emitted directly, which spares the test from finding the link's place in the
  // caption for a mouse click.
  Q_EMIT caption->linkActivated(QStringLiteral("toggle"));
  EXPECT_FALSE(exports->collapsed());
  for (const QString& word : exports->words()) EXPECT_FALSE(exports->link(word)->isHidden()) << word.toStdString();
}

TEST_F(ListWindowView, WeiterSwitchesTheSearchResultNavigationOnAndShowsTheAddresses) {
  bool switchedOn = false;
  services.switchOnResultNavigation = [&] { switchedOn = true; };
  window.findChild<QPushButton*>(QStringLiteral("btn_weiter"))->click();
  EXPECT_TRUE(switchedOn);
  // exec() is never called here; the click alone has to set the modal result.
  EXPECT_EQ(window.result(), TQD_VMADRLST::ShowInMainWindow);
}

// A script manager that answers only what the window asks of it.
class PlainScripts : public core::TvelmScripts {};

class ListWindowScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The command line, the configuration file and the script factory are all put in place before
    // CreateStandardServices(), so the services find them when they are made.
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    const QString system = velmora::testing::homeDir() + QStringLiteral("/System");
    QDir().mkpath(system);
    // QFile::copy() does not overwrite: a configuration file already in the test's home directory
    // stays as it is.
    QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/configure.zxml"),
                system + QStringLiteral("/configure.zxml"));
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), [] { return std::make_unique<PlainScripts>(); });
    core::CreateStandardServices();
  }
  void TearDown() override {
    // The services go first, while their factory is still registered; the empty factory then keeps
    // PlainScripts from reaching later tests in the same process.
    core::FreeStandardServices();
    core::registerServiceFactory(QStringLiteral("SCRIPTER"), {});
  }
};

TEST_F(ListWindowScripts, TheOptionsDecideTheCurrentScripterAndTheCaptionButton) {
  core::TvelmScripts* scripts = core::GetScriptsService();
  ASSERT_NE(scripts, nullptr);
  // The two options vary independently: script mode 1 or 2 makes the window's scripter current and
  // 0 does not, while the caption button appears for customize mode 1 only, as the rows with 0 and
  // 2 show.
  const struct {
    int CC;
    int CMode;
    bool scripter;
    bool captionButton;
  } cases[] = {{0, 0, false, false}, {1, 0, true, false}, {2, 1, true, true}, {0, 2, false, false}};
  for (const auto& c : cases) {
    // Cleared for each case, so that a scripter left by the previous one cannot satisfy the check
    // below.
    scripts->ScriptComp = nullptr;
    ListWindowServices services;
    services.scriptMode = c.CC;
    services.customizeMode = c.CMode;
    {
      // The window lives in a block of its own: its destructor must have run before the last
      // check, and the services declared outside outlive it.
      TQD_VMADRLST window(services, ListWindowList{});
      const bool current = scripts->ScriptComp == &window.formScripter();
      EXPECT_EQ(current, c.scripter) << c.CC;
      EXPECT_EQ(window.formScripter().nameSignature().contains(QStringLiteral("adressgrid:")), c.scripter) << c.CC;
      EXPECT_EQ(!window.customizeButton()->isHidden(), c.captionButton) << c.CMode;
      EXPECT_FALSE(window.customizeButton()->isEnabled()) << "no customize manager yet";
    }
    EXPECT_EQ(scripts->ScriptComp, nullptr) << "a closed window leaves no scripter behind";
  }
}

}  // namespace
}  // namespace velmora::contacts
