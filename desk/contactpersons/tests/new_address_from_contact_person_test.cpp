// "Als Adresse hinzufügen" in the main window over a real tenant: the
// contact person of a company becomes a new private-person address.

#include "desk/contactpersons/new_address_from_contact_person.h"

#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/addresscard/address_card.h"
#include "desk/entryframes/frame_private_person.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace velmora::desk {
namespace {

// Each test gets a shown main window with a real address card attached, over the data module's
// tenant. The tests call the conversion directly and then read both the card's widgets and the
// stored rows.
class NewAddressFromPerson : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    data().ActivateDatasets(true);
    window = std::make_unique<Tfrm_kdr1>(fakeSession);
    card = std::make_unique<TAddressCard>(data(), session(), subSystem().InternalOptions());
    card->attachTo(*window);
    window->resize(1280, 800);
    window->show();
  }
  void TearDown() override {
    // The card goes before the window it is attached to, and both go before the base fixture ends
    // the data they were built on.
    card.reset();
    window.reset();
    DataModuleFixture::TearDown();
  }

  // Declared ahead of the window, which is constructed from it, so it also outlives the window
  // when members are destroyed in reverse order.
  testing::FakeSession fakeSession;
  std::unique_ptr<Tfrm_kdr1> window;
  std::unique_ptr<TAddressCard> card;
};

TEST_F(NewAddressFromPerson, ThePersonBecomesAPrivateAddressWithItsData) {
  const int company = newAddress(QStringLiteral("Muster GmbH"), QStringLiteral("089 1"));
  execAsOtherUser(
      QStringLiteral(
          "insert into AP (ADRESS_ID, VORNAME, NACHNAME, PRIOR, GESCHLECHT, APSTR, APPLZ, APORT, DURCHWAHL, APTELEFAX, "
          "APEMAIL, APINTERNET, APHANDY, APADRART, USEGEBURTSTAG, GEBURTSTAG) values (%1, 'Paula', 'Berg', '1', 1, "
          "'Ringweg 3', '80333', 'München', '089 2', '089 3', 'paula@berg.de', 'berg.de', '0170 4', 'Kunde', 0, "
          "'1980-03-14')")
          .arg(company));
  // The conversion is given no person id, so the company's list is opened first; Paula is its only
  // row.
  data().DoSQL_AP(company, QStringLiteral("PRIOR"));

  ASSERT_TRUE(NewAddressFromContactPerson(data(), *window, *card));
  EXPECT_TRUE(card->rdn_mrs->isChecked()) << "GESCHLECHT 1 is \"Frau\"";
  // The flag reads inverted: the row holds USEGEBURTSTAG 0, yet the box must be checked, and
  // saving must write 0 again.
  EXPECT_TRUE(card->Frame_PrivatePerson1->chkusebith->isChecked());
  EXPECT_EQ(card->Frame_PrivatePerson1->birthday->date(), QDate(1980, 3, 14));

  // The user saves it as any new address (and answers the duplicate check if it asks).
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = QApplication::activeModalWidget())
      if (auto* go = dialog->findChild<QPushButton*>(QStringLiteral("btn_ok"))) go->click();
  });
  // A modal dialog would block this call, so the click is queued beforehand and runs in the
  // dialog's event loop. If no dialog is open by then, it does nothing.
  window->Speichern1Click();
  // Leaving out the company makes the single expected row also prove that exactly one address was
  // added. First and last name land in FIRMA and FIRMA2, DURCHWAHL in TELEFON.
  EXPECT_EQ(rowsOf(QStringLiteral("select TYP, FIRMA, FIRMA2, STRASSE, PLZ, ORT, TELEFON, TELEFAX, EMAIL, INTERNET, "
                                  "HANDY, ADRART from ADRESSE where ADRESS_ID <> %1")
                       .arg(company)),
            QStringList{QStringLiteral("2|Paula|Berg|Ringweg 3|80333|München|089 2|089 3|paula@berg.de|berg.de|0170 4|"
                                       "Kunde")});
  EXPECT_EQ(rowsOf(QStringLiteral("select A.APFIRMA, A.USEGEBURTSTAG, A.GEBURTSTAG from AP A join ADRESSE D on "
                                  "D.ADRESS_ID = A.ADRESS_ID where D.TYP = 2")),
            QStringList{QStringLiteral("REF|0|1980-03-14")})
      << "the private person keeps its birthday in its own row";
}

TEST_F(NewAddressFromPerson, WithoutAPersonNothingIsBegun) {
  const int company = newAddress(QStringLiteral("Muster GmbH"));
  // The list is opened but empty, so the refusal comes from the missing person, and the card must
  // not have entered input.
  data().DoSQL_AP(company, QStringLiteral("PRIOR"));
  EXPECT_FALSE(NewAddressFromContactPerson(data(), *window, *card));
  EXPECT_TRUE(card->isBrowsing());
}

}  // namespace
}  // namespace velmora::desk
