// The documents of a contact, from attaching a file on disk to storing the
// user's edits of the extracted copy.
#include "contacts/contactform/tests/contact_form_fixture.h"
#include "database/strings/direct_mru.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmora::contacts {
namespace {

using ContactForm = testing::ContactForm;

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

class ContactDocuments : public ContactForm {
 protected:
  // The stored row as "ID2|ID3|DESCR|FILENAME|CONTENT".
  QString storedRow() const {
    return rowsOf(QStringLiteral("select ID2 || '|' || ID3 || '|' || DESCR || '|' || FILENAME || '|' || "
                                 "cast(CONTENT as varchar(200)) from VELMDOCS"))
        .join(QLatin1Char('\n'));
  }

  // Reopens the form on the address and opens the one contact's first
  // document; returns the copy the desktop was asked to open.
  QString openFirstDocument() {
    form->PrepareForm();
    form->SpeedButton16Click();
    EXPECT_EQ(form->currentPage(), Tfrm_kontakt::EditPage);
    EXPECT_EQ(form->doc_list->topLevelItemCount(), 1);
    if (form->doc_list->topLevelItemCount() == 0) return QString();
    form->doc_list->setCurrentItem(form->doc_list->topLevelItem(0));
    EXPECT_TRUE(form->btn_docopen->isEnabled());
    openedFiles.clear();
    form->btn_docopenClick();
    EXPECT_EQ(openedFiles.size(), 1);
    return openedFiles.value(0);
  }

  QTemporaryDir source{velmora::testing::tempDir() + QStringLiteral("/contactdocs-XXXXXX")};
};

TEST_F(ContactDocuments, ADocumentAttachedToANewContactIsOpenedEditedAndStoredBack) {
  ASSERT_TRUE(source.isValid());
  const QString original = source.filePath(QStringLiteral("angebot.odt"));
  writeFile(original, "Fassung 1");
  chosenFile = original;
  chosenDescr = QStringLiteral("Angebot Mai");

  // Recorded: a new contact that holds only the document says so.
  form->btn_napClick();
  const int kontaktId = form->editedContactId();
  form->k_grund->setCurrentText(QStringLiteral("Angebot"));
  form->Button1Click();
  EXPECT_FALSE(sweepHeld) << "held off only while the file is stored";
  EXPECT_EQ(form->konaktart->currentText(), QStringLiteral("Dokument(e)"));
  EXPECT_EQ(form->kontakt_edit->toPlainText(), QStringLiteral("Diesem Kontakt wurden Dokumente hinterlegt."));
  ASSERT_EQ(form->doc_list->topLevelItemCount(), 1);
  EXPECT_EQ(form->doc_list->topLevelItem(0)->text(0), QStringLiteral("Angebot Mai"));
  EXPECT_EQ(form->doc_list->topLevelItem(0)->text(1), QStringLiteral("angebot.odt"));
  EXPECT_EQ(form->edit_tabs->tabText(1), QStringLiteral("1 Dokumente"));
  ASSERT_TRUE(form->saveClick());
  const QString row = QStringLiteral("%1|%2|Angebot Mai|%3|").arg(kontaktId).arg(address).arg(original);
  EXPECT_EQ(storedRow(), row + QStringLiteral("Fassung 1"));
  QFile::remove(original);  // the store holds the document from now on

  // Reopened and opened: the copy lies in the Word document folder under
  // the row's key with the stored file's extension.
  const QString copy = openFirstDocument();
  const int docId = intOf(QStringLiteral("select DOCID from VELMDOCS"));
  EXPECT_EQ(QFileInfo(copy).absoluteFilePath(),
            QFileInfo(folder.filePath(QString::number(docId) + ".odt")).absoluteFilePath());
  EXPECT_EQ(velmora::testing::readFile(copy), QByteArray("Fassung 1"));
  EXPECT_TRUE(sweepHeld) << "no sweep while the user edits the copy";

  // Edited and opened again before any sweep: the edited copy is reopened.
  writeFile(copy, "Fassung 2");
  form->btn_docopenClick();
  EXPECT_EQ(velmora::testing::readFile(copy), QByteArray("Fassung 2"));

  // "Aktualisieren" stores the edit into the same row and removes the copy.
  form->Button2Click();
  EXPECT_EQ(storedRow(), row + QStringLiteral("Fassung 2"));
  EXPECT_FALSE(QFileInfo::exists(copy));

  // Edited once more and still open in the word processor when the form
  // closes: kept for the next sweep, stored once the program let it go.
  ASSERT_EQ(openFirstDocument(), copy);
  writeFile(copy, "Fassung 3");
  const QString lock = folder.filePath(QStringLiteral(".~lock.") + QFileInfo(copy).fileName() + QLatin1Char('#'));
  writeFile(lock, "Anna Admin");
  ASSERT_TRUE(form->saveClick());
  form->close();
  EXPECT_FALSE(sweepHeld) << "closing lifts the hold";
  EXPECT_EQ(storedRow(), row + QStringLiteral("Fassung 2"));
  EXPECT_TRUE(QFileInfo::exists(copy));
  QFile::remove(lock);
  form->PrepareForm();
  form->close();
  EXPECT_EQ(storedRow(), row + QStringLiteral("Fassung 3"));
  EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(ContactDocuments, ADocumentDeletedFromTheContactLeavesTheOthers) {
  form->btn_napClick();
  const int kontaktId = form->editedContactId();
  storedDocument(kontaktId);
  storedDocument(kontaktId);
  documents->Descr = QStringLiteral("fremd");
  documents->ID2 = kontaktId + 1000;  // another contact's document
  ASSERT_TRUE(documents->AddFromFile(folder.filePath(QStringLiteral("angebot.pdf"))));
  fill("Brief", "Angebot", "Text");
  ASSERT_TRUE(form->saveClick());
  form->PrepareForm();
  form->SpeedButton16Click();
  ASSERT_EQ(form->doc_list->topLevelItemCount(), 2) << "only the contact's own documents";
  form->doc_list->setCurrentItem(form->doc_list->topLevelItem(0));
  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("Möchten Sie das Dokument \"Angebot\" wirklich löschen?"));
  form->btn_docdelClick();
  EXPECT_EQ(form->doc_list->topLevelItemCount(), 1);
  EXPECT_EQ(form->edit_tabs->tabText(1), QStringLiteral("1 Dokumente"));
  EXPECT_EQ(rowsOf(QStringLiteral("select ID2 from VELMDOCS order by ID2")),
            (QStringList{QString::number(kontaktId), QString::number(kontaktId + 1000)}));
}

}  // namespace
}  // namespace velmora::contacts
