// The address card in the main window over a real tenant: log in, create,
// save with the duplicate check and its dialog, edit, the concurrent change
// of a second user, delete; a private person's own contact-person row and
// the all-or-nothing write of a new address.

#include "desk/addresscard/address_card.h"

#include "core/controls/speed_button.h"
#include "database/datamodule/data_module.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/session/concurrent_change.h"
#include "database/session/tests/session_fixture.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/db/fault_injector.h"
#include "platform/ui/scripted_responder.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace velmora::desk {
namespace {

using database::testing::SessionFixture;
using ui::testing::ScriptedMessages;

const QString kAskContactPerson = QStringLiteral("Ansprechpartner für die neue Adresse");

class AddressCardTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    data = std::make_unique<database::TDATA>(session(), subSystem());
    data->ActivateDatasets(true);
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(*data, session(), subSystem().InternalOptions());
    card->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles.push_back((at ? at->objectName() : QString()) + QLatin1Char('|') + title);
    };
    card->newContactPerson = [this] { ++contactPersonEntries; };
    card->attachTo(*window);
    window->resize(1280, 800);
    window->show();
  }

  void TearDown() override {
    card.reset();
    window.reset();
    data.reset();
    SessionFixture::TearDown();
  }

  db::Value committed(const QString& sql) const { return db::testing::committedValue(tenantFile(), sql); }
  int addressCount(const QString& firma) const {
    return committed(QStringLiteral("select count(*) from ADRESSE where FIRMA = '%1'").arg(firma)).toInt();
  }
  QStringList committedRows(const QString& sql) const { return db::testing::committedRows(tenantFile(), sql); }
  // The contact persons of an address as "APFIRMA|PRIOR|NACHNAME|TITEL|POSI".
  QStringList contactRows(int adressId) const {
    return committedRows(QStringLiteral("select coalesce(APFIRMA, ''), PRIOR, NACHNAME, coalesce(TITEL, ''), "
                                        "coalesce(POSI, '') from AP where ADRESS_ID = %1 order by AP_ID")
                             .arg(adressId));
  }

  // An address written by another user (the card reads it after ResetAdresseSQL).
  int insertAddress(const QString& firma, const QString& firma2, int typ) const {
    execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA, FIRMA2, TYP, ADRART, SPERRE, SPERRE_AUTHORITY) "
                                   "values ('%1', '%2', %3, 'Kunde', 1, 2)")
                        .arg(firma, firma2)
                        .arg(typ));
    return committed(QStringLiteral("select max(ADRESS_ID) from ADRESSE")).toInt();
  }
  void insertContactPerson(int adressId, const QString& nachname, const QString& prior, const QString& apFirma,
                           const QString& titel = QString()) const {
    execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, APFIRMA, TITEL) values "
                                   "(%1, 'V', '%2', '%3', '%4', '%5')")
                        .arg(adressId)
                        .arg(nachname, prior, apFirma, titel));
  }
  // A private person with its own contact-person row.
  int insertPrivatePerson(const QString& vorname, const QString& nachname, const QString& titel) const {
    const int id = insertAddress(vorname, nachname, 1);
    insertContactPerson(id, nachname, QStringLiteral("1"), QStringLiteral("REF"), titel);
    return id;
  }

  // Types into the card's edit as a user does.
  void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);  // an edit by the user (keyClicks knows no umlauts)
  }
  void enterCompany(const QString& name) {
    window->NeuerKunde1Click();
    ASSERT_FALSE(card->isBrowsing());
    type(card->Frame_Corp1->kdr_name, name);
    type(card->Frame_Corp1->kdr_str, QStringLiteral("Hauptstraße 5"));
    type(card->Frame_Corp1->kdr_plz, QStringLiteral("80331"));
    type(card->Frame_Corp1->kdr_ort, QStringLiteral("München"));
    chooseAddressType();
  }
  void chooseAddressType() {
    card->kdr_adrart->setFocus();
    card->kdr_adrart->lineEdit()->selectAll();
    QTest::keyClicks(card->kdr_adrart->lineEdit(), "Kunde");
  }

  // Answers the duplicate dialog that the next save opens with its button.
  void answerDuplicateDialog(const char* button) {
    QTimer::singleShot(0, [this, button] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->objectName(), QStringLiteral("TDubDlg"));
      ++duplicateDialogs;
      dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    });
  }

  testing::FakeSession fakeSession;
  std::unique_ptr<database::TDATA> data;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
  QStringList bubbles;
  int duplicateDialogs = 0;
  int contactPersonEntries = 0;
};

