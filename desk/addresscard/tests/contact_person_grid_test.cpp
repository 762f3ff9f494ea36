// The contact-person grid of the card in a main window of 1280 x 800: every
// column shows its whole title, and the header offers the grid's menu in
// German.

#include "database/datamodule/data_module.h"
#include "database/session/tests/session_fixture.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/grid/grid_header_menu.h"
#include "platform/grid/grid_texts.h"

#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace velmora::desk {
namespace {

class ContactPersonGrid : public database::testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, TYP) values ('Meier GmbH', 0)"));
    execAsOtherUser(
        QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR) "
                       "select ADRESS_ID, 'Anna-Katharina', 'Berg-Lindenthal', '1' from ADRESSE"));
    data = std::make_unique<database::TDATA>(session(), subSystem());
    data->ActivateDatasets(true);
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(*data, session(), subSystem().InternalOptions());
    card->attachTo(*window);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    grid::restoreEnglishGridTexts();
    card.reset();
    window.reset();
    data.reset();
    SessionFixture::TearDown();
  }

  testing::FakeSession fakeSession;
  std::unique_ptr<database::TDATA> data;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
};

TEST_F(ContactPersonGrid, NoColumnTitleOrValueIsCut) {
  QTableView& grid = *card->cxGrid1DBTableView1;
  QHeaderView& header = *grid.horizontalHeader();
  ASSERT_EQ(grid.model()->rowCount(), 1);
  QStringList shown;
  for (int column = 0; column < header.count(); ++column) {
    if (grid.isColumnHidden(column)) continue;
    const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
    shown << title;
    EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column)) << title.toStdString();
    EXPECT_GE(header.sectionSize(column), static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column))
        << title.toStdString();
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("Vor- und Nachname")));
}

TEST_F(ContactPersonGrid, HeaderOffersTheGridMenuInGerman) {
  grid::loadGermanGridTexts();
  QTableView& grid = *card->cxGrid1DBTableView1;
  EXPECT_EQ(grid.horizontalHeader()->contextMenuPolicy(), Qt::CustomContextMenu);
  auto menu = grid::gridHeaderMenu(grid, grid.horizontalHeader()->logicalIndex(1));
  QStringList captions;
  for (const QAction* entry : menu->actions()) captions << entry->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("Feld ausblenden")));
  EXPECT_TRUE(captions.contains(QStringLiteral("Bestmöglich anzeigen (alle Spalten)")));
}

}  // namespace
}  // namespace velmora::desk
