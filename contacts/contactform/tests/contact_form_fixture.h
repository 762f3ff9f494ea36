#pragma once

#include "contacts/contactform/frm_kontakt.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/processmenu/process_management.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/strings/direct_mru.h"
#include "database/strings/strings_data.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

namespace velmora::contacts::testing {

// The contact form over a fresh tenant with one company address and its
// contact person, a document store whose Word document folder is a
// temporary folder, and recorders for what the form hands to the program:
// hint bubbles, script events, files opened with the desktop or the word
// processor, and follow-up actions carried out.
class ContactForm : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    address = newAddress(QStringLiteral("Kontakt GmbH"));
    execAsOtherUser(QStringLiteral("insert into AP (ADRESS_ID, VORNAME, NACHNAME, APEMAIL, DURCHWAHL) values "
                                   "(%1, 'Eva', 'Berg', 'eva@berg.de', '12')")
                        .arg(address));
    person = intOf(QStringLiteral("select max(AP_ID) from AP"));
    ASSERT_TRUE(data().GotoAdresse(address));
    strings.setTransaction(session().IBOTransaction());

    DocumentStoreContext store;
    store.transaction = [this] { return session().IBOTransaction(); };
    store.procedures = [this] { return procedures(); };
    store.wordDocFolder = [this]() -> QString { return folder.path() + QLatin1Char('/'); };
    store.deleteOrphanCopies = [] { return true; };
    store.openFile = [this](const QString& path) {
      openedFiles.append(path);
      return true;
    };
    store.chooseDocument = [this](QString& fileName, QString& descr) {
      if (chosenFile.isEmpty()) return false;
      fileName = chosenFile;
      descr = chosenDescr;
      return true;
    };
    documents = std::make_unique<TvelmDocument>(store);
    documents->Start();

    management.OnNewAppointment = [this](const TProcessAction& action) { carriedOut.append(action.ActionID); };
    ContactFormContext context;
    context.management = &management;
    context.data = &data();
    context.session = &session();
    context.procedures = procedures();
    context.documents = documents.get();
    context.strings = &strings;
    context.workstationKey = [] { return QStringLiteral("Software\\korrand\\velm1\\Workstation\\Anna Admin"); };
    context.scriptEvent = [this](const QString& object, const QString& event) {
      events.append(object + QLatin1Char('.') + event);
      return true;
    };
    // The main window's sweep of the Word document folder.
    context.suppressFolderSweep = [this](bool held) { sweepHeld = held; };
    context.runFolderSweep = [this] { documents->WriteBackDocuments(); };
    context.openInWordProcessor = [this](const QString& path) {
      openedInWord.append(path);
      return true;
    };
    form = std::make_unique<Tfrm_kontakt>(context);
    form->showBubble = [this](const QWidget& control, const QString& title, const QString&) {
      bubbles.append(control.objectName() + QLatin1Char(':') + title);
    };
    form->PrepareForm();
  }

  void TearDown() override {
    form.reset();
    documents.reset();
    module.reset();
    DataModuleFixture::TearDown();
  }

  database::Tdb_STOREDPROC* procedures() {
    if (!module) module = std::make_unique<database::Tdb_STOREDPROC>(*session().IBOTransaction());
    return module.get();
  }

  void fill(const char* kind, const char* reason, const char* body) {
    form->konaktart->setCurrentText(QString::fromUtf8(kind));
    form->k_grund->setCurrentText(QString::fromUtf8(reason));
    form->kontakt_edit->setPlainText(QString::fromUtf8(body));
  }

  QString storedDocument(int kontaktId) {
    QFile file(folder.filePath(QStringLiteral("angebot.pdf")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    documents->ID2 = kontaktId;
    documents->ID3 = address;
    documents->Descr = QStringLiteral("Angebot");
    EXPECT_TRUE(documents->AddFromFile(file.fileName()));
    return file.fileName();
  }

  int contacts() const { return intOf(QStringLiteral("select count(*) from KONTAKT")); }

  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/contactform-XXXXXX")};
  std::unique_ptr<database::Tdb_STOREDPROC> module;
  database::TIBData strings;
  std::unique_ptr<TvelmDocument> documents;
  std::unique_ptr<Tfrm_kontakt> form;
  int address = 0;
  int person = 0;
  QStringList events;
  QStringList bubbles;
  TvmProcessManagement management;
  QList<int> carriedOut;
  QStringList openedInWord;
  QStringList openedFiles;  // opened with the desktop
  QString chosenFile;       // the file picked in the get-document dialog; empty: cancelled
  QString chosenDescr;
  bool sweepHeld = false;  // the main window's sweep is held off by the form
};

}  // namespace velmora::contacts::testing
