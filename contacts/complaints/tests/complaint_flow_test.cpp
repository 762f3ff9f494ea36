// Recording a complaint over a real tenant: the complaint row and its
// contact of kind "Reklamation", cancelling, a post that another user's
// change refuses, the checks, keys under two users, and changing the
// complaint from its contact in the contact form.

#include "contacts/complaints/complaint_store.h"
#include "contacts/complaints/tests/complaints_fixture.h"
#include "contacts/contactform/frm_kontakt.h"
#include "database/rights/common_user_rights.h"
#include "database/session/concurrent_change.h"
#include "database/strings/strings_data.h"
#include "platform/dataset/widgets/db_combo_box.h"
#include "platform/dataset/widgets/db_date_edit.h"
#include "platform/dataset/widgets/db_memo.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTreeWidget>

#include <utility>

namespace velmora::contacts {
namespace {

using testing::Complaints;
using ui::testing::ScriptedMessages;

const QString kAskRevert = QStringLiteral("Änderungen zurücksetzen?");

// The contact's reason line names the day of recording, not the complaint's own date, so the tests
// need the current day in the German format.
QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

// The offscreen picture of the dialog for the README, when asked for.
void keepScreenshot(QWidget& dialog) {
  // An unset variable reads as empty and nothing is written. The folder must already exist,
  // because save() does not create it, and a failed save does not fail the test.
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) dialog.grab().save(QDir(folder).filePath(QStringLiteral("complaint-dialog.png")));
}

// Follows one complaint from the dialog into the three tables it touches: its own row, its reason
// links and its contact, including the contact's full text.
TEST_F(Complaints, ANewComplaintIsRecordedWithItsContactOfKindReklamation) {
  seedReasons();
  const bool recorded = newComplaint([](Tqt_complaint& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reklamation"));
    EXPECT_EQ(dialog.Ergebnisfld->currentText(), QStringLiteral("Ersatz geliefert")) << "the first result is preset";
    // A date at a year end: 1 January 2021 is a Friday in ISO week 53 of 2020, yet year and month
    // are stored as 2021 and 1.
    dialog.datum->setDate(QDate(2021, 1, 1));
    addReason(dialog, QStringLiteral("Kabel defekt"));
    addReason(dialog, QStringLiteral("Lieferung zu spät"));
    chooseProduct(dialog);
    dialog.vermerk->setPlainText(QStringLiteral("Kunde war freundlich."));
    keepScreenshot(dialog);
    dialog.btn_ok->click();
  });
  ASSERT_TRUE(recorded);
  EXPECT_TRUE(bubbles.isEmpty());

  const QStringList complaint =
      rowsOf(QStringLiteral("select COMPLIANT_ID, KONTAKT_ID, ADRESS_ID, MITARBEITER, PRODUKT, ERGEBNIS, SYEAR, "
                            "SMONTH, SWEEK from COMPLIANT"));
  ASSERT_EQ(complaint.size(), 1);
  // The row arrives as one string with its columns joined by '|'. Part 0 is the complaint's key
  // and part 1 the contact's; mid(2) leaves the seven columns from ADRESS_ID to SWEEK.
  const QStringList parts = complaint.first().split(u'|');
  const int kontaktId = parts[1].toInt();
  EXPECT_EQ(parts.mid(2), (QStringList{QString::number(address), QString::number(currentUser()),
                                       QStringLiteral("Wasserkocher"), QStringLiteral("Ersatz geliefert"),
                                       QStringLiteral("2021"), QStringLiteral("1"), QStringLiteral("53")}));
  // gen_id with a step of 0 reads the generator without advancing it. With a single complaint
  // recorded, its current value must be that complaint's key.
  EXPECT_EQ(parts[0].toInt(), intOf(QStringLiteral("select gen_id(COMPLIANT_GEN, 0) from RDB$DATABASE")))
      << "the key is the one the database gave the row";
  // The links hold a copy of each reason's text and are found through the complaint's key in
  // LINK1_ID; sorting by OBJ_ID makes the expected order definite.
  EXPECT_EQ(
      rowsOf(
          QStringLiteral("select WERT from OBJLINKZ where OBJZID = 1 and LINK1_ID = %1 order by OBJ_ID").arg(parts[0])),
      (QStringList{QStringLiteral("Kabel defekt"), QStringLiteral("Lieferung zu spät")}));

  // KONTAKTART and OBJECTTYP both mark the contact as a complaint. GRUND carries today's date
  // although the complaint is dated 2021.
  EXPECT_EQ(rowsOf(QStringLiteral("select ADRESS_ID, KONTAKTART, OBJECTTYP, ERGEBNIS, GRUND, GESPROCHENMIT, "
                                  "APERREICHT from KONTAKT where KONTAKT_ID = %1")
                       .arg(kontaktId)),
            QStringList{QStringLiteral("%1|Reklamation|Reklamation|Erledigt|Reklamation vom %2|%3|0")
                            .arg(address)
                            .arg(today())
                            .arg(person)});
  // The body line by line, an empty string standing for a blank line. The comparison is exact, so
  // the spelling, the spaces around the colons and the CRLF line ends belong to what is checked.
  const QStringList body = {QStringLiteral("Reklamation"),
                            QString(),
                            QStringLiteral("Datum : 01.01.2021  Mitarbeiter : ") + session().GetUserName(currentUser()),
                            QStringLiteral("betraff Produkt: Wasserkocher"),
                            QString(),
                            QStringLiteral("Reklamationsgründe:"),
                            QStringLiteral("Kabel defekt"),
                            QStringLiteral("Lieferung zu spät"),
                            QString(),
                            QStringLiteral("Ergebnis : Ersatz geliefert"),
                            QString(),
                            QStringLiteral("Vermerke:"),
                            QStringLiteral("Kunde war freundlich.")};
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT where KONTAKT_ID = %1").arg(kontaktId)),
            QStringList{body.join(QStringLiteral("\r\n"))});
}

