// The dialog "Länder" on a real tenant: what a save, a deletion and a refused
// save leave in the database, seen through a connection of its own.
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/dataset/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "satellites/InternationalFormat4/country_record.h"
#include "satellites/InternationalFormat4/data_addrint4.h"
#include "satellites/InternationalFormat4/qv4_countries.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>

#include <memory>
#include <optional>

namespace velmora::intaddrfmt {
namespace {

using ui::testing::ScriptedMessages;

class CountriesDialog : public ::testing::Test {
 protected:
  void SetUp() override { openDialog(); }
  void TearDown() override {
    dialog.reset();
    data.reset();
  }

  void openDialog() {
    dialog.reset();
    data = std::make_unique<TDATA_AddrInt4>(connection);
    data->IntAddrQuery().Open();
    dialog = std::make_unique<TQV4_Countries>(*data);
  }

  // A country row committed by another connection.
  void insertCountry(const QString& name, const db::Value& record) const {
    db::Connection other = tenant.connect();
    db::Transaction work(other);
    db::Statement insert(work, QStringLiteral("insert into STRINGS (ID, OBJECT, STR1, STR2, STRDATA) "
                                              "values (9, 58, :NAME, '', :DATA)"));
    insert.setParam(QStringLiteral("NAME"), name);
    insert.setParam(QStringLiteral("DATA"), record);
    insert.execute();
    work.commit();
  }

  int storedCountries() const {
    return tenant.scalar(QStringLiteral("select count(*) from STRINGS where ID = 9 and OBJECT = 58")).toInt();
  }
  // The committed record of the country (tests use plain names).
  std::optional<TCountryRecord> storedRecord(const QString& name) const {
    return decodeCountryRecord(
        tenant
            .scalar(
                QStringLiteral("select STRDATA from STRINGS where ID = 9 and OBJECT = 58 and STR1 = '%1'").arg(name))
            .toBytes());
  }

  void fillPage(const QString& name, const QString& layout) const {
    dialog->LandText->setText(name);
    dialog->AdvMemo1->setPlainText(layout);
    dialog->SgDuH1->setText(QStringLiteral("Dear Sir or Madam"));
    dialog->SgF1->setText(QStringLiteral("Dear Mrs"));
    dialog->SgH1->setText(QStringLiteral("Dear Mr"));
    dialog->Frau1->setText(QStringLiteral("Mrs"));
    dialog->Herr1->setText(QStringLiteral("Mr"));
  }

