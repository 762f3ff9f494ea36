#include "database/tenantcreate/testing/temp_tenant.h"
#include "dupscan/exports/dupscan_exports.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace velmora::dupscan {
namespace {

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    db::Connection connection = tenant.connect();
    db::Transaction transaction(connection);
    db::Statement(transaction, QStringLiteral("INSERT INTO ADRESSE (FIRMA, STRASSE, PLZ, ORT) VALUES "
                                              "('Meier GmbH', 'Hauptstr. 5', '80331', 'München')"))
        .execute();
    transaction.commit();
    info = CreateConnectionInfo(tenant.path().toLocal8Bit().constData());
    ASSERT_NE(info, nullptr);
  }
  void TearDown() override { CloseConnectionInfo(info); }

  // Answers the next modal dialog with the button; counts dialogs shown.
  // The dialog lives inside the library; it is found by its object names.
  void answerNextDialog(const char* button, bool* panelShown = nullptr) {
    QTimer::singleShot(0, [this, button, panelShown] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->objectName(), QStringLiteral("TDubDlg"));
      ++dialogs;
      if (panelShown) *panelShown = !dialog->findChild<QWidget*>(QStringLiteral("Panel4"))->isHidden();
      dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
  }

  unsigned char checkMeier() { return CheckDublette(info, "Meier GmbH", "", "Hauptstr. 5", "80331", "M\xFCnchen"); }
  unsigned char checkMeierEx(int showAll) {
    return CheckDubletteEx(info, "Meier GmbH", "", "Hauptstr. 5", "80331", "M\xFCnchen", 285, showAll);
  }

  database::testing::TempTenant tenant{QStringLiteral("exports")};
  TDubConnectionInfo* info = nullptr;
  int dialogs = 0;
};

TEST_F(Exports, NullAndUnopenableGiveTheErrorResults) {
  EXPECT_EQ(CheckDublette(nullptr, "a", "b", "c", "d", "e"), 0);
  EXPECT_EQ(CheckDubletteEx(nullptr, "a", "b", "c", "d", "e", 285, 1), 0);
  EXPECT_EQ(CreateConnectionInfo("/nonexistent/folder/tenant.fdb"), nullptr);
  EXPECT_EQ(CreateConnectionInfo(nullptr), nullptr);
  EXPECT_EQ(CreateConnectionInfo(""), nullptr);
  CloseConnectionInfo(nullptr);
}

TEST_F(Exports, NoSimilarAddressGivesThreeWithoutADialog) {
  EXPECT_EQ(CheckDublette(info, "Anders", "", "Waldweg 1", "01067", "Dresden"), 3);
  EXPECT_EQ(CheckDubletteEx(info, nullptr, nullptr, nullptr, nullptr, nullptr, 285, 0), 3);
  EXPECT_EQ(dialogs, 0);
}

TEST_F(Exports, DiscardAllIsStoredByCheckDubletteOnly) {
  bool panel = false;
  answerNextDialog("Button2", &panel);
  EXPECT_EQ(checkMeierEx(0x100), 2);  // only the low byte of show-all counts
  EXPECT_FALSE(panel);

  // CheckDubletteEx never stores a decision for all ...
  answerNextDialog("Button8");
  EXPECT_EQ(checkMeierEx(1), 2);
  answerNextDialog("Button1");
  EXPECT_EQ(checkMeierEx(1), 1);
  EXPECT_EQ(dialogs, 3);

  // ... CheckDublette does, and later checks through the record see it.
  answerNextDialog("Button8", &panel);
  EXPECT_EQ(checkMeier(), 2);
  EXPECT_TRUE(panel);
  EXPECT_EQ(dialogs, 4);
  EXPECT_EQ(checkMeier(), 2);
  EXPECT_EQ(checkMeierEx(0), 2);
  EXPECT_EQ(dialogs, 4);
}

TEST_F(Exports, AcceptAllGivesFourAfterwards) {
  answerNextDialog("Button7");
  EXPECT_EQ(checkMeier(), 1);
  EXPECT_EQ(checkMeier(), 4);
  EXPECT_EQ(checkMeierEx(0), 4);
  EXPECT_EQ(dialogs, 1);
}

}  // namespace
}  // namespace velmora::dupscan