TEST_F(AddressCardTest, UserCreatesKeepsDiscardsEditsAndDeletesCompanies) {
  ScriptedMessages messages;
  enterCompany(QStringLiteral("Meier GmbH"));
  messages.expect(ui::mrNo, kAskContactPerson);
  window->Speichern1Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(duplicateDialogs, 0);
  EXPECT_EQ(addressCount(QStringLiteral("Meier GmbH")), 1);
  EXPECT_EQ(card->DBText4->text().trimmed(), QStringLiteral("Meier GmbH"));
  const int firstId = data->CurrentAdressId();
  EXPECT_GT(firstId, 0);

  // A near-identical second company: the dialog comes; "keep" saves it.
  enterCompany(QStringLiteral("Meier GmbH."));
  answerDuplicateDialog("Button1");
  messages.expect(ui::mrNo, kAskContactPerson);
  window->Speichern1Click();
  EXPECT_EQ(duplicateDialogs, 1);
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(addressCount(QStringLiteral("Meier GmbH.")), 1);

  // A third one discarded in the dialog: gone without a question.
  enterCompany(QStringLiteral("Meier GmbH"));
  answerDuplicateDialog("Button2");
  window->Speichern1Click();
  EXPECT_EQ(duplicateDialogs, 2);
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(addressCount(QStringLiteral("Meier GmbH")), 1);

  // Edit the first company.
  ASSERT_TRUE(data->GotoAdresse(firstId));
  window->ndern1Click();
  ASSERT_FALSE(card->isBrowsing());
  type(card->Frame_Corp1->kdr_str, QStringLiteral("Lindenweg 2"));
  window->Speichern1Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(committed(QStringLiteral("select STRASSE from ADRESSE where ADRESS_ID = %1").arg(firstId)).toString(),
            QStringLiteral("Lindenweg 2"));

  // Delete it after the question.
  messages.expect(ui::mrYes, QStringLiteral("wirklich unwiederruflich löschen"));
  window->Kundelschen1Click();
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADRESSE where ADRESS_ID = %1").arg(firstId)).toInt(), 0);
  EXPECT_EQ(messages.shown().size(), 3u);
}

TEST_F(AddressCardTest, ANewAddressShowsItsOwnDatesNotThoseOfTheAddressBefore) {
  const int old = insertAddress(QStringLiteral("Alt AG"), QString(), 0);
  execAsOtherUser(
      QStringLiteral("update ADRESSE set DATUM = '2020-03-01', UPDATED = '2021-04-02' where ADRESS_ID = %1").arg(old));
  data->ResetAdresseSQL();
  ASSERT_TRUE(data->GotoAdresse(old));
  EXPECT_EQ(card->kdr_erfassdatum->text(), QStringLiteral("Erstellt am 01.03.2020"));
  EXPECT_EQ(card->kdr_update->text(), QStringLiteral("Geändert am 02.04.2021"));

  window->NeuerKunde1Click();
  ASSERT_FALSE(card->isBrowsing());
  EXPECT_EQ(card->kdr_erfassdatum->text(),
            QStringLiteral("Erstellt am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
  EXPECT_EQ(card->kdr_update->text().trimmed(), QStringLiteral("Geändert am")) << "the new row was never changed";
}

TEST_F(AddressCardTest, ConcurrentChangeEndsTheSaveWithTheSharedMessageAndFreshData) {
  ScriptedMessages messages;
  enterCompany(QStringLiteral("Schulz KG"));
  messages.expect(ui::mrNo, kAskContactPerson);
  window->Speichern1Click();
  const int adressId = data->CurrentAdressId();

  window->ndern1Click();
  type(card->Frame_Corp1->kdr_ort, QStringLiteral("Augsburg"));
  execAsOtherUser(
      QStringLiteral("update ADRESSE set FIRMA = 'Schulz & Partner KG' where ADRESS_ID = %1").arg(adressId));
  messages.expect(ui::mrOk, database::concurrentChangeMessage().left(40));
  window->Speichern1Click();

  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(card->cardState().mode, cmBrowse);
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Schulz & Partner KG"));
  EXPECT_EQ(card->Frame_Corp1->kdr_name->text(), QStringLiteral("Schulz & Partner KG"));
  EXPECT_EQ(committed(QStringLiteral("select ORT from ADRESSE where ADRESS_ID = %1").arg(adressId)).toString(),
            QStringLiteral("München"));
}

TEST_F(AddressCardTest, EmptyAddressTypeAndFailingFrameCheckKeepTheInput) {
  ScriptedMessages messages;
  window->NeuerKunde1Click();
  type(card->Frame_Corp1->kdr_name, QStringLiteral("Ohne Art"));
  window->Speichern1Click();
  EXPECT_EQ(bubbles, QStringList{QStringLiteral("kdr_adrart|Adressart eingeben.")});
  EXPECT_FALSE(card->isBrowsing());

  chooseAddressType();
  type(card->Frame_Corp1->kdr_name, QString());
  card->Frame_Corp1->kdr_name->clear();
  data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).clear();
  window->Speichern1Click();
  EXPECT_EQ(bubbles.last(), QStringLiteral("kdr_name|Firmenname eingeben."));
  EXPECT_FALSE(card->isBrowsing());
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("ADRART")).asString(), QStringLiteral("Kunde"));
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADRESSE")).toInt(), 0);
}

