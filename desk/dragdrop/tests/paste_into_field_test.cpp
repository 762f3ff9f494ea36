// The direct import on the card: a right click names the field, the card
// field popup offers the clipboard's lines under "Einfügen", and the chosen
// line lands in the named field, only while the card is edited.

#include "database/rights/system_rights.h"
#include "desk/dragdrop/card_field_popup.h"
#include "desk/dragdrop/tests/card_window_fixture.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/entryframes/frame_private_person.h"
#include "platform/dataset/widgets/db_edit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace velmora::desk {
namespace {

using testing::CardWindowFixture;

class PasteIntoFieldTest : public CardWindowFixture {
 protected:
  void SetUp() override {
    CardWindowFixture::SetUp();
    popup = window->findChild<CardFieldPopup*>();
    ASSERT_NE(popup, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("Dr. Hans Meier\n\nVertriebsleiter\n089 12345"));
  }
  // Opens the popup as the user does and chooses the line.
  void choose(const QString& line) {
    popup->frmkdr1_mainPopup();
    for (QAction* item : popup->Einfgen1->actions())
      if (TDirectImportAssistent::lineOf(*item) == line) return item->trigger();
    ADD_FAILURE() << "no entry " << line.toStdString();
  }
  CardFieldPopup* popup = nullptr;
};

TEST_F(PasteIntoFieldTest, ARightClickNamesTheFieldAndTheChosenLineFillsIt) {
  const struct {
    const char* name;
    QWidget* (*field)(TAddressCard&);
    const char* importTarget;
    const char* line;
    const char* column;  // null: the position text
  } cases[] = {
      {"company phone", [](TAddressCard& c) -> QWidget* { return c.Frame_Corp1->kdr_tel; }, "kdr_tel", "089 12345",
       "TELEFON"},
      {"person's number", [](TAddressCard& c) -> QWidget* { return c.Frame_PrivatePerson1->kdr_nummer; }, "Pkdr_nummer",
       "089 12345", "NUMMER"},
      {"person's position", [](TAddressCard& c) -> QWidget* { return c.Frame_PrivatePerson1->position; }, "Pposition",
       "Vertriebsleiter", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->ndern1Click();
    QWidget* field = c.field(*card);
    QTest::mousePress(field, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(field, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(directImport().ImportTarget, QLatin1String(c.importTarget));
    choose(QLatin1String(c.line));
    if (c.column != nullptr)
      EXPECT_EQ(column(QLatin1String(c.column)), QLatin1String(c.line));
    else
      EXPECT_EQ(card->Frame_PrivatePerson1->position->text(), QLatin1String(c.line));
    discardInput();
  }
}

TEST_F(PasteIntoFieldTest, InBrowseStateEinfuegenIsDisabledAndAPasteChangesNothing) {
  directImport().ImportTarget = QStringLiteral("kdr_name");
  popup->frmkdr1_mainPopup();
  EXPECT_FALSE(popup->Einfgen1->menuAction()->isEnabled());
  EXPECT_TRUE(popup->Adressprofilndern1->isEnabled()) << "the card has an address";
  EXPECT_FALSE(popup->Adressprofilspeichern1->isEnabled());

  QAction line(QStringLiteral("Fremd GmbH"));
  PasteIntoField(*card->addressFrame, line);
  EXPECT_EQ(column(QStringLiteral("FIRMA")), QStringLiteral("Alt GmbH"));
}

TEST_F(PasteIntoFieldTest, AnEntryTheUsersRightsWithholdStaysDisabled) {
  fakeSession.rights.Admin = false;
  fakeSession.rights.Rights = {QStringLiteral("#003#ADRADD")};
  window->vmSystemRightsDesktop->Apply();
  popup->frmkdr1_mainPopup();
  EXPECT_TRUE(popup->NeuesAdressprofil1->isEnabled());
  EXPECT_FALSE(popup->Adressprofilndern1->isEnabled()) << "no right to edit addresses";
}

TEST_F(PasteIntoFieldTest, WhileEditingThePopupOffersTheLinesAndSavingInsteadOfEditing) {
  window->ndern1Click();
  popup->frmkdr1_mainPopup();
  EXPECT_TRUE(popup->Einfgen1->menuAction()->isEnabled());
  QStringList offered;
  for (const QAction* item : popup->Einfgen1->actions()) offered.append(TDirectImportAssistent::lineOf(*item));
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Dr. Hans Meier"), QStringLiteral("Vertriebsleiter"),
                                  QStringLiteral("089 12345")}));
  EXPECT_FALSE(popup->Adressprofilndern1->isEnabled());
  EXPECT_FALSE(popup->NeuesAdressprofil1->isEnabled());
  EXPECT_TRUE(popup->Adressprofilspeichern1->isEnabled());
}

TEST_F(PasteIntoFieldTest, ANameOutsideThePasteFieldsChangesNothing) {
  window->ndern1Click();
  for (const char* target : {"Ptitel", "kdr_land", "", "Pkdr_name2x"}) {
    SCOPED_TRACE(target);
    directImport().ImportTarget = QLatin1String(target);
    QAction line(QStringLiteral("Fremd"));
    PasteIntoField(*card->addressFrame, line);
  }
  EXPECT_EQ(column(QStringLiteral("FIRMA2")), QStringLiteral("Alt"));
  EXPECT_EQ(card->Frame_PrivatePerson1->title(), QString());
}

}  // namespace
}  // namespace velmora::desk
