#include "contacts/contactform/frm_kontakt.h"
#include "contacts/contactform/show_contacts.h"
#include "contacts/contactform/tests/contact_form_fixture.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/processmenu/process_management.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/strings/direct_mru.h"
#include "database/strings/strings_data.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsView>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace velmora::contacts {
namespace {

using ui::testing::ScriptedMessages;

using ContactForm = testing::ContactForm;

TEST_F(ContactForm, ANewContactIsCheckedSavedAndClosesTheFormForItsAction) {
  form->btn_napClick();
  ASSERT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);
  const int id = form->editedContactId();
  EXPECT_GT(id, 0) << "the new row is posted at once, its key from the database";
  EXPECT_EQ(form->cb_person->currentText(), QStringLiteral("Eva Berg"));
  EXPECT_TRUE(form->btn_process->isEnabled());
  EXPECT_EQ(form->btn_process->text(), QStringLiteral("Neuer Termin"));

  fill("", "Angebot", "Text");
  EXPECT_FALSE(form->saveClick());
  fill("Telefonat", "", "Text");
  EXPECT_FALSE(form->saveClick());
  EXPECT_EQ(bubbles, (QStringList{QStringLiteral("konaktart:Kontaktart eingeben."),
                                  QStringLiteral("k_grund:Kontaktgrund eingeben.")}));
  EXPECT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);

  fill("Telefonat", "Angebot", "Rückruf am Montag");
  ASSERT_TRUE(form->saveClick());
  EXPECT_EQ(form->result(), Tfrm_kontakt::ResultNewContact);
  EXPECT_EQ(form->lastAction().ActionID, processaction::NewAppointment);
  EXPECT_EQ(rowsOf(QStringLiteral("select KONTAKTART || '|' || GRUND || '|' || ERGEBNIS || '|' || GESPROCHENMIT "
                                  "|| '|' || ADRESS_ID from KONTAKT where KONTAKT_ID = %1")
                       .arg(id)),
            QStringList{QStringLiteral("Telefonat|Angebot|Neuer Termin|%1|%2").arg(person).arg(address)});
  const QString body =
      rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT where KONTAKT_ID = %1").arg(id)).value(0);
  EXPECT_TRUE(body.startsWith(QStringLiteral("{\\rtf"))) << "the body is stored as RTF";
  EXPECT_TRUE(events.contains(QStringLiteral("Kontakt.OnNew")));
  EXPECT_TRUE(events.contains(QStringLiteral("Kontakt.OnEnd")));
}

TEST_F(ContactForm, TheOpenerCarriesOutTheActionOfASavedNewContact) {
  ContactFormContext context;
  context.data = &data();
  context.session = &session();
  context.procedures = procedures();
  context.documents = documents.get();
  context.strings = &strings;
  context.management = &management;
  ContactFormOpener opener(context, nullptr);
  QTimer::singleShot(0, [&] {
    Tfrm_kontakt& shown = *opener.form();
    shown.konaktart->setCurrentText(QStringLiteral("Besuch"));
    shown.k_grund->setCurrentText(QStringLiteral("Messe"));
    shown.saveClick();
  });
  opener.ShowContacts(true);
  EXPECT_EQ(carriedOut, QList<int>{processaction::NewAppointment});
  EXPECT_EQ(contacts(), 1);

  // Closing without saving a new contact carries out nothing.
  QTimer::singleShot(0, [&] { opener.form()->close(); });
  opener.ShowContacts(false);
  EXPECT_EQ(carriedOut.size(), 1);
}

TEST_F(ContactForm, TheProcessMenuOffersOnlyActionsTheProgramCanCarryOut) {
  management.OnNewAppointment = nullptr;
  form->PrepareForm();
  form->btn_napClick();
  EXPECT_EQ(form->btn_process->text(), QStringLiteral("Erledigt")) << "without \"Neuer Termin\" the result only";
  QStringList disabled;
  for (const QAction* action : form->btn_process->menu()->actions())
    if (!action->isSeparator() && !action->isEnabled()) disabled.append(action->text());
  EXPECT_EQ(disabled, (QStringList{QStringLiteral("Neuer Termin"), QStringLiteral("Nachricht schreiben"),
                                   QStringLiteral("Neue Beziehung"), QStringLiteral("Verkäufe bearbeiten"),
                                   QStringLiteral("Neue Reklamation"), QStringLiteral("Merkmal hinzufügen"),
                                   QStringLiteral("Bank/Kreditkarteninfo")}));
}

