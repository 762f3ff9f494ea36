// "Bankverbindung" over a real tenant as the user meets it: the input
// checks, bank rows and cards saved, the card number protected and masked
// (new numbers, clear rows of older versions, numbers the key cannot open),
// the export of the clear numbers for an administrator, and another user's
// change while a row is open.

#include "database/datamodule/tests/data_module_fixture.h"
#include "database/logindialogs/file_choice.h"
#include "database/session/concurrent_change.h"
#include "desk/bankdata/card_numbers.h"
#include "desk/bankdata/frm_bank.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

namespace velmora::desk {
namespace {

using database::testing::DataModuleFixture;
using ui::testing::ScriptedMessages;

// Each test starts with one new address, works the form through its own widgets and then compares
// the form's state with what queries find in BANK.
class BankForm : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    adressId = newAddress(QStringLiteral("Muster GmbH"));
  }
  void TearDown() override {
    // The chooser is shared by the whole process, and a test may install a lambda that refers to
    // its local variables, so it must be cleared before the next test.
    database::setFileChooserForTesting({});
    // The form holds references to the data module and the session, so it has to go before the
    // base fixture tears down.
    form.reset();
    DataModuleFixture::TearDown();
  }

  // Must yield the same key name as the form uses for this database, or numbers sealed by a save
  // could not be opened here.
  QString key() { return cardNumberKeyName(session().IBODatabase.params().database); }

  // Both arguments are spliced in as SQL text, so string values bring their own quotes. The values
  // go in last, which keeps a percent sign inside them from being taken as a placeholder. Call it
  // before open() when the form is to load the row.
  void insertRow(const QString& columns, const QString& values) const {
    execAsOtherUser(
        QStringLiteral("insert into BANK (ADRESS_ID, %1) values (%2, %3)").arg(columns).arg(adressId).arg(values));
  }

  // Follows the order of ShowBankData: load the rows, build the form, set the right, prepare. It
  // ends with show() instead of exec(), so control returns to the test while the form stays
  // visible.
  Tfrm_Bank& open(bool mayExport = false) {
    data().DoSql_Bank(adressId);
    form = std::make_unique<Tfrm_Bank>(data(), session());
    // Keeps the field's object name and the title, for example "BLZ|Bankleitzahl eingeben.", and
    // drops the longer text. This also stands in for the real bubble window.
    form->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    form->mayExportCardNumbers = mayExport;
    form->prepareForAddress();
    form->show();
    return *form;
  }

  // Selecting everything first makes the insert replace the old content. Without it a new card
  // number would be added to the mask that is already in the field.
  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);  // as the user types
  }
  // Goes through the line edit of the box, so the text need not be one of its choices; the box
  // must be editable.
  static void type(dataset::DBComboBox* box, const QString& text) {
    box->setFocus();
    box->lineEdit()->selectAll();
    box->lineEdit()->insert(text);
  }

  // Both page books have to stand on their second page. A form that switched only one of them
  // counts as not editing.
  bool editing() const { return form->scr->currentIndex() == 1 && form->scr_btn->currentIndex() == 1; }
  // Gives the first row the query returns, or an empty string when the address has no row, so it
  // is clearest with a single row in the table.
  QString stored(const char* column) const {
    return rowsOf(QStringLiteral("select %1 from BANK where ADRESS_ID = %2").arg(QLatin1String(column)).arg(adressId))
        .value(0);
  }

  // A new card, filled in as the user does it.
  void enterCard(const QString& institute, const QString& number, const QString& holder) {
    // The row must be in insert and the card kind chosen before the fields are filled. An empty
    // argument leaves its field untouched, which is how the cases with missing input are made; the
    // expiry is the same for each card.
    form->btn_new->click();
    form->chk_credit->click();
    if (!institute.isEmpty()) type(form->KInstitut, institute);
    if (!number.isEmpty()) type(form->KNummer, number);
    type(form->KAblauf, QStringLiteral("12"));
    type(form->KAblaufJahr, QStringLiteral("2031"));
    if (!holder.isEmpty()) type(form->KInhaber, holder);
  }

  int adressId = 0;
  std::unique_ptr<Tfrm_Bank> form;
  // Grows over the whole test; a test that checks single steps clears it in between.
  QStringList bubbles;
};