TEST_F(Complaints, CancellingANewComplaintLeavesNoRowNoLinksAndNoContact) {
  seedReasons();
  // Links are written while the dialog is still open, so cancelling has to remove them again; the
  // run with 0 reasons covers the case where there is nothing to remove.
  for (const int reasonsAdded : {0, 2}) {
    ScriptedMessages messages;
    // The two cancel clicks below use up these answers in order: No keeps the dialog open, Yes
    // closes it.
    messages.expect(ui::mrNo, kAskRevert).expect(ui::mrYes, kAskRevert);
    const bool recorded = newComplaint([reasonsAdded](Tqt_complaint& dialog) {
      if (reasonsAdded > 0) addReason(dialog, QStringLiteral("Kabel defekt"));
      if (reasonsAdded > 1) addReason(dialog, QStringLiteral("Lieferung zu spät"));
      EXPECT_EQ(dialog.ListView1->topLevelItemCount(), reasonsAdded);
      dialog.btn_cancel->click();
      EXPECT_TRUE(dialog.isVisible()) << "\"Nein\" keeps the complaint";
      dialog.btn_cancel->click();
    });
    EXPECT_FALSE(recorded) << reasonsAdded;
    EXPECT_EQ(count("COMPLIANT"), 0) << reasonsAdded;
    EXPECT_EQ(count("OBJLINKZ", "OBJZID = 1"), 0) << reasonsAdded;
    EXPECT_EQ(count("KONTAKT"), 0) << reasonsAdded;
  }
}

// Another user deletes the complaint while it is open, or holds it locked:
// the post is refused, the user told, and the dialog stays open without a
// contact. After the lock is gone the same dialog records the complaint.
TEST_F(Complaints, ARefusedPostKeepsTheDialogOpenAndWritesNoContact) {
  seedReasons();
  // A connection of its own on the same tenant file, so that its transaction can hold a lock
  // against the session's.
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();

  ScriptedMessages messages;
  // Two messages for the first dialog: the refused post, then the question on cancelling. Only the
  // first 40 characters of the long message are given.
  messages.expect(ui::mrOk, database::concurrentChangeMessage().left(40)).expect(ui::mrYes, kAskRevert);
  EXPECT_FALSE(newComplaint([&](Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kabel defekt"));
    // The row disappears after the dialog has put it into edit, so the post finds nothing to
    // update.
    execAsOtherUser(QStringLiteral("delete from COMPLIANT"));
    dialog.btn_ok->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("KONTAKT"), 0);
    dialog.btn_cancel->click();
  }));
  // The link outlived the deletion of its complaint by the other user; cancelling must clear it
  // although the row is already gone.
  EXPECT_EQ(count("OBJLINKZ", "OBJZID = 1"), 0);

  messages.expect(ui::mrOk, database::concurrentChangeMessage().left(40));
  EXPECT_TRUE(newComplaint([&](Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kabel defekt"));
    {
      // The uncommitted update locks the row for as long as this transaction lives, which makes
      // the first OK fail.
      db::Transaction holding(other);
      db::Statement(holding, QStringLiteral("update COMPLIANT set VERMERK = 'gesperrt'")).execute();
      dialog.btn_ok->click();
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(count("KONTAKT"), 0);
      // Releases the lock and drops the 'gesperrt' note, so the second OK below meets the row
      // unchanged.
      holding.rollback();
    }
    // The refresh showed the row as stored: the result chosen again.
    EXPECT_EQ(dialog.Ergebnisfld->currentText(), QString());
    // Needed because an empty result would be refused by the checks. The reason is not added
    // again: its link was stored at once and survived the refused post.
    dialog.Ergebnisfld->setCurrentText(QStringLiteral("Ersatz geliefert"));
    dialog.btn_ok->click();
  }));
  EXPECT_EQ(count("KONTAKT"), 1);
  // Exactly one contact exists here, so the highest key is its key, and the complaint must point
  // to it.
  EXPECT_EQ(count("COMPLIANT", "KONTAKT_ID = (select max(KONTAKT_ID) from KONTAKT)"), 1);
}