// Another action the program can carry out is never the preset: a new
// contact would otherwise open a record the user did not ask for.
TEST_F(ContactForm, ANewContactStartsWithNeuerTerminOrElseErledigt) {
  management.OnNewCompliant = [](const TProcessAction&) {};
  for (const bool appointments : {true, false}) {
    if (!appointments) management.OnNewAppointment = nullptr;
    form->PrepareForm();
    form->btn_napClick();
    EXPECT_EQ(form->btn_process->text(), appointments ? QStringLiteral("Neuer Termin") : QStringLiteral("Erledigt"));
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
    form->RevertEdit();
  }
}

TEST_F(ContactForm, RevertingANewContactLeavesNeitherItsRowNorItsDocuments) {
  form->btn_napClick();
  const int id = form->editedContactId();
  storedDocument(id);
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Änderungen zurücksetzen?"));
  EXPECT_TRUE(form->RevertEdit());
  EXPECT_EQ(contacts(), 0);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from VELMDOCS")), 0);
  EXPECT_EQ(form->currentPage(), Tfrm_kontakt::ListPage);
}

// The documents tab counts the documents of the contact being edited: a
// new contact after one with a document starts with none.
TEST_F(ContactForm, ANewContactAfterOneWithADocumentCountsNoDocuments) {
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, CREATED) values "
                                 "(%1, 'Brief', 'Angebot', current_date)")
                      .arg(address));
  storedDocument(intOf(QStringLiteral("select max(KONTAKT_ID) from KONTAKT")));
  form->LoadContacts();
  form->SpeedButton16Click();
  ASSERT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);
  EXPECT_EQ(form->edit_tabs->tabText(1), QStringLiteral("1 Dokumente"));
  ASSERT_TRUE(form->saveClick());

  form->btn_napClick();
  EXPECT_EQ(form->edit_tabs->tabText(1), QStringLiteral("Dokumente"));
  EXPECT_EQ(form->doc_list->topLevelItemCount(), 0);
}

TEST_F(ContactForm, AnEditedContactKeepsItsRowAndFiresTheUpdateEvent) {
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, ERGEBNIS, GESPROCHENMIT, "
                                 "CREATED) values (%1, 'Brief', 'Alt', 'Erledigt', '999999', current_date)")
                      .arg(address));
  form->LoadContacts();
  ASSERT_EQ(form->cxGrid1->topLevelItemCount(), 1);
  form->SpeedButton16Click();
  ASSERT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);
  EXPECT_EQ(form->cb_person->currentIndex(), -1) << "a person no longer in the list shows an empty field";
  EXPECT_FALSE(form->btn_process->isEnabled());
  EXPECT_EQ(form->btn_process->text(), QStringLiteral("Erledigt"));
  form->k_grund->setCurrentText(QStringLiteral("Neu"));
  ASSERT_TRUE(form->saveClick());
  EXPECT_NE(form->result(), Tfrm_kontakt::ResultNewContact);
  EXPECT_EQ(rowsOf(QStringLiteral("select GRUND || '|' || ERGEBNIS || '|' || UPDATED from KONTAKT")),
            QStringList{QStringLiteral("Neu|Erledigt|") + QDate::currentDate().toString(Qt::ISODate)});
  EXPECT_TRUE(events.contains(QStringLiteral("Kontakt.OnUpdate")));
}

// A body stored as plain text (as the complaints and the mail merge write
// it) comes back with its umlauts, not as their UTF-8 bytes.
TEST_F(ContactForm, APlainTextBodyKeepsItsUmlauts) {
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, KONTAKTINHALT) values "
                                 "(%1, 'Reklamation', 'Grund', 'Reklamationsgründe: Größe')")
                      .arg(address));
  form->LoadContacts();
  form->SpeedButton16Click();
  ASSERT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);
  EXPECT_EQ(form->kontakt_edit->toPlainText(), QStringLiteral("Reklamationsgründe: Größe"));
}