// The hint of an empty address type tells the user to edit the types with
// the right mouse button: the type list's menu offers the types editor.
TEST_F(AddressCardTest, TheAddressTypeListsMenuOffersTheTypesEditor) {
  window->NeuerKunde1Click();
  QMenu* types = window->menu(QStringLiteral("pop_adrartdropdown"));
  ASSERT_NE(types, nullptr);
  QWidget* target = card->kdr_adrart->lineEdit() ? static_cast<QWidget*>(card->kdr_adrart->lineEdit())
                                                 : static_cast<QWidget*>(card->kdr_adrart);
  EXPECT_EQ(target->contextMenuPolicy(), Qt::CustomContextMenu);
  QTimer::singleShot(0, types, [types] {
    EXPECT_TRUE(types->isVisible()) << "the types menu pops up";
    types->close();
  });
  Q_EMIT target->customContextMenuRequested(QPoint(2, 2));
  QApplication::processEvents();
  QAction* edit = window->action(QStringLiteral("Adressartenbearbeiten1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(types->actions().contains(edit));
  EXPECT_TRUE(edit->isEnabled());
}

// A new address after an edit is offered as new, and while an address is
// being typed no navigation can leave it: moving would post the row past the
// save's checks, the duplicate check and the contact-person row.
TEST_F(AddressCardTest, NewAddressAfterAnEditIsOfferedAsNewAndNavigationWaits) {
  insertAddress(QStringLiteral("Erste GmbH"), QString(), 0);
  insertAddress(QStringLiteral("Zweite GmbH"), QString(), 0);
  data->ResetAdresseSQL();
  ScriptedMessages messages;
  const auto caption = [this](const char* name) {
    return window->findChild<core::TbnqSpeedButton*>(QLatin1String(name))->Caption();
  };
  const auto shownNavigation = [this] {
    QStringList usable;
    for (const char* name : {"btn_vor", "btn_weiter", "btn_first", "btn_last"}) {
      const auto* button = window->findChild<QWidget*>(QLatin1String(name));
      if (button->isVisible() && button->isEnabled()) usable << QLatin1String(name);
    }
    return usable;
  };
  data->ADRESSE->First();
  EXPECT_EQ(shownNavigation(), (QStringList{"btn_weiter", "btn_last"}));

  window->ndern1Click();
  EXPECT_EQ(caption("btn_post"), QStringLiteral("Änderung speichern"));
  EXPECT_EQ(shownNavigation(), QStringList{});
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());

  enterCompany(QStringLiteral("Dritte GmbH"));
  EXPECT_EQ(caption("btn_post"), QStringLiteral("Adresse speichern"));
  EXPECT_EQ(caption("btn_cancel"), QStringLiteral("Adresse verwerfen"));
  EXPECT_EQ(shownNavigation(), QStringList{});
  for (auto move :
       {&Tfrm_kdr1::btn_vorClick, &Tfrm_kdr1::btn_weiterClick, &Tfrm_kdr1::btn_firstClick, &Tfrm_kdr1::btn_lastClick})
    (window.get()->*move)();
  EXPECT_FALSE(card->isBrowsing()) << "the input stays";
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADRESSE")).toInt(), 2);
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Dritte GmbH"));
}

// The frame's input checks hold for an edited address as for a new one: a
// company cleared of its name or a person of the surname is not saved.
TEST_F(AddressCardTest, EditedAddressClearedOfItsNameKeepsTheInputAndTheStoredName) {
  const int firma = insertAddress(QStringLiteral("Müller Bau GmbH"), QString(), 0);
  const int person = insertPrivatePerson(QStringLiteral("Anna"), QStringLiteral("Alt"), QString());
  data->ResetAdresseSQL();
  const struct {
    const char* name;
    int adressId;
    QLineEdit* edit;
    const char* bubble;
    const char* stored;
  } cases[] = {
      {"company", firma, card->Frame_Corp1->kdr_name, "kdr_name|Firmenname eingeben.", "Müller Bau GmbH|"},
      {"private person", person, card->Frame_PrivatePerson1->kdr_name2, "kdr_name2|Nachname eingeben.", "Anna|Alt"},
  };
  ScriptedMessages messages;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bubbles.clear();
    ASSERT_TRUE(data->GotoAdresse(c.adressId));
    window->ndern1Click();
    ASSERT_FALSE(card->isBrowsing());
    c.edit->setFocus();
    c.edit->selectAll();
    QTest::keyClick(c.edit, Qt::Key_Backspace);  // as a user empties the field
    window->Speichern1Click();
    EXPECT_EQ(bubbles, QStringList{QLatin1String(c.bubble)});
    EXPECT_FALSE(card->isBrowsing()) << "the input stays";
    EXPECT_EQ(committed(QStringLiteral("select FIRMA || '|' || coalesce(FIRMA2, '') from ADRESSE where ADRESS_ID = %1")
                            .arg(c.adressId))
                  .toString(),
              QString::fromUtf8(c.stored));
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    window->SpeedButton10Click();
    ASSERT_TRUE(card->isBrowsing());
  }
}