  // A box that a test does not expect fails it instead of waiting for a click.
  ScriptedMessages unexpectedBoxes;
  database::testing::TempTenant tenant{QStringLiteral("countries")};
  db::Connection connection = tenant.connect();
  std::unique_ptr<TDATA_AddrInt4> data;
  std::unique_ptr<TQV4_Countries> dialog;
};

TEST_F(CountriesDialog, NewCountryIsCommittedWithItsRecordAndCodedLayout) {
  EXPECT_FALSE(dialog->EditButton->isEnabled()) << "no rows yet";
  dialog->NewItemClick();
  ASSERT_TRUE(dialog->onEditPage());
  fillPage(QStringLiteral("England"), QStringLiteral("Adresszeile Strasse Land\nPostleitzahl Ort_Stadt"));
  dialog->CommitItemClick();

  EXPECT_FALSE(dialog->onEditPage());
  EXPECT_TRUE(dialog->EditButton->isEnabled());
  ASSERT_EQ(storedCountries(), 1);
  const std::optional<TCountryRecord> stored = storedRecord(QStringLiteral("England"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->layout, QStringLiteral("Adresszeile Strasse Land\r\nPostleitzahl Ort_Stadt"));
  EXPECT_EQ(stored->codedLayout, QStringLiteral("[1] [2] [6]\r\n[4] [3]"));
  EXPECT_EQ(stored->salutationUnnamed, QStringLiteral("Dear Sir or Madam"));
  EXPECT_EQ(stored->wordMan, QStringLiteral("Mr"));
  EXPECT_EQ(stored->wordWoman, QStringLiteral("Mrs"));
  EXPECT_EQ(tenant.scalar(QStringLiteral("select octet_length(STRDATA) from STRINGS where STR1 = 'England'")).toInt(),
            907);
}

TEST_F(CountriesDialog, EditingShowsTheStoredTextsAndSavesChanges) {
  TCountryRecord record;
  record.layout = QStringLiteral("Adresszeile\r\nLand");
  record.codedLayout = codeLayout(record.layout);
  record.salutationWoman = QStringLiteral("Chère Madame");
  insertCountry(QStringLiteral("Frankreich"), encodeCountryRecord(record));
  openDialog();

  dialog->EditItemClick();
  ASSERT_TRUE(dialog->onEditPage());
  EXPECT_EQ(dialog->LandText->text(), QStringLiteral("Frankreich"));
  EXPECT_EQ(dialog->AdvMemo1->toPlainText(), QStringLiteral("Adresszeile\nLand"));
  EXPECT_EQ(dialog->SgF1->text(), QStringLiteral("Chère Madame"));
  dialog->Herr1->setText(QStringLiteral("Monsieur"));
  dialog->CommitItemClick();

  EXPECT_FALSE(dialog->onEditPage());
  EXPECT_EQ(storedCountries(), 1);
  ASSERT_TRUE(storedRecord(QStringLiteral("Frankreich")).has_value());
  EXPECT_EQ(storedRecord(QStringLiteral("Frankreich"))->wordMan, QStringLiteral("Monsieur"));
  EXPECT_EQ(storedRecord(QStringLiteral("Frankreich"))->salutationWoman, QStringLiteral("Chère Madame"));
}

TEST_F(CountriesDialog, CountryWithoutRecordOpensWithEmptyBoxes) {
  insertCountry(QStringLiteral("Leer"), db::Value());
  insertCountry(QStringLiteral("Kurz"), QByteArray("\x05short"));
  openDialog();
  for (int row = 1; row <= 2; ++row) {
    data->IntAddrQuery().setRecNo(row);
    dialog->EditItemClick();
    ASSERT_TRUE(dialog->onEditPage());
    EXPECT_FALSE(dialog->LandText->text().isEmpty());
    EXPECT_TRUE(dialog->AdvMemo1->toPlainText().isEmpty());
    EXPECT_TRUE(dialog->SgDuH1->text().isEmpty());
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Änderungen verwerfen?"));
    dialog->CancelItemClick();
    ASSERT_FALSE(dialog->onEditPage());
  }
}

TEST_F(CountriesDialog, TooLongTextsAreRefusedAndStayOnThePage) {
  const struct {
    const char* name;
    QString layout;
    QString salutation;
    const char* message;
  } cases[] = {
      {"layout of 250", QString(250, u'x'), QStringLiteral("Dear Mr"), "Adressierungsformat"},
      {"salutation of 101", QStringLiteral("Land"), QString(101, u'y'), "Sehr geehrter Herr"},
  };
  for (const auto& c : cases) {
    ScriptedMessages messages;
    messages.expect(ui::mrOk, QString::fromUtf8(c.message));
    dialog->NewItemClick();
    fillPage(QStringLiteral("Zulang"), c.layout);
    dialog->SgH1->setText(c.salutation);
    dialog->CommitItemClick();
    EXPECT_TRUE(dialog->onEditPage()) << c.name;
    EXPECT_EQ(dialog->AdvMemo1->toPlainText(), c.layout) << c.name << ": the user's text is not cut";
    EXPECT_EQ(storedCountries(), 0) << c.name;
    messages.expect(ui::mrYes, QStringLiteral("Änderungen verwerfen?"));
    dialog->CancelItemClick();
    EXPECT_FALSE(dialog->onEditPage()) << c.name;
  }
}

TEST_F(CountriesDialog, EmptyNameIsAskedForAndNothingIsStored) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Bitte geben Sie Name ein."));
  dialog->NewItemClick();
  fillPage(QString(), QStringLiteral("Land"));
  dialog->CommitItemClick();
  EXPECT_TRUE(dialog->onEditPage());
  EXPECT_EQ(storedCountries(), 0);
}

TEST_F(CountriesDialog, DeletionIsCommittedAtOnceAndOnlyOnYes) {
  insertCountry(QStringLiteral("Spanien"), encodeCountryRecord({}));
  openDialog();
  ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("Eintrag \"Spanien\" löschen?"));
  dialog->DeleteItemClick();
  EXPECT_EQ(storedCountries(), 1);