// Another user changes the complaint between its contact being written and
// the contact's key being posted into it: that post is refused, the contact
// goes again, and the dialog stays open for another try.
TEST_F(Complaints, ARefusedLinkToTheContactLeavesNoContact) {
  seedReasons();
  bool interfere = true;
  // AfterPost of the contact is the moment between the two writes: the contact is stored, its key
  // not yet posted into the complaint.
  data().KONTAKT->events.AfterPost = [&](dataset::Dataset&) {
    // exchange returns the old value and sets the flag to false, so only the first contact post
    // interferes. Otherwise the retry would be refused as well.
    if (!std::exchange(interfere, false)) return;
    execAsOtherUser(QStringLiteral("update COMPLIANT set ERGEBNIS = 'Gutschrift'"));
  };
  ScriptedMessages messages;
  // A single message is expected, for the first OK; the second one must go through silently.
  messages.expect(ui::mrOk, database::concurrentChangeMessage().left(40));
  EXPECT_TRUE(newComplaint([&](Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kabel defekt"));
    dialog.btn_ok->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(count("KONTAKT"), 0) << "the contact went again";
    EXPECT_EQ(dialog.Ergebnisfld->currentText(), QStringLiteral("Gutschrift")) << "the row as stored now";
    // Nothing has to be entered again: the refresh brought in the other user's result, which
    // satisfies the check, and the reason link is still there.
    dialog.btn_ok->click();
  }));
  // The handler captures the local flag by reference, so it must be gone before this test's scope
  // ends.
  data().KONTAKT->events.AfterPost = nullptr;
  EXPECT_EQ(count("KONTAKT"), 1);
  EXPECT_EQ(count("COMPLIANT", "KONTAKT_ID = (select max(KONTAKT_ID) from KONTAKT)"), 1);
}

// Repairs one fault per click. At the first click handler, result and reason are all missing, yet
// only the handler is pointed out, which shows that checking stops at the first failure.
TEST_F(Complaints, TheChecksComeInTheirOrderBesideTheirControls) {
  seedReasons();
  ScriptedMessages messages;
  messages.expect(ui::mrYes, kAskRevert);
  newComplaint([](Tqt_complaint& dialog) {
    dialog.ab_mitarbeiter->setCurrentIndex(-1);
    dialog.Ergebnisfld->setCurrentText(QString());
    dialog.btn_ok->click();
    dialog.ab_mitarbeiter->setCurrentIndex(0);
    dialog.btn_ok->click();
    dialog.Ergebnisfld->setCurrentText(QStringLiteral("Gutschrift"));
    dialog.btn_ok->click();
    EXPECT_TRUE(dialog.isVisible());
    dialog.btn_cancel->click();
  });
  // Three clicks, three entries: each names the control and the hint's title.
  EXPECT_EQ(bubbles, (QStringList{QStringLiteral("ab_mitarbeiter|Mitarbeiter eingeben."),
                                  QStringLiteral("Ergebnisfld|Ergebnis auswählen."),
                                  QStringLiteral("ListView1|Reklamationsgrund hinzufügen.")}));
  EXPECT_EQ(count("KONTAKT"), 0);
}