TEST_F(AddressCardTest, NewPrivatePersonGetsExactlyItsOwnContactPersonRow) {
  subSystem().InternalOptions().StdAdressTyp = 2;
  ScriptedMessages messages;
  window->NeuerKunde1Click();
  ASSERT_TRUE(card->rdn_mrs->isChecked());
  TFrame_PrivatePerson& person = *card->Frame_PrivatePerson1;
  ASSERT_EQ(card->addressFrame->currentWidget(), &person);
  EXPECT_EQ(person.birthday->date(), QDate::currentDate().addYears(-20));
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("TELEFONAKTION")).value().toInt(), -1);
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("SPERRE")).value().toInt(), 1);
  type(person.kdr_name, QStringLiteral("Erika"));
  type(person.kdr_name2, QStringLiteral("Musterfrau"));
  person.titel->setEditText(QStringLiteral("Dr."));
  person.position->setText(QStringLiteral("Ärztin"));
  person.chkusebith->click();
  person.birthday->setDate(QDate(1970, 2, 28));
  chooseAddressType();
  window->Speichern1Click();

  ASSERT_TRUE(card->isBrowsing());
  const int adressId = data->CurrentAdressId();
  EXPECT_EQ(committed(QStringLiteral("select TYP from ADRESSE where ADRESS_ID = %1").arg(adressId)).toInt(), 2);
  EXPECT_EQ(committed(QStringLiteral("select count(*) from AP where ADRESS_ID = %1").arg(adressId)).toInt(), 1);
  EXPECT_EQ(committed(QStringLiteral("select NACHNAME || '/' || TITEL || '/' || POSI || '/' || GEBURTSTAG || '/' || "
                                     "USEGEBURTSTAG from AP where ADRESS_ID = %1")
                          .arg(adressId))
                .toString(),
            QStringLiteral("Musterfrau/Dr./Ärztin/1970-02-28/0"));
}

