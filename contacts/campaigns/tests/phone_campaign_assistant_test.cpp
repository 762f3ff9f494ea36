// The assistant offscreen through its three pages, on a real tenant.
#include "campaign_tenant.h"
#include "contacts/campaigns/qa_telefonaktion.h"
#include "core/controls/icon_holder.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/grid/views/grid_model.h"
#include "platform/grid/views/grid_table_view.h"
#include "selection_model.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace velmora::contacts {
namespace {

using testing::Address;

// Each of the three addresses stands for one case: 1 is free, 2 belongs to campaign 7 and 3 is
// excluded. The assistant empties and refills this fixture's table, so the tests read the outcome
// there as well as in the database.
class CampaignAssistant : public testing::CampaignTenant {
 protected:
  const std::vector<Address> shown{{1, "Bonn frei", 0, -1}, {2, "Köln in 7", 0, 7}, {3, "Bonn gesperrt", 1, -1}};

  void SetUp() override {
    addAddresses(shown);
    tenant.exec("UPDATE ADRESSE SET ORT = 'Bonn' WHERE ADRESS_ID IN (1, 3)");
    tenant.exec("UPDATE ADRESSE SET ORT = 'Köln' WHERE ADRESS_ID = 2");
    tenant.exec("INSERT INTO WORKER (MITARBEITER_ID, NAME, VORNAME) VALUES (101, 'Adler', 'Anna')");
    // This links address 1 to Anna, which gives the distribution on the last page its single row.
    tenant.exec("INSERT INTO KONTAKT (ADRESS_ID, TELEFONKONTAKTER) VALUES (1, 101)");
    addList(7, 1);
    addList(8);
  }

  // The callback resets the builder to the saved state on each call, so nothing an earlier call
  // changed carries over. The result points at members of the fixture, which therefore has to
  // outlive the assistant.
  CampaignSelection selection() {
    return {[this] {
              builder.loadState(testing::bonnOrKoeln());
              return &builder;
            },
            &transaction};
  }

  QStringList tableCampaigns() const {
    QStringList values;
    const int column = table.columnIndex(u"TELEFONAKTION");
    for (int row = 0; row < table.rowCount(); ++row) values << table.value(row, column).toString();
    return values;
  }

