#include "contacts/listwindow/list_window_module.h"

#include "contacts/addresslists/address_list_hooks.h"
#include "contacts/addresslists/adress_liste.h"
#include "contacts/addresslists/aktion_info.h"
#include "contacts/listwindow/tests/list_window_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace velmora::contacts::testing {
namespace {

using ListWindowInProgram = ListWindowFixture;

// The stored lists open the window through the runner the module
// registers: the program's loader fills it, and "Weiter" ends it with 1.
TEST_F(ListWindowInProgram, AStoredListOpensInTheRegisteredWindowWithItsRows) {
  data();  // the central data module the stored lists work on
  registerListWindowModule();
  TAktionInfo info;
  info.AKTION_ID = 0;
  info.AKTION_NAME = QStringLiteral("Kunden Köln");
  info.SQL = {QStringLiteral("SELECT ADRESSE.* FROM ADRESSE"), QStringLiteral("WHERE ADRESSE.ORT = 'Köln'"),
              QStringLiteral("ORDER BY ADRESSE.FIRMA")};
  int rows = -1;
  QString title;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    auto* window = qobject_cast<TQD_VMADRLST*>(QApplication::activeModalWidget());
    if (!window || !window->shownTable()) return;
    rows = window->listModel()->dataRowCount();
    title = window->windowTitle();
    window->findChild<QPushButton*>(QStringLiteral("btn_weiter"))->click();
  });
  driver.start(20);
  const int result = TAdressliste::ShowAdressList(&info);
  driver.stop();
  setListWindowRunner({});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(title, QStringLiteral("Kunden Köln"));
}

}  // namespace
}  // namespace velmora::contacts::testing