// What the user saves in the word processor comes back into the contact.
TEST_F(ContactForm, TheBodySavedInTheWordProcessorComesBackIntoTheContact) {
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, KONTAKTINHALT) values "
                                 "(%1, 'Brief', 'Angebot', 'alter Text')")
                      .arg(address));
  form->LoadContacts();
  form->SpeedButton16Click();
  ASSERT_TRUE(form->btn_wordopen->isEnabled());
  form->btn_wordopenClick();
  ASSERT_EQ(openedInWord.size(), 1);
  const QString path = openedInWord.front();
  EXPECT_TRUE(path.endsWith(QStringLiteral(".rtf")));
  EXPECT_TRUE(velmora::testing::readFile(path).startsWith("{\\rtf"));

  // Saved there while the contact is edited: into the editor.
  const auto saveInWord = [&](const char* text) {
    QSaveFile file(path);  // as word processors do: a new file in its place
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("{\\rtf1\\ansi ") + text + "\\par}");
    ASSERT_TRUE(file.commit());
    QTRY_VERIFY_WITH_TIMEOUT(
        form->kontakt_edit->toPlainText().contains(QString::fromLatin1(text)) ||
            rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT")).value(0).contains(QString::fromLatin1(text)),
        10000);
  };
  saveInWord("erste Fassung");
  EXPECT_TRUE(form->kontakt_edit->document()->isModified());
  ASSERT_TRUE(form->saveClick());
  EXPECT_TRUE(
      rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT")).value(0).contains(QStringLiteral("erste Fassung")));

  // Saved again after the form left the contact: straight into its row.
  saveInWord("zweite Fassung");
  EXPECT_TRUE(
      rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT")).value(0).contains(QStringLiteral("zweite Fassung")));
}

TEST_F(ContactForm, DeletingAComplaintContactWithoutItsComplaintStillDeletesItAndItsDocuments) {
  execAsOtherUser(QStringLiteral("insert into KONTAKT (ADRESS_ID, KONTAKTART, GRUND, OBJECTTYP) values "
                                 "(%1, 'Reklamation', 'Defekt', 'Reklamation')")
                      .arg(address));
  const int id = intOf(QStringLiteral("select max(KONTAKT_ID) from KONTAKT"));
  storedDocument(id);
  form->LoadContacts();
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("wirklich löschen"));
  form->DeleteKontakt();
  EXPECT_EQ(contacts(), 0);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from VELMDOCS")), 0);
  EXPECT_TRUE(events.contains(QStringLiteral("Kontakt.OnDelete")));
}

TEST_F(ContactForm, ViewSettingsAreKeptPerUserAndABadZoomFallsBackTo80) {
  {
    registry::Registry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\korrand\\velm1\\Workstation\\Anna Admin"), true));
    reg.WriteString(QStringLiteral("CONTACT_STDZOOM"), QStringLiteral("groß"));
    reg.WriteString(QStringLiteral("CONTACT_FORMAT"), QStringLiteral("TEXT"));
  }
  form->LoadViewSettings();
  EXPECT_EQ(form->zoom(), 80);
  EXPECT_FALSE(form->pageView());
  form->cycleZoom();
  EXPECT_EQ(form->zoom(), 100);
  form->cycleZoom();
  EXPECT_EQ(form->zoom(), 50);
  form->SaveViewSettings();
  form->LoadViewSettings();
  EXPECT_EQ(form->zoom(), 50);
}

// The page view opens at the top of the first page, where the text begins,
// also after the zoom changed (the view centred the page and showed its
// empty middle).
TEST_F(ContactForm, ThePageViewShowsTheTopOfTheFirstPage) {
  form->btn_napClick();
  const int id = form->editedContactId();
  fill("Telefonat", "Angebot", "Angebot telefonisch besprochen");
  ASSERT_TRUE(form->saveClick());
  form->setPageView(true);
  form->resize(1000, 600);
  form->show();
  QApplication::processEvents();
  EXPECT_TRUE(events.contains(QStringLiteral("Kontakt.OnInit"))) << "showing the form fires its script event";
  auto* view = form->kontakt_pages->findChild<QGraphicsView*>();
  ASSERT_NE(view, nullptr);
  auto atTop = [view] {
    return view->verticalScrollBar()->value() == view->verticalScrollBar()->minimum() &&
           view->horizontalScrollBar()->value() == view->horizontalScrollBar()->minimum();
  };
  form->LoadContacts();
  form->selectContact(id);
  QApplication::processEvents();
  ASSERT_GT(view->verticalScrollBar()->maximum(), 0) << "the page is taller than the view";
  EXPECT_TRUE(atTop());
  form->cycleZoom();
  QApplication::processEvents();
  EXPECT_TRUE(atTop());
}

}  // namespace
}  // namespace velmora::contacts