// No reasons are seeded here. For a new complaint the add button stays enabled all the same, as
// its menu is then a way into the editor.
TEST_F(Complaints, WithoutReasonsTheAddButtonOffersOnlyTheReasonsEditor) {
  ScriptedMessages messages;
  messages.expect(ui::mrYes, kAskRevert);
  newComplaint([this](Tqt_complaint& dialog) {
    EXPECT_TRUE(dialog.rek_add->isEnabled());
    EXPECT_EQ(menuTexts(dialog), QStringList{QStringLiteral("&Reklamationsgründe bearbeiten...")});
    EXPECT_EQ(dialog.addreg->actions().first()->property("tag").toInt(), -1);
    // The editor's item opens the editor; the reasons made there fill the menu.
    dialog.editReasons = [this] {
      // Stands in for the modal editor and stores a reason with the same arguments the editor
      // uses: no second text, object 0 and ID -1.
      data().vmStringsData1().Insert(QStringLiteral("Gehäuse & Deckel"), QString(), 0, -1);
    };
    dialog.addreg->actions().first()->trigger();
    // The menu is rebuilt once the editor returns, and the editor's item gives way to the reason.
    // The ampersand is doubled because a single one in a menu text marks the shortcut letter.
    EXPECT_EQ(menuTexts(dialog), QStringList{QStringLiteral("Gehäuse && Deckel")});
    addReason(dialog, QStringLiteral("Gehäuse & Deckel"));
    // The list takes the reason's text as stored, with one ampersand, not the menu's escaped
    // caption.
    EXPECT_EQ(dialog.ListView1->topLevelItem(0)->text(0), QStringLiteral("Gehäuse & Deckel"));
    dialog.btn_cancel->click();
  });
}

TEST_F(Complaints, TheReasonsEditorNeedsItsRight) {
  // An object without rights differs from a null pointer, which would grant every right.
  database::TvmCommonUserRights rights;  // a user without any right
  ComplaintContext withRights = context();
  withRights.rights = &rights;
  ScriptedMessages messages;
  messages.expect(ui::mrYes, kAskRevert);
  run([&] { return NewContactComplaint(withRights, address); },
      [](Tqt_complaint& dialog) {
        // Both ways to the editor must be shut, the button and the menu's item. No reasons are
        // seeded, so the first action in the menu is the editor's.
        EXPECT_FALSE(dialog.btn_editreasons->isEnabled());
        EXPECT_FALSE(dialog.addreg->actions().first()->isEnabled());
        dialog.btn_cancel->click();
      });
}

// Two users record a complaint at the same moment, neither committed yet:
// each row has its own key from the generator.
TEST_F(Complaints, TwoComplaintsRecordedAtOnceGetDifferentKeys) {
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  db::Transaction second(other);
  // Neither transaction sees the other's uncommitted row, so a key derived from the highest one
  // stored could come out the same twice; a generator counts outside transactions.
  const int first = insertComplaint(second, address, 2, QDate::currentDate());
  const int mine = insertComplaint(*session().IBOTransaction(), address, currentUser(), QDate::currentDate());
  // The other user's row has to be committed before the check below can count on finding both.
  second.commit();
  EXPECT_NE(first, mine);
  // Which of the two keys is lower does not matter, hence the sorting by min and max.
  EXPECT_EQ(rowsOf(QStringLiteral("select COMPLIANT_ID from COMPLIANT order by COMPLIANT_ID")),
            (QStringList{QString::number(std::min(first, mine)), QString::number(std::max(first, mine))}));
}

// "Ändern / Anzeigen..." on the complaint's contact opens the complaint; OK
// rewrites that contact's body, reason and date, its kind unchanged.
TEST_F(Complaints, EditingAComplaintContactRewritesItFromTheComplaint) {
  seedReasons();
  ASSERT_TRUE(newComplaint([](Tqt_complaint& dialog) {
    dialog.datum->setDate(QDate(2021, 3, 5));
    fillAndConfirm(dialog);
  }));
  const int kontaktId = intOf(QStringLiteral("select KONTAKT_ID from COMPLIANT"));
  // Puts in values the complaint would not produce, so that finding the right ones afterwards
  // proves that the contact was rewritten and not merely left alone.
  execAsOtherUser(QStringLiteral("update KONTAKT set GRUND = 'alt', KONTAKTDATUM = '2020-01-01'"));

  database::TIBData strings;
  strings.setTransaction(session().IBOTransaction());
  ContactFormContext formContext;
  formContext.data = &data();
  formContext.session = &session();
  formContext.procedures = procedures.get();
  formContext.strings = &strings;
  // Connects the contact form to the complaint dialog; the form passes on the contact's key, not
  // the complaint's.
  formContext.editComplaint = [this](int id) { EditContactComplaint(context(), id); };
  Tfrm_kontakt form(formContext);
  form.PrepareForm();
  form.LoadContacts();
  form.selectContact(kontaktId);
  // Set up before the click that opens the dialog, because the modal dialog holds that call until
  // it closes.
  core::testing::whenModal<Tqt_complaint>([](Tqt_complaint& dialog) {
    EXPECT_EQ(dialog.ListView1->topLevelItemCount(), 2);
    dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(0));
    dialog.rek_del->click();
    dialog.Ergebnisfld->setCurrentText(QStringLiteral("Gutschrift"));
    dialog.btn_ok->click();
    // If OK was refused, hiding ends the modal loop, so the test fails at the checks below instead
    // of hanging.
    if (dialog.isVisible()) dialog.hide();
  });
  form.SpeedButton16Click();

  EXPECT_EQ(form.currentPage(), Tfrm_kontakt::ListPage);
  // GRUND carries the day of rewriting, while KONTAKTDATUM takes the complaint's date, 5 March
  // 2021, in place of the 2020 date put in above.
  EXPECT_EQ(
      rowsOf(
          QStringLiteral("select KONTAKTART, GRUND, KONTAKTDATUM from KONTAKT where KONTAKT_ID = %1").arg(kontaktId)),
      QStringList{QStringLiteral("Reklamation|Reklamation vom %1|2021-03-05").arg(today())});
  const QString body = rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT")).value(0);
  // Only the second reason may stand between the heading and the result, since the first was
  // removed in the dialog.
  EXPECT_TRUE(
      body.contains(QStringLiteral("betraff Produkt: Wasserkocher\r\n\r\nReklamationsgründe:\r\nLieferung zu "
                                   "spät\r\n\r\nErgebnis : Gutschrift")))
      << body.toStdString();
  EXPECT_EQ(rowsOf(QStringLiteral("select ERGEBNIS from COMPLIANT")), QStringList{QStringLiteral("Gutschrift")});
}