  // The order of these members matters: the transaction is built on the connection and destroyed
  // before it, and both are gone before the base destructor closes the pool.
  db::Connection connection = tenant.connect();
  db::Transaction transaction{connection};
  querybuilder::QueryBuilder builder{testing::selectionModel()};
  grid::MemTable table = tableOf(shown);
};

// Pixels of the red of the list-exclusion marker in the rendered text.
int markerPixels(QLabel* text) {
  // The label may not have been laid out yet, so it gets its preferred size first; grab() renders
  // it even when no window is shown.
  text->resize(text->sizeHint());
  const QImage image = text->grab().toImage();
  int count = 0;
  // Only exact matches count, so blended pixels at the marker's edges are left out of the number.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(0xd9, 0x36, 0x2b)) ++count;
  return count;
}

TEST_F(CampaignAssistant, TheIntroductionShowsTheMarkerOfAddressesLeftOut) {
  {
    // The holder lives only in this block and is declared before the assistant, so it outlives
    // that one and is gone when the second assistant is made.
    const core::TIconHolder pictures;
    Tqa_telefonaktion assistant(8, table, selection());
    EXPECT_GT(markerPixels(assistant.IntroText), 20);
  }
  Tqa_telefonaktion withoutPictures(8, table, selection());
  EXPECT_EQ(markerPixels(withoutPictures.IntroText), 0);
}

TEST_F(CampaignAssistant, AnsweredNeinThroughAllPages) {
  Tqa_telefonaktion assistant(8, table, selection());
  int refreshed = 0;
  assistant.setAfterCampaignMade([&refreshed] { ++refreshed; });
  assistant.show();
  EXPECT_EQ(assistant.windowTitle(), "Telefonaktion Assistent");
  ASSERT_TRUE(assistant.QuestionPanel->isVisible());  // address 2 is in campaign 7
  EXPECT_TRUE(assistant.Nein->isChecked());

  assistant.Button2->click();
  // Checked before the event loop runs again, since the end of the work refills the table.
  EXPECT_EQ(table.rowCount(), 0);  // emptied while the worker walks its copy
  // Page index 2 is the last page; waiting processes events, which lets the assistant react to the
  // worker's end.
  ASSERT_TRUE(QTest::qWaitFor([&] { return assistant.Pages->currentIndex() == 2; }, 20000));

  // Address 1 was free and goes from -1 to 8, address 2 keeps 7 because of "Nein", and address 3
  // keeps -1 because its SPERRE_AUTHORITY is 1.
  EXPECT_EQ(tableCampaigns(), QStringList({"8", "7", "-1"}));
  EXPECT_EQ(campaignOf(2), "7");
  EXPECT_EQ(listArtOf(8), 1);
  EXPECT_FALSE(assistant.ErrorPanel->isVisible());
  EXPECT_EQ(refreshed, 1);
  grid::GridModel* distribution = assistant.DistributionGrid->model();
  ASSERT_EQ(distribution->rowCount(), 1);
  EXPECT_EQ(distribution->index(0, 0).data().toString(), "Anna");
  EXPECT_EQ(distribution->index(0, 2).data().toInt(), 1);

  assistant.Button5->click();
  EXPECT_EQ(assistant.result(), QDialog::Accepted);
}

// "Ja" moves the other campaign's address; a row another user holds is
// listed on the last page.
TEST_F(CampaignAssistant, AnsweredJaWithAHeldAddress) {
  // The uncommitted update keeps row 1 locked. The rollback comes only after the last page is
  // reached, so the lock covers the worker's whole run.
  db::Connection other = tenant.connect();
  db::Transaction otherWork(other);
  db::Statement(otherWork, "UPDATE ADRESSE SET FIRMA = 'x' WHERE ADRESS_ID = 1").execute();

  Tqa_telefonaktion assistant(8, table, selection());
  assistant.show();
  assistant.Ja->setChecked(true);
  assistant.Button2->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return assistant.Pages->currentIndex() == 2; }, 20000));
  otherWork.rollback();

  // Address 1 was held and keeps -1, address 2 moves from 7 to 8, and the excluded address 3 stays
  // at -1 even with "Ja".
  EXPECT_EQ(tableCampaigns(), QStringList({"-1", "8", "-1"}));
  ASSERT_TRUE(assistant.ErrorPanel->isVisible());
  ASSERT_EQ(assistant.FailureList->count(), 1);
  EXPECT_EQ(assistant.FailureList->item(0)->text(), "Bonn frei");
}

// Escape while the worker runs stops it instead of closing the window, so
// the window's table is refilled from the worker's copy.
TEST_F(CampaignAssistant, EscapeDuringTheWorkStopsButKeepsTheRows) {
  Tqa_telefonaktion assistant(8, table, selection());
  assistant.show();
  assistant.Button2->click();
  // Called straight after the click, without a return to the event loop in between, so the
  // assistant has not yet handled the worker's end.
  assistant.reject();
  EXPECT_TRUE(assistant.isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return assistant.Pages->currentIndex() == 2; }, 20000));
  // How far the worker got depends on timing, so the test checks the number of rows and not their
  // campaigns.
  EXPECT_EQ(table.rowCount(), 3);
  EXPECT_EQ(listArtOf(8), 1);
}

TEST_F(CampaignAssistant, NoQuestionWithoutOtherCampaigns) {
  // Campaign 7 has to vanish from both the database and the window's table, so that neither gives
  // a reason for the question.
  tenant.exec("UPDATE ADRESSE SET TELEFONAKTION = -1");
  table = tableOf({{1, "Bonn frei", 0, -1}, {3, "Bonn gesperrt", 1, -1}});
  Tqa_telefonaktion assistant(8, table, selection());
  assistant.show();
  EXPECT_FALSE(assistant.QuestionPanel->isVisible());
  assistant.Button1->click();
  EXPECT_EQ(assistant.result(), QDialog::Rejected);
  EXPECT_EQ(listArtOf(8), 0);
}

}  // namespace
}  // namespace velmora::contacts