// One form runs through all the cases, so each case has to end on the list page again, either by
// its save or by discarding the row.
TEST_F(BankForm, EachMissingInputIsNamedBesideItsFieldAndTheRowStaysOpen) {
  const struct {
    const char* name;
    bool card;
    const char* blz;
    const char* konto;
    const char* institute;
    const char* number;
    const char* holder;
    const char* bubble;  // empty: saved
  } cases[] = {
      {"bank without code", false, "", "123", "", "", "", "BLZ|Bankleitzahl eingeben."},
      {"bank without account", false, "50010060", "", "", "", "", "konto|Kontonummer eingeben."},
      {"bank without name", false, "50010060", "123", "", "", "", ""},
      {"card without institute", true, "", "", "", "4111111111111111", "Eva Muster",
       "KInstitut|Kreditinstitut eingeben."},
      {"card without number", true, "", "", "VISA", "", "Eva Muster", "KNummer|Kartennummer eingeben."},
      {"card without holder", true, "", "", "VISA", "4111111111111111", "", "KInhaber|Karteninhaber eingeben."},
      {"card complete", true, "", "", "VISA", "4111111111111111", "Eva Muster", ""},
  };
  open();
  for (const auto& c : cases) {
    bubbles.clear();
    if (c.card) {
      enterCard(QString::fromUtf8(c.institute), QString::fromUtf8(c.number), QString::fromUtf8(c.holder));
    } else {
      form->btn_new->click();
      if (*c.blz) type(form->BLZ, QString::fromUtf8(c.blz));
      if (*c.konto) type(form->konto, QString::fromUtf8(c.konto));
    }
    form->btn_save->click();
    const bool saved = !*c.bubble;
    // Comparing the whole list also proves that a failed save shows one bubble only, and that a
    // good one shows none.
    EXPECT_EQ(bubbles, saved ? QStringList() : QStringList{QString::fromUtf8(c.bubble)}) << c.name;
    EXPECT_EQ(editing(), !saved) << c.name;
    // A successful save has already returned to the list, so there is nothing to discard.
    if (saved) continue;
    ScriptedMessages messages;
    // The answer is queued before the click because the question is asked, and must be answered,
    // while the click is still being handled.
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    form->btn_cancel->click();
  }
  // Two of the seven cases save: the bank row without a name and the complete card. The five
  // refused rows were discarded and must leave nothing behind.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from BANK")), 2);
  EXPECT_EQ(stored("KREDITART"), QStringLiteral("0"));
}

TEST_F(BankForm, ANewCardIsStoredProtectedAndShownMasked) {
  open();
  // The number is typed with blanks to show that they survive: the seal gives them back, and the
  // mask keeps the groups of four.
  enterCard(QStringLiteral("VISA"), QStringLiteral("4111 1111 1111 1234"), QStringLiteral("Eva Muster"));
  form->btn_save->click();
  ASSERT_FALSE(editing());

  const QString inTable = stored("KREDITKARTE_NUMMER");
  EXPECT_TRUE(isSealedCardNumber(inTable));
  EXPECT_FALSE(inTable.contains(QStringLiteral("1234")));
  EXPECT_EQ(readCardNumber(inTable, key()).number, QStringLiteral("4111 1111 1111 1234"));
  // The holder's name is stored in KREDITKARTE_STRASSE, and the expiry is split over two columns,
  // month and year.
  EXPECT_EQ(stored("KREDITKARTE_STRASSE"), QStringLiteral("Eva Muster"));
  EXPECT_EQ(stored("KREDITKARTE_ABLAUF") + u'/' + stored("KREDITKARTE_ABLAUF_JAHR"), QStringLiteral("12/2031"));

  // Opened again the number is masked; saved unchanged, it keeps its seal.
  form->SpeedButton16Click();
  EXPECT_EQ(form->KNummer->text(), QStringLiteral("**** **** **** 1234"));
  form->btn_save->click();
  // Each seal uses a new nonce, so sealing the same number again would give different text. Equal
  // text therefore proves that the save left the stored value alone.
  EXPECT_EQ(stored("KREDITKARTE_NUMMER"), inTable);

  // A number typed over the mask replaces it.
  form->SpeedButton16Click();
  type(form->KNummer, QStringLiteral("5500000000000004"));
  form->btn_save->click();
  EXPECT_EQ(readCardNumber(stored("KREDITKARTE_NUMMER"), key()).number, QStringLiteral("5500000000000004"));
}

TEST_F(BankForm, AClearNumberOfAnOlderVersionIsMaskedAndProtectedAtItsNextSave) {
  // Written straight into the table, because a save through the form would seal the number.
  insertRow(QStringLiteral("KREDITART, LASTSCHRIFT, GELDINSTITUT, KREDITKARTE_NUMMER, KREDITKARTE_STRASSE"),
            QStringLiteral("1, 0, 'VISA', '4111111111119876', 'Eva Muster'"));
  open();
  form->SpeedButton16Click();
  EXPECT_TRUE(form->chk_credit->isChecked());
  // Twelve of the sixteen digits are starred and the last four stay readable.
  EXPECT_EQ(form->KNummer->text(), QStringLiteral("************9876"));
  EXPECT_EQ(stored("KREDITKARTE_NUMMER"), QStringLiteral("4111111111119876")) << "reading changes nothing";
  // Nothing was typed, yet this save changes the column: an untouched number is kept as stored
  // only if it is already sealed.
  form->btn_save->click();
  const QString inTable = stored("KREDITKARTE_NUMMER");
  EXPECT_TRUE(isSealedCardNumber(inTable));
  EXPECT_EQ(readCardNumber(inTable, key()).number, QStringLiteral("4111111111119876"));
}