// Reason links are written as they are chosen; cancelling the change of an
// existing complaint puts its links back, so that they match its contact.
TEST_F(Complaints, CancellingTheChangeOfAComplaintKeepsItAndItsContactAsTheyWere) {
  seedReasons();
  ASSERT_TRUE(newComplaint([](Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kabel defekt"));
    dialog.btn_ok->click();
  }));
  const int kontaktId = intOf(QStringLiteral("select KONTAKT_ID from COMPLIANT"));
  // The contact's text and reason before the change, to be compared unchanged after cancelling.
  const QStringList before = rowsOf(QStringLiteral("select KONTAKTINHALT, GRUND from KONTAKT"));
  ScriptedMessages messages;
  messages.expect(ui::mrYes, kAskRevert);
  EXPECT_FALSE(editComplaint(kontaktId, [](Tqt_complaint& dialog) {
    EXPECT_TRUE(dialog.rek_add->isEnabled());
    dialog.ListView1->setCurrentItem(dialog.ListView1->topLevelItem(0));
    // Removing one link and adding another are both written before cancelling, so restoring has to
    // undo a deletion and an insertion.
    dialog.rek_del->click();
    addReason(dialog, QStringLiteral("Lieferung zu spät"));
    dialog.Ergebnisfld->setCurrentText(QStringLiteral("Gutschrift"));
    dialog.btn_cancel->click();
  }));
  // The original link alone: "Kabel defekt" is back and "Lieferung zu spät" is gone.
  EXPECT_EQ(rowsOf(QStringLiteral("select WERT from OBJLINKZ where OBJZID = 1")),
            QStringList{QStringLiteral("Kabel defekt")});
  // The changed result was only in the row being edited; it was never posted, so the stored one
  // remains.
  EXPECT_EQ(rowsOf(QStringLiteral("select ERGEBNIS from COMPLIANT")), QStringList{QStringLiteral("Ersatz geliefert")});
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKTINHALT, GRUND from KONTAKT")), before);
}

TEST_F(Complaints, AnExistingComplaintOffersNoAddingWithoutReasons) {
  seedReasons();
  ASSERT_TRUE(newComplaint([](Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kabel defekt"));
    dialog.btn_ok->click();
  }));
  // Removes the reasons to choose from but not the complaint's own link, which keeps its copied
  // text.
  execAsOtherUser(QStringLiteral("delete from STRINGS where OBJECT = 0"));
  ScriptedMessages messages;
  messages.expect(ui::mrYes, kAskRevert);
  editComplaint(intOf(QStringLiteral("select KONTAKT_ID from COMPLIANT")), [this](Tqt_complaint& dialog) {
    EXPECT_EQ(dialog.ab_mitarbeiter->currentData().toInt(), currentUser()) << "the complaint's handler";
    // The opposite of a new complaint, whose add button stays enabled without reasons so that the
    // editor can be reached from its menu.
    EXPECT_FALSE(dialog.rek_add->isEnabled());
    dialog.btn_cancel->click();
  });
}

}  // namespace
}  // namespace velmora::contacts
