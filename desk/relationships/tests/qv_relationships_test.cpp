// The dialog "Beziehungen" on its own: the sentences it reads out for each
// state of partner and types, the kind pictures, typing into the partner
// field running the quick address search, and the checks of "Weiter".

#include "desk/relationships/qv_relationships.h"

#include "database/strings/direct_mru.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velmora::desk {
namespace {

// The placeholders expected wherever a partner or a type is still missing. They are written out
// here, so a changed wording in the dialog makes the tests fail.
const QString kNoPartner = QStringLiteral("<..Adresse oder Person wählen..>");
const QString kNoType = QStringLiteral("<..Beziehungstyp wählen..>");

// Offered types without a tenant: the lists take what the test puts in.
void offer(database::tvelmDirectMRU& list, const QString& type) {
  // An empty type adds no entry and selects nothing; the cases use it for a type that was not
  // chosen.
  if (type.isEmpty()) return;
  list.addItem(type);
  // The index is looked up by text, so the helper does not depend on where the list puts a new
  // entry.
  list.setCurrentIndex(list.findText(type));
}

// Two independent choices are covered. The kind given to the constructor picks the own side's
// picture: 0 expects the company, 1 and 2 the person. The partner's ApId picks the other side's:
// 12 expects the contact person, -1 the whole address.
TEST(RelationshipDialog, TheSentencesAndPicturesFollowPartnerAndTypes) {
  const struct {
    const char* name;
    int kind;
    // Filled in the order Text, AdressId, ApId: {"Paula Muster", 7, 12} is person 12 of address 7,
    // and an empty {} is the state with no partner.
    TQuickSearchResult partner;
    const char* relship;
    const char* relshipReturn;
    // Compared as one list, so the order has to stay the same as in the list built inside the
    // loop.
    QStringList texts;  // AdressName, text2, text3, text4, text9, text10, text11
    bool company, wholeAddress;
  } cases[] = {
      {"nothing chosen",
       0,
       {},
       "",
       "",
       {QString(), QStringLiteral("In welcher Beziehung steht Alpha GmbH zu ") + kNoPartner + QLatin1Char('?'),
        kNoPartner + QStringLiteral(" ist ") + kNoType + QStringLiteral(" von"), QStringLiteral("Alpha GmbH"),
        QStringLiteral("In welcher Beziehung steht ") + kNoPartner + QStringLiteral(" zu Alpha GmbH?"),
        QStringLiteral("Alpha GmbH ist ") + kNoType + QStringLiteral(" von"), kNoPartner},
       true,
       true},
      {"a contact person with both types",
       1,
       {QStringLiteral("Paula Muster"), 7, 12},
       "Lieferant",
       "Kunde",
       {QStringLiteral("Paula Muster"), QStringLiteral("In welcher Beziehung steht Alpha GmbH zu Paula Muster?"),
        QStringLiteral("Paula Muster ist Lieferant von"), QStringLiteral("Alpha GmbH"),
        QStringLiteral("In welcher Beziehung steht Paula Muster zu Alpha GmbH?"),
        QStringLiteral("Alpha GmbH ist Kunde von"), QStringLiteral("Paula Muster")},
       false,
       false},
      {"an address without reverse type",
       2,
       {QStringLiteral("Beta AG"), 7, -1},
       "Lieferant",
       "",
       {QStringLiteral("Beta AG"), QStringLiteral("In welcher Beziehung steht Alpha GmbH zu Beta AG?"),
        QStringLiteral("Beta AG ist Lieferant von"), QStringLiteral("Alpha GmbH"),
        QStringLiteral("In welcher Beziehung steht Beta AG zu Alpha GmbH?"),
        QStringLiteral("Alpha GmbH ist ") + kNoType + QStringLiteral(" von"), QStringLiteral("Beta AG")},
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new dialog for each case keeps a type or partner of the previous case from leaking into
    // the next.
    Tqv_relationships dialog(QStringLiteral("Alpha GmbH"), c.kind);
    dialog.setPartner(c.partner);
    // The types are chosen after the partner is set, so the sentences have to be right after the
    // later changes too, not just after setPartner.
    offer(*dialog.relship, QString::fromUtf8(c.relship));
    offer(*dialog.relshipreturn, QString::fromUtf8(c.relshipReturn));
    EXPECT_EQ((QStringList{dialog.AdressName->text(), dialog.text2->text(), dialog.text3->text(), dialog.text4->text(),
                           dialog.text9->text(), dialog.text10->text(), dialog.text11->text()}),
              c.texts);
    EXPECT_EQ(dialog.text1->text(),
              QStringLiteral("Geben Sie eine Adresse oder Person an, die Sie mit der Adresse Alpha GmbH verknüpfen "
                             "wollen. Geben Sie Text in das Feld \"Firma oder Person\" ein, öffnet sich automatisch "
                             "die Adressuche."));
    // isHidden is asked rather than isVisible, because the dialog is never shown here and its
    // children would all count as not visible.
    EXPECT_EQ(!dialog.img_company->isHidden(), c.company);
    EXPECT_EQ(!dialog.img_person->isHidden(), !c.company);
    EXPECT_EQ(!dialog.img_address->isHidden(), c.wholeAddress);
    EXPECT_EQ(!dialog.img_contact->isHidden(), !c.wholeAddress);
  }
}

TEST(RelationshipDialog, TheTypeListsAreTheRelationshipTypesOfTheStringsTable) {
  Tqv_relationships dialog(QStringLiteral("Alpha GmbH"), 0);
  // Both lists must have the same settings, since the forward and the reverse type come from the
  // same set of types.
  for (database::tvelmDirectMRU* list : {dialog.relship, dialog.relshipreturn}) {
    EXPECT_EQ(list->ObjectID, 3);
    EXPECT_EQ(list->Caption, QStringLiteral("Beziehungstypen bearbeiten"));
    EXPECT_EQ(list->Prompt, QStringLiteral("Bitte gebe einen neuen Beziehungstyp ein:"));
    EXPECT_TRUE(list->lineEdit()->isReadOnly());  // a choice from the list only
  }
  // The link has to exist in both directions; a check of one side would miss a half-made
  // connection.
  EXPECT_EQ(dialog.relship->LinkedDirectMRU, dialog.relshipreturn);
  EXPECT_EQ(dialog.relshipreturn->LinkedDirectMRU, dialog.relship);
}

TEST(RelationshipDialog, TypingAKeyOrTheButtonRunsTheQuickSearchAndTheHitBecomesThePartner) {
  Tqv_relationships dialog(QStringLiteral("Alpha GmbH"), 0);
  QStringList searched;
  // Holds one hit only. The first search moves it out, which leaves the pointer null, so the
  // second search reports no hit without further setup.
  std::unique_ptr<TQuickSearchResult> next =
      std::make_unique<TQuickSearchResult>(TQuickSearchResult{QStringLiteral("Paula Muster"), 7, 12});
  // Replaces the search by one that notes its text, so the test needs no database and no second
  // dialog.
  dialog.quickSearch = [&](const QString& text) {
    searched << text;
    return std::move(next);
  };
  // A key without Shift gives the text "b", and that single letter must arrive as the search text.
  // The hit then replaces it in the field.
  QTest::keyClick(dialog.AdressName, Qt::Key_B);
  EXPECT_EQ(searched, QStringList{QStringLiteral("b")});
  EXPECT_EQ(dialog.partner().ApId, 12);
  EXPECT_EQ(dialog.AdressName->text(), QStringLiteral("Paula Muster"));
  EXPECT_EQ(dialog.text11->text(), QStringLiteral("Paula Muster"));

  // The button searches with the field's text; no hit leaves no partner.
  dialog.AdressNamePropertiesButtonClick();
  // The first hit put "Paula Muster" into the field, so this is the text that the button has to
  // pass on.
  EXPECT_EQ(searched.last(), QStringLiteral("Paula Muster"));
  // The earlier partner, address 7, must not survive a search without a hit: the id goes back to
  // -1 and the sentence to its placeholder.
  EXPECT_EQ(dialog.partner().AdressId, -1);
  EXPECT_EQ(dialog.AdressName->text(), QString());
  EXPECT_EQ(dialog.text11->text(), kNoPartner);
}

// Each refused case lacks exactly one thing: the first has a type but no partner, the second a
// partner but no type. The third leaves the reverse type open and must still be accepted.
TEST(RelationshipDialog, WeiterNeedsAPartnerAndAForwardTypeAndPointsABubbleAtWhatIsMissing) {
  const struct {
    const char* name;
    bool partner;
    const char* relship;
    QString bubble;  // "control|title|text", empty: the dialog closes with OK
  } cases[] = {
      {"nothing", false, "Lieferant",
       QStringLiteral("AdressName|Adresse oder Person eingeben.|Bitte gebe einen Beziehungspartner an. Klicke dazu "
                      "auf [...].")},
      {"no type", true, "",
       QStringLiteral("relship|Beziehungstyp eingeben.|Bitte gebe einen Beziehungstyp an, der die Beziehung näher "
                      "beschreibt.")},
      {"partner and type, no reverse type", true, "Lieferant", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tqv_relationships dialog(QStringLiteral("Alpha GmbH"), 0);
    QStringList bubbles;
    // Notes the control's object name along with the texts, so a bubble with the right words at
    // the wrong control fails as well.
    dialog.showBubble = [&](QWidget* at, const QString& title, const QString& text) {
      bubbles << at->objectName() + QLatin1Char('|') + title + QLatin1Char('|') + text;
    };
    if (c.partner) dialog.setPartner({QStringLiteral("Beta AG"), 7, -1});
    offer(*dialog.relship, QString::fromUtf8(c.relship));
    // -1 is neither Rejected (0) nor Accepted (1). If it is still there after the click, the
    // dialog was not finished; the default of 0 could not be told from a cancel.
    dialog.setResult(-1);
    dialog.Button7->click();
    // The whole list is compared, so a second bubble, or one shown for an accepted dialog, is an
    // error too.
    EXPECT_EQ(bubbles, c.bubble.isEmpty() ? QStringList() : QStringList{c.bubble});
    EXPECT_EQ(dialog.result(), c.bubble.isEmpty() ? int(QDialog::Accepted) : -1);
  }
  // Button6 is pressed with a partner but no type, the state in which Button7 refuses. It must end
  // the dialog with Rejected all the same.
  Tqv_relationships dialog(QStringLiteral("Alpha GmbH"), 0);
  dialog.setPartner({QStringLiteral("Beta AG"), 7, -1});
  dialog.setResult(-1);
  dialog.Button6->click();
  EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

}  // namespace
}  // namespace velmora::desk