// A number sealed under another key is shown as the error it is; a save
// that does not type a new number leaves the stored one as it was.
TEST_F(BankForm, ANumberTheKeyCannotOpenShowsWhyAndIsKeptUnlessRetyped) {
  // Sealed under the key name of another database, so the form finds a well-formed seal that its
  // own key does not open.
  const QString foreign = sealCardNumber(QStringLiteral("4111111111111111"), cardNumberKeyName(QStringLiteral("x")));
  (void)sealCardNumber(QStringLiteral("1"), key());  // this tenant has its own key
  insertRow(QStringLiteral("KREDITART, LASTSCHRIFT, GELDINSTITUT, KREDITKARTE_NUMMER, KREDITKARTE_STRASSE"),
            QStringLiteral("1, 0, 'VISA', '%1', 'Eva Muster'").arg(foreign));
  open();
  form->SpeedButton16Click();
  // The field stays empty and the reason stands in the hint label; neither the sealed text nor a
  // mask is offered as if it were the number.
  EXPECT_EQ(form->KNummer->text(), QString());
  EXPECT_FALSE(form->KNummerHinweis->isHidden());
  EXPECT_TRUE(form->KNummerHinweis->text().contains(QStringLiteral("anderen Schlüssel")));
  // The empty field passes the input check here, although a new card without a number is refused.
  // The check has to tell a stored but unreadable number from a missing one, or this row could not
  // be saved.
  form->btn_save->click();
  EXPECT_FALSE(editing());
  EXPECT_EQ(stored("KREDITKARTE_NUMMER"), foreign);
}

TEST_F(BankForm, ARowKeepsItsDirectDebitAndABankRowTurnedCardKeepsItsBankColumns) {
  insertRow(QStringLiteral("KREDITART, LASTSCHRIFT, GELDINSTITUT, BLZ, KONTO"),
            QStringLiteral("0, 1, 'Sparkasse', '50010060', '123'"));
  open();
  form->SpeedButton16Click();
  // A stored LASTSCHRIFT of 1 checks chkno. The save without changes must write the same 1 back,
  // so loading and saving have to use the same mapping.
  EXPECT_TRUE(form->chkno->isChecked());
  EXPECT_FALSE(form->chkyes->isChecked());
  form->btn_save->click();
  EXPECT_EQ(stored("LASTSCHRIFT"), QStringLiteral("1"));

  form->SpeedButton16Click();
  form->chk_credit->click();
  EXPECT_EQ(form->scr_edit->currentIndex(), 1);
  // Only number and holder are typed. The institute check passes with the "Sparkasse" the row
  // already has, since both kinds use GELDINSTITUT.
  type(form->KNummer, QStringLiteral("4111111111111111"));
  type(form->KInhaber, QStringLiteral("Eva Muster"));
  form->btn_save->click();
  ASSERT_FALSE(editing()) << bubbles.join(u',').toStdString();
  // Only KREDITART moves, from 0 to 1. The code, the account and the direct debit stay in the row
  // although the card page does not show them.
  EXPECT_EQ(rowsOf(QStringLiteral("select KREDITART, BLZ, KONTO, LASTSCHRIFT from BANK")),
            QStringList{QStringLiteral("1|50010060|123|1")});
  QStringList shown;
  const QHeaderView& header = *form->grid->horizontalHeader();
  for (int visual = 0; visual < header.count(); ++visual) {
    // Walks the columns in the order seen on screen, which can differ from the model's order, and
    // skips the hidden ones.
    const int column = header.logicalIndex(visual);
    if (!form->grid->isColumnHidden(column)) shown << form->grid->model()->index(0, column).data().toString();
  }
  // Two columns remain visible: the kind, shown as a word instead of the stored 1, and the
  // institute.
  EXPECT_EQ(shown.join(u'|'), QStringLiteral("Kreditkarte|Sparkasse"));
}

