// The product view over a real tenant: a product entered, checked and
// stored with its exact price under any locale, the revert question when
// leaving an edit (declining keeps the view open), deleting, and another
// user's change refusing a post.

#include "contacts/products/price_edit.h"
#include "contacts/products/qv_produkte.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/session/concurrent_change.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

const QString kAskRevert = QStringLiteral("Änderungen zurücksetzen?");

class Products : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    data();  // the session's refresh after a conflict reads the data module again
    subSystem().InternalOptions().Money = QStringLiteral("€");
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    DataModuleFixture::TearDown();
  }

  std::unique_ptr<Tqv_produkte> openView() {
    auto view = std::make_unique<Tqv_produkte>(session());
    view->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    view->show();
    return view;
  }
  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  QStringList stored() const {
    return rowsOf(QStringLiteral("select PRODUKTNAME, PREISJEEINHEIT from PRODUKT order by PRODUKT_ID"));
  }
  // The grid's texts of the visible columns, row by row.
  static QStringList gridRows(const Tqv_produkte& view) {
    QStringList rows;
    const QAbstractItemModel& model = *view.grid->model();
    for (int row = 0; row < model.rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < model.columnCount(); ++column)
        if (!view.grid->isColumnHidden(column)) cells << model.index(row, column).data().toString();
      rows << cells.join(u'|');
    }
    return rows;
  }

  QStringList bubbles;
};

TEST_F(Products, ANewProductIsCheckedAndStoredWithItsExactPriceUnderAnyLocale) {
  for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
    QLocale::setDefault(QLocale(language));
    execAsOtherUser(QStringLiteral("delete from PRODUKT"));
    auto view = openView();
    view->btn_new->click();
    ASSERT_EQ(view->currentPage(), Tqv_produkte::EditPage);
    EXPECT_EQ(view->preis->text(), QStringLiteral("0,00"));
    view->btn_save->click();
    type(view->produktname, QStringLiteral("Wasserkocher"));
    view->preis->clear();
    view->btn_save->click();
    EXPECT_EQ(bubbles, (QStringList{QStringLiteral("produktname|Produktname eingeben."),
                                    QStringLiteral("preis|Preis je Einheit eingeben.")}));
    bubbles.clear();
    EXPECT_TRUE(stored().isEmpty());

    type(view->preis, QStringLiteral("1234.5,678"));
    EXPECT_EQ(view->preis->text(), QStringLiteral("12345,678"));
    view->btn_save->click();
    EXPECT_EQ(view->currentPage(), Tqv_produkte::ListPage);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("Wasserkocher|12345.6780")}) << language;
    EXPECT_EQ(gridRows(*view), QStringList{QStringLiteral("Wasserkocher|12345,68 €")}) << language;
  }
}

TEST_F(Products, LeavingAnEditAsksToRevertAndDecliningKeepsTheViewOpen) {
  auto view = openView();
  view->btn_new->click();
  type(view->produktname, QStringLiteral("Toaster"));
  ScriptedMessages messages;
  messages.expect(ui::mrNo, kAskRevert).expect(ui::mrNo, kAskRevert).expect(ui::mrYes, kAskRevert);
  view->close();
  EXPECT_TRUE(view->isVisible());
  EXPECT_TRUE(view->isEditing());
  EXPECT_EQ(view->currentPage(), Tqv_produkte::EditPage);
  EXPECT_EQ(view->produktname->text(), QStringLiteral("Toaster"));
  view->btn_cancel->click();
  EXPECT_EQ(view->currentPage(), Tqv_produkte::EditPage);
  view->close();
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(view->isEditing());
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(Products, ChangingAndDeletingAProduct) {
  execAsOtherUser(QStringLiteral("insert into PRODUKT (PRODUKTNAME, PREISJEEINHEIT) values ('Toaster', 19.9)"));
  session().PRODUKT->Close();
  auto view = openView();
  EXPECT_EQ(gridRows(*view), QStringList{QStringLiteral("Toaster|19,90 €")});
  view->btn_edit->click();
  EXPECT_EQ(view->preis->text(), QStringLiteral("19,90"));
  type(view->preis, QStringLiteral("24,5"));
  view->btn_save->click();
  EXPECT_EQ(stored(), QStringList{QStringLiteral("Toaster|24.5000")});

  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Produkt wirklich löschen?"));
  view->btn_del->click();
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(view->btn_edit->isEnabled());
}

TEST_F(Products, AProductAnotherUserDeletedMeanwhileClosesTheView) {
  execAsOtherUser(QStringLiteral("insert into PRODUKT (PRODUKTNAME, PREISJEEINHEIT) values ('Toaster', 19.9)"));
  session().PRODUKT->Close();
  auto view = openView();
  view->btn_edit->click();
  execAsOtherUser(QStringLiteral("delete from PRODUKT"));
  type(view->preis, QStringLiteral("21"));
  ScriptedMessages messages;
  messages.expect(ui::mrOk, database::concurrentChangeMessage().left(40));
  view->btn_save->click();
  EXPECT_FALSE(view->isVisible());
  EXPECT_TRUE(stored().isEmpty());
}

}  // namespace
}  // namespace velmora::contacts
