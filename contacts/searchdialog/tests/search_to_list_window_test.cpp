// The whole way of a search into the list window with the program's own
// window and loader: search by company, store the result as a list, and the
// list opens showing exactly the addresses found; ending it with "Weiter"
// makes it the main window's last edited list.

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/listwindow/list_window_module.h"
#include "contacts/listwindow/qd_vmadrlst.h"
#include "contacts/searchdialog/search_list_storage.h"
#include "contacts/searchdialog/tests/search_dialog_fixture.h"
#include "platform/grid/memtable/mem_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace velmora::contacts {
namespace {

class SearchToListWindow : public testing::SearchDialogFixture {
 protected:
  void TearDown() override {
    setListWindowRunner({});
    SearchDialogFixture::TearDown();
  }

  // Waits for the list window, reads the company names it shows once its
  // rows are loaded, and ends it with "Weiter".
  void driveListWindow() {
    auto* poll = new QTimer(&dialog());
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [this, poll] {
      auto* window = qobject_cast<TQD_VMADRLST*>(QApplication::activeModalWidget());
      if (window == nullptr || window->shownTable() == nullptr) return;
      const grid::MemTable& table = *window->shownTable();
      const int firma = table.columnIndex(u"FIRMA");
      for (int row = 0; row < table.rowCount(); ++row) shownCompanies << table.value(row, firma).toString();
      windowTitle = window->windowTitle();
      poll->stop();
      poll->deleteLater();
      static_cast<QDialog*>(window)->done(TQD_VMADRLST::ShowInMainWindow);
    });
    poll->start();
  }

  QStringList shownCompanies;
  QString windowTitle;
};

TEST_F(SearchToListWindow, ASearchByCompanyStoredAsAListOpensWithItsAddresses) {
  address(QStringLiteral("Meier GmbH"), QString(), QStringLiteral("Berlin"));
  address(QStringLiteral("Schulz"), QStringLiteral("Meier Filiale"), QStringLiteral("Hamburg"));
  address(QStringLiteral("Lehmann"), QString(), QStringLiteral("Berlin"));
  registerListWindowModule();
  auto* storage = new SearchListStorage(dialog(), [](QString& name, int& worker) {
    name = QStringLiteral("Meier-Kunden");
    worker = -1;
    return true;
  });

  dialog().setQuickFieldTexts({.Company = QStringLiteral("Meier")});
  driveListWindow();
  const int id = storage->btn_listeClick();
  ASSERT_GT(id, 0);
  shownCompanies.sort();
  EXPECT_EQ(shownCompanies, (QStringList{"Meier GmbH", "Schulz"}));
  EXPECT_TRUE(windowTitle.contains(QLatin1String("Meier-Kunden"))) << windowTitle.toStdString();
  EXPECT_FALSE(dialog().isVisible());
}

}  // namespace
}  // namespace velmora::contacts