TEST_F(AddressCardTest, NewAddressIsWrittenWhollyOrNotAtAll) {
  subSystem().InternalOptions().UseCTI = true;
  subSystem().InternalOptions().AskIfAPNew = false;
  ScriptedMessages messages;
  int writtenFor = 0;
  card->saving().saveDataFieldValues = [&](db::Transaction&, int adressId) {
    writtenFor = adressId;
    if (card->Frame_Corp1->kdr_name->text() == QLatin1String("Fehler AG"))
      throw db::DatabaseError(QStringLiteral("Datenfeld nicht schreibbar"));
  };
  enterCompany(QStringLiteral("Fehler AG"));
  type(card->Frame_Corp1->kdr_tel, QStringLiteral("089-1234"));
  messages.expect(ui::mrOk, QStringLiteral("Datenfeld nicht schreibbar"));
  window->Speichern1Click();

  EXPECT_GT(writtenFor, 0);
  EXPECT_FALSE(card->isBrowsing());
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Fehler AG"));
  EXPECT_EQ(committed(QStringLiteral("select count(*) from ADRESSE")).toInt(), 0);
  EXPECT_EQ(committed(QStringLiteral("select count(*) from OBJLINKZ")).toInt(), 0);

  // Corrected, the same input is saved with its phone-index entry.
  type(card->Frame_Corp1->kdr_name, QStringLiteral("Richtig AG"));
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  const int adressId = data->CurrentAdressId();
  EXPECT_EQ(writtenFor, adressId);
  EXPECT_EQ(committed(QStringLiteral("select WERT from OBJLINKZ where OBJZID = 2 and LINK1_ID = %1").arg(adressId))
                .toString(),
            QStringLiteral("0891234"));
}

// The question after a new company leads to the contact-person entry; a
// program without that entry does not ask (a "Ja" would do nothing).
TEST_F(AddressCardTest, NewCompanyIsAskedForAContactPersonOnlyWhenTheEntryExists) {
  ScriptedMessages messages;
  card->newContactPerson = nullptr;
  enterCompany(QStringLiteral("Ohne Partner GmbH"));
  window->Speichern1Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(addressCount(QStringLiteral("Ohne Partner GmbH")), 1);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AddressCardTest, YesToTheContactPersonQuestionOpensTheEntry) {
  ScriptedMessages messages;
  enterCompany(QStringLiteral("Mit Partner GmbH"));
  messages.expect(ui::mrYes, kAskContactPerson);
  window->Speichern1Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(contactPersonEntries, 1);
}

TEST_F(AddressCardTest, AnsweringNoToTheDiscardQuestionKeepsTheInputWithItsButtons) {
  ScriptedMessages messages;
  enterCompany(QStringLiteral("Bleibt GmbH"));
  messages.expect(ui::mrNo, QStringLiteral("Änderungen zurücksetzen?"));
  window->SpeedButton10Click();
  EXPECT_FALSE(card->isBrowsing());
  EXPECT_EQ(window->btn_scr->currentIndex(), 1);
  for (const char* button : {"btn_post", "btn_cancel"}) {
    auto* shown = window->findChild<QWidget*>(QLatin1String(button));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible() && shown->isEnabled()) << button;
  }
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString(), QStringLiteral("Bleibt GmbH"));

  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  window->SpeedButton10Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(window->btn_scr->currentIndex(), 0);
}