  messages.expect(ui::mrYes, QStringLiteral("Eintrag \"Spanien\" löschen?"));
  dialog->DeleteItemClick();
  // Seen by another connection while the dialog is still open.
  EXPECT_EQ(storedCountries(), 0);
  EXPECT_FALSE(dialog->DeleteButton->isEnabled());
}

TEST_F(CountriesDialog, RefusedSaveKeepsTheEditsAndCanBeSavedAgain) {
  insertCountry(QStringLiteral("Italien"), encodeCountryRecord({}));
  openDialog();
  dialog->EditItemClick();
  // Another user changes the row after the dialog read it.
  tenant.exec(QStringLiteral("update STRINGS set STR2 = 'anderer' where STR1 = 'Italien'"));
  fillPage(QStringLiteral("Italia"), QStringLiteral("Strasse"));

  ScriptedMessages messages;
  messages.expect(ui::mrOk);  // the database's error
  dialog->CommitItemClick();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
  EXPECT_TRUE(dialog->onEditPage());
  EXPECT_EQ(dialog->LandText->text(), QStringLiteral("Italia"));
  EXPECT_EQ(dialog->AdvMemo1->toPlainText(), QStringLiteral("Strasse"));
  EXPECT_EQ(data->IntAddrQuery().State(), dataset::DatasetState::dsEdit);
  EXPECT_FALSE(storedRecord(QStringLiteral("Italia")).has_value());

  dialog->CommitItemClick();  // now on the row as it stands
  EXPECT_FALSE(dialog->onEditPage());
  EXPECT_EQ(storedCountries(), 1);
  ASSERT_TRUE(storedRecord(QStringLiteral("Italia")).has_value());
  EXPECT_EQ(storedRecord(QStringLiteral("Italia"))->codedLayout, QStringLiteral("[2]"));
}

TEST_F(CountriesDialog, LeavingAnEditAsksBeforeDiscarding) {
  ScriptedMessages messages;
  dialog->NewItemClick();
  fillPage(QStringLiteral("Polen"), QStringLiteral("Land"));
  messages.expect(ui::mrNo, QStringLiteral("Änderungen verwerfen?"));
  dialog->CancelItemClick();
  EXPECT_TRUE(dialog->onEditPage());
  EXPECT_EQ(dialog->LandText->text(), QStringLiteral("Polen"));

  messages.expect(ui::mrNo, QStringLiteral("Änderungen verwerfen?"));
  dialog->show();
  EXPECT_FALSE(dialog->close()) << "No keeps the window open";

  messages.expect(ui::mrYes, QStringLiteral("Änderungen verwerfen?"));
  EXPECT_TRUE(dialog->close());
  EXPECT_EQ(storedCountries(), 0);
}

TEST_F(CountriesDialog, AddFieldInsertsTheChosenNameAtTheCaret) {
  dialog->NewItemClick();
  dialog->AddrFields->setCurrentIndex(2);
  dialog->cxButton1Click();
  EXPECT_EQ(dialog->AdvMemo1->toPlainText(), QStringLiteral("Postleitzahl"));
  dialog->AdvMemo1->moveCursor(QTextCursor::Start);
  dialog->AddrFields->setCurrentText(QStringLiteral("Ort_Stadt"));
  dialog->cxButton1Click();
  EXPECT_EQ(dialog->AdvMemo1->toPlainText(), QStringLiteral("Ort_StadtPostleitzahl"));
}

}  // namespace
}  // namespace velmora::intaddrfmt