TEST_F(BankForm, WithoutRowsOnlyNewAndCloseAreUsableAndDeleteAsksFirst) {
  open();
  EXPECT_TRUE(form->btn_new->isEnabled());
  EXPECT_TRUE(form->btn_back->isEnabled());
  EXPECT_FALSE(form->btn_edit->isEnabled());
  EXPECT_FALSE(form->btn_del->isEnabled());
  EXPECT_TRUE(form->btn_export->isHidden()) << "only an administrator exports";

  form->btn_new->click();
  type(form->BLZ, QStringLiteral("50010060"));
  type(form->konto, QStringLiteral("123"));
  form->btn_save->click();
  // The first saved row has to enable these buttons without the form being prepared again.
  EXPECT_TRUE(form->btn_edit->isEnabled());
  EXPECT_TRUE(form->btn_del->isEnabled());

  ScriptedMessages messages;
  // Answering no must leave the row in place; the same question is then queued again with yes.
  messages.expect(ui::mrNo, QStringLiteral("Möchten Sie die Bankverbindung wirklich löschen?"));
  form->btn_del->click();
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from BANK")), 1);
  messages.expect(ui::mrYes, QStringLiteral("Möchten Sie die Bankverbindung wirklich löschen?"));
  form->btn_del->click();
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from BANK")), 0);
  // Deleting the last row brings back the state of the empty list.
  EXPECT_FALSE(form->btn_edit->isEnabled());
}

TEST_F(BankForm, ZurueckAsksAndYesDiscardsTheInput) {
  open();
  form->btn_new->click();
  type(form->BLZ, QStringLiteral("50010060"));
  ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("Änderungen zurücksetzen?"));
  form->btn_cancel->click();
  // After a no the row is still open with its input, so the second click asks again.
  EXPECT_TRUE(editing());
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  form->btn_cancel->click();
  EXPECT_FALSE(editing());
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from BANK")), 0);
}

TEST_F(BankForm, AnAdministratorExportsTheClearNumbersToAFileOnlyTheUserReads) {
  open();
  enterCard(QStringLiteral("VISA"), QStringLiteral("4111111111111234"), QStringLiteral("Eva Muster"));
  form->btn_save->click();
  // This second card is sealed under a foreign key and cannot be read. It is the one number the
  // closing message of the export counts as left out.
  insertRow(QStringLiteral("KREDITART, GELDINSTITUT, KREDITKARTE_NUMMER"),
            QStringLiteral("1, 'EuroCard', '%1'").arg(sealCardNumber(QStringLiteral("9"), cardNumberKeyName("y"))));
  // Destroys the first form before open() builds the next. Assigning over it would let both exist
  // for a moment on the same data module.
  form.reset();
  open(true);
  ASSERT_FALSE(form->btn_export->isHidden());
  const QString file = velmora::testing::tempDir() + QStringLiteral("/karten.txt");
  int asked = 0;
  // Replaces the file dialog and counts its calls, so the test can tell whether the export got as
  // far as asking for a file.
  database::setFileChooserForTesting([&](const database::FileRequest& request) {
    ++asked;
    EXPECT_EQ(request.kind, database::FileRequest::Save);
    return file;
  });

  ScriptedMessages messages;
  messages.expect(ui::mrNo, QStringLiteral("unverschlüsselt"));
  form->btn_export->click();
  // The warning comes before the choice of a file, so a no ends the export with no dialog and no
  // file.
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(QFile::exists(file));

  messages.expect(ui::mrYes, QStringLiteral("unverschlüsselt"));
  // The messages are expected in the order queued: first the question, then the report on the
  // unreadable number once the file is written.
  messages.expect(ui::mrOk, QStringLiteral("1 Kartennummern konnten"));
  form->btn_export->click();
  EXPECT_EQ(asked, 1);
  const QString written = QString::fromUtf8(velmora::testing::readFile(file));
  // One line per card: institute, clear number, month/year and holder, separated by semicolons.
  EXPECT_TRUE(written.contains(QStringLiteral("VISA;4111111111111234;12/2031;Eva Muster"))) << written.toStdString();
  EXPECT_FALSE(written.contains(QStringLiteral("EuroCard")));
  // Checks that none of the read and write bits for group and others is set.
  EXPECT_EQ(
      QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(BankForm, AnotherUsersDeleteWhileARowIsOpenGivesTheSharedMessageAndCloses) {
  insertRow(QStringLiteral("KREDITART, LASTSCHRIFT, BLZ, KONTO"), QStringLiteral("0, 0, '50010060', '123'"));
  open();
  form->SpeedButton16Click();
  // The edit gives the save something to write to the row that is about to vanish.
  type(form->konto, QStringLiteral("456"));
  // Deletes the row behind the open form, after it was loaded and put into edit.
  execAsOtherUser(QStringLiteral("delete from BANK"));
  ScriptedMessages messages;
  messages.expect(ui::mrOk, database::concurrentChangeMessage());
  form->btn_save->click();
  // The conflict closes the whole form instead of returning to the list, and does so as accepted,
  // not rejected.
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // The save must not bring the deleted row back.
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from BANK")), 0);
}

}  // namespace
}  // namespace velmora::desk