// The own contact-person row is the current address's, whatever the card
// showed before, and a change of kind touches only that address's rows.
TEST_F(AddressCardTest, PrivatePersonsOwnRowFollowsTheCurrentAddressThroughKindChanges) {
  const int anna = insertPrivatePerson(QStringLiteral("Anna"), QStringLiteral("Alt"), QStringLiteral("Dr."));
  const int bernd = insertPrivatePerson(QStringLiteral("Bernd"), QStringLiteral("Berg"), QString());
  const int firma = insertAddress(QStringLiteral("Cäsar GmbH"), QString(), 0);
  insertContactPerson(firma, QStringLiteral("Chef"), QStringLiteral("1"), QString());
  insertContactPerson(firma, QStringLiteral("Kollege"), QStringLiteral("N"), QString());
  data->ResetAdresseSQL();
  const QStringList firmaRows{QStringLiteral("|1|Chef||"), QStringLiteral("|N|Kollege||")};
  TFrame_PrivatePerson& person = *card->Frame_PrivatePerson1;
  ScriptedMessages messages;
  auto edit = [&](int adressId) {
    ASSERT_TRUE(data->GotoAdresse(adressId));
    window->ndern1Click();
    ASSERT_FALSE(card->isBrowsing());
  };

  // Company, then a person edited and saved.
  ASSERT_TRUE(data->GotoAdresse(firma));
  ASSERT_TRUE(card->IsCompany());
  edit(anna);
  ASSERT_TRUE(card->IsPrivatePerson());
  EXPECT_EQ(person.title(), QStringLiteral("Dr."));
  type(person.kdr_name2, QStringLiteral("Altmann"));
  person.titel->setEditText(QStringLiteral("Prof."));
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  EXPECT_EQ(person.titel2->text(), QStringLiteral("Prof."));
  EXPECT_EQ(contactRows(anna), QStringList{QStringLiteral("REF|1|Altmann|Prof.|")});
  EXPECT_EQ(contactRows(firma), firmaRows);

  // That person becomes a company; then another person is edited and saved.
  edit(anna);
  card->rdn_corp->click();
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  EXPECT_EQ(contactRows(anna), QStringList{});
  edit(bernd);
  type(person.kdr_name2, QStringLiteral("Bergmann"));
  person.position->setText(QStringLiteral("Leiter"));
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  EXPECT_EQ(person.position->text(), QStringLiteral("Leiter"));
  EXPECT_EQ(contactRows(bernd), QStringList{QStringLiteral("REF|1|Bergmann||Leiter")});
  EXPECT_EQ(contactRows(anna), QStringList{});
  EXPECT_EQ(contactRows(firma), firmaRows);

  // The company with two contact persons becomes a private person: its
  // own row stands for it alone.
  edit(firma);
  card->rdn_mr->click();
  type(person.kdr_name2, QStringLiteral("Cäsar"));
  person.titel->setEditText(QStringLiteral("Ing."));
  messages.expect(ui::mrYes, QStringLiteral("Firma in eine Einzelperson ändern"));
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  EXPECT_EQ(contactRows(firma), QStringList{QStringLiteral("REF|1|Cäsar|Ing.|")});
  EXPECT_EQ(contactRows(bernd), QStringList{QStringLiteral("REF|1|Bergmann||Leiter")});
  EXPECT_EQ(contactRows(anna), QStringList{});
}

// With a failing call at every 13th step through the save (about 3000 calls,
// most of them reading metadata), the address row and its own contact-person
// row never disagree, and a save that did not go through says so and keeps
// the input.
TEST_F(AddressCardTest, EditedPrivatePersonIsSavedWhollyOrNotAtAllWhereverItFails) {
  const int anna = insertPrivatePerson(QStringLiteral("Anna"), QStringLiteral("Alt"), QStringLiteral("Dr."));
  data->ResetAdresseSQL();
  ASSERT_TRUE(data->GotoAdresse(anna));
  TFrame_PrivatePerson& person = *card->Frame_PrivatePerson1;
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection observer(params);
  observer.connect();
  auto stored = [&] {
    db::Transaction transaction(observer);
    return db::testing::rowsOf(transaction, QStringLiteral("select A.FIRMA2 || '|' || P.TITEL from ADRESSE A join AP P "
                                                           "on P.ADRESS_ID = A.ADRESS_ID where A.ADRESS_ID = %1")
                                                .arg(anna));
  };

  QString before = QStringLiteral("Alt|Dr.");
  int failedSaves = 0;
  for (int n = 1; n < 20000; n += 13) {
    SCOPED_TRACE(n);
    window->ndern1Click();
    ASSERT_FALSE(card->isBrowsing());
    const QString wanted = QStringLiteral("Alt%1|T%1").arg(n);
    type(person.kdr_name2, wanted.section(u'|', 0, 0));
    person.titel->setEditText(wanted.section(u'|', 1));

    ui::ScopedMessageService anyAnswer(std::make_unique<ui::ScriptedResponder>([](const QString&) {}));
    const auto& said = static_cast<ui::ScriptedResponder&>(anyAnswer.service()).shown();
    db::FaultInjector::failCall(n, {db::isc::convertError});
    window->Speichern1Click();
    const bool hit = !db::FaultInjector::pending();
    db::FaultInjector::disarm();

    const QStringList rows = stored();
    ASSERT_EQ(rows.size(), 1) << "one own contact-person row";
    EXPECT_TRUE(rows[0] == wanted || rows[0] == before) << "the two rows disagree: " << rows[0].toStdString();
    if (rows[0] != wanted) {
      ++failedSaves;
      EXPECT_FALSE(said.empty()) << "a save that did not go through said nothing";
      EXPECT_FALSE(card->isBrowsing()) << "the input is kept";
    }
    before = rows[0];
    if (!card->isBrowsing()) {
      card->saving().CancelInput(false);
      window->SpeedButton10Click();
    }
    if (!hit) break;  // the save needs fewer than n calls
  }
  EXPECT_GT(failedSaves, 50);
}

