#include "contacts/docstore/qd_getdocument.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace velmora::contacts {
namespace {

const QString kKey = QStringLiteral("Software\\korrand\\velm1\\Workstation\\Anna Admin");

class GetDocumentDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("Angebot.odt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    QDir(folder.path()).mkdir(QStringLiteral("Ablage"));
  }

  // A dialog that records its bubbles instead of showing them.
  std::unique_ptr<Tqd_getdocument> dialog() {
    auto d = std::make_unique<Tqd_getdocument>(kKey);
    d->showBubble = [this](const QString& title, const QString& text) {
      bubbles.append(title + QLatin1Char('|') + text);
    };
    d->openFolder(folder.path());
    return d;
  }

  QTemporaryDir folder{velmora::testing::tempDir() + QStringLiteral("/getdoc-XXXXXX")};
  QStringList bubbles;
};

TEST_F(GetDocumentDialog, ChecksTheChoiceAndRemembersFolderAndDescription) {
  auto d = dialog();
  d->selectEntry(folder.filePath(QStringLiteral("Ablage")));
  d->WeiterClick();
  EXPECT_EQ(bubbles, QStringList{QStringLiteral("Ungültige Datei|Bitte wählen Sie eine Datei aus, keinen Ordner.")});
  EXPECT_EQ(d->result(), QDialog::Rejected);

  // The file's name becomes the description while automatic naming is on.
  d->selectEntry(folder.filePath(QStringLiteral("Angebot.odt")));
  EXPECT_EQ(d->FileName(), folder.filePath(QStringLiteral("Angebot.odt")));
  EXPECT_EQ(d->doc_path->text(), folder.path());
  EXPECT_EQ(d->Description(), QStringLiteral("Angebot.odt"));

  // No description: the focus goes there and the dialog stays.
  d->doc_descr->setCurrentText(QString());
  d->WeiterClick();
  EXPECT_EQ(d->result(), QDialog::Rejected);

  // A document open in LibreOffice is refused.
  QFile lock(folder.filePath(QStringLiteral(".~lock.Angebot.odt#")));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  d->doc_descr->setCurrentText(QStringLiteral("Angebot März"));
  d->WeiterClick();
  ASSERT_EQ(bubbles.size(), 2);
  EXPECT_TRUE(bubbles.back().contains(QStringLiteral("in einer anderen Anwendung geöffnet")));
  QFile::remove(lock.fileName());

  d->WeiterClick();
  EXPECT_EQ(d->result(), QDialog::Accepted);

  // The next dialog starts in that folder and offers the description again.
  auto next = std::make_unique<Tqd_getdocument>(kKey);
  EXPECT_EQ(next->doc_path->text(), folder.path());
  EXPECT_EQ(next->doc_descr->findText(QStringLiteral("Angebot März")), 0);
}

TEST_F(GetDocumentDialog, ManualDescriptionKeepsWhatTheUserTyped) {
  auto d = dialog();
  d->btn_manualdescr->click();
  d->doc_descr->setCurrentText(QStringLiteral("Vertrag"));
  d->selectEntry(folder.filePath(QStringLiteral("Angebot.odt")));
  EXPECT_EQ(d->Description(), QStringLiteral("Vertrag"));
  d->btn_zurueck->click();
  EXPECT_EQ(d->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace velmora::contacts