struct LostCommitCase {
  const char* name;
  bool editing;         // an edited address, else a new one
  bool committedFirst;  // the database took the commit before the answer was lost
};

void PrintTo(const LostCommitCase& c, std::ostream* os) { *os << c.name; }

class LostCommit : public AddressCardTest, public ::testing::WithParamInterface<LostCommitCase> {};

// The connection breaks at the commit of the save: after reconnecting, a new
// address found by its key counts as saved and the user is told so; one not
// found (and an edit, which cannot be told apart) keeps its input, and the
// next save leaves exactly one address.
TEST_P(LostCommit, SaveIsLookedUpByItsKeyAfterReconnecting) {
  const LostCommitCase& c = GetParam();
  subSystem().InternalOptions().AskIfAPNew = false;
  ScriptedMessages messages;
  const QString name = QStringLiteral("Abbruch GmbH");
  const QString city = c.editing ? QStringLiteral("Augsburg") : QStringLiteral("München");
  if (c.editing) {
    enterCompany(name);
    window->Speichern1Click();
    ASSERT_TRUE(card->isBrowsing());
    window->ndern1Click();
    type(card->Frame_Corp1->kdr_ort, city);
  } else {
    enterCompany(name);
  }
  const QString stored = QStringLiteral("select ORT from ADRESSE where FIRMA = '%1'").arg(name);
  bool loseTheAnswer = true;
  card->saving().saveDataFieldValues = [&](db::Transaction& work, int) {
    if (!std::exchange(loseTheAnswer, false)) return;
    if (c.committedFirst) work.commitRetaining();
    db::FaultInjector::failCall(1, {db::isc::networkError});  // the commit of the unit
  };
  const bool saved = c.committedFirst && !c.editing;
  messages.expect(ui::mrOk, saved       ? QStringLiteral("Die Adresse ist gespeichert.")
                            : c.editing ? QStringLiteral("Ob die Änderungen gespeichert wurden")
                                        : QStringLiteral("Die Adresse wurde nicht gespeichert."));
  window->Speichern1Click();
  EXPECT_FALSE(db::FaultInjector::pending());
  db::FaultInjector::disarm();
  EXPECT_EQ(messages.shown().back().kind, saved ? ui::MessageKind::Information : ui::MessageKind::Warning);

  if (saved) {
    EXPECT_TRUE(card->isBrowsing());
    EXPECT_EQ(window->btn_scr->currentIndex(), 0);
    EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("FIRMA")).asString(), name);
    EXPECT_EQ(committedRows(stored), QStringList{city});
    return;
  }
  EXPECT_FALSE(card->isBrowsing()) << "the input is kept";
  EXPECT_EQ(window->btn_scr->currentIndex(), 1);
  EXPECT_EQ(data->ADRESSE->fieldByName(QStringLiteral("ORT")).asString(), city);
  EXPECT_EQ(card->Frame_Corp1->kdr_ort->text(), city);
  EXPECT_EQ(committedRows(stored).size(), c.editing ? 1 : 0);

  window->Speichern1Click();
  EXPECT_TRUE(card->isBrowsing());
  EXPECT_EQ(committedRows(stored), QStringList{city});
}

INSTANTIATE_TEST_SUITE_P(Saves, LostCommit,
                         ::testing::Values(LostCommitCase{"NewAddressCommitted", false, true},
                                           LostCommitCase{"NewAddressNotCommitted", false, false},
                                           LostCommitCase{"EditCommitted", true, true},
                                           LostCommitCase{"EditNotCommitted", true, false}),
                         velmora::testing::caseName);

// A tenant stores ISO 8859-1 (the program's code page 1252): a text with
// other characters is refused at its field, naming it, and stays on the card.
TEST_F(AddressCardTest, TextsTheTenantCannotStoreAreRefusedNamingTheFieldAndStayOnTheCard) {
  QStringList said;
  card->bubble = [&](QWidget* at, const QString& title, const QString& text) {
    bubbles << (at ? at->objectName() : QString()) + QLatin1Char('|') + title;
    said << text;
  };
  TFrame_PrivatePerson& person = *card->Frame_PrivatePerson1;
  ScriptedMessages messages;
  struct Case {
    const char* name;
    std::function<void()> enter;
    const char* control;
    QString caption;
    QString characters;
  };
  const Case cases[] = {
      {"CityOfACompany",
       [&] {
         enterCompany(QStringLiteral("Polska Sp."));
         type(card->Frame_Corp1->kdr_ort, QStringLiteral("Łódź"));
       },
       "kdr_ort", QStringLiteral("„Ort“"), QStringLiteral(": Ł ź.")},
      {"AddressType",
       [&] {
         enterCompany(QStringLiteral("Typ GmbH"));
         type(card->kdr_adrart->lineEdit(), QStringLiteral("Klientę"));
       },
       "kdr_adrart", QStringLiteral("„Adressart“"), QStringLiteral(": ę.")},
      {"TitleOfAPrivatePerson",
       [&] {
         window->NeuerKunde1Click();
         card->rdn_mr->click();
         type(person.kdr_name2, QStringLiteral("Nowak"));
         person.titel->setEditText(QStringLiteral("Inż."));
         chooseAddressType();
       },
       "titel", QStringLiteral("„Titel“"), QStringLiteral(": ż.")},
      {"SurnameWithASignBeyondTheBasicPlane",
       [&] {
         window->NeuerKunde1Click();
         card->rdn_mrs->click();
         type(person.kdr_name2, QStringLiteral("Sonne 🌞"));
         chooseAddressType();
       },
       "kdr_name2", QStringLiteral("„Nachname“"), QStringLiteral(": 🌞.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bubbles.clear();
    said.clear();
    c.enter();
    window->Speichern1Click();
    EXPECT_EQ(bubbles, QStringList{QLatin1String(c.control) + QStringLiteral("|Zeichen nicht speicherbar.")});
    EXPECT_TRUE(said.value(0).contains(c.caption) && said.value(0).contains(c.characters))
        << said.value(0).toStdString();
    EXPECT_FALSE(card->isBrowsing()) << "the input stays";
    EXPECT_EQ(committed(QStringLiteral("select count(*) from ADRESSE")).toInt(), 0);
    card->saving().CancelInput(false);
    window->SpeedButton10Click();
  }

  // What code page 1252 holds beyond ISO 8859-1 comes back as it was typed.
  enterCompany(QStringLiteral("Müller „&“ Söhne"));
  type(card->Frame_Corp1->kdr_ort, QStringLiteral("Köln – Süd €"));
  messages.expect(ui::mrNo, kAskContactPerson);
  window->Speichern1Click();
  ASSERT_TRUE(card->isBrowsing());
  EXPECT_EQ(committedRows(QStringLiteral("select FIRMA, ORT from ADRESSE")),
            QStringList{QStringLiteral("Müller „&“ Söhne|Köln – Süd €")});
}

TEST_F(AddressCardTest, CloseWaitsForRunningWorkers) {
  card->workerStarted();
  window->close();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(fakeSession.calls.contains(QStringLiteral("closeDesktop"))) << "the close waits";
  card->workerEnded();
  QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 3000);
  EXPECT_EQ(fakeSession.calls.count(QStringLiteral("closeDesktop")), 1);
  const QString log =
      QString::fromUtf8(velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log")));
  EXPECT_TRUE(log.contains(QStringLiteral("HALT Velmora")));
}

}  // namespace
}  // namespace velmora::desk
