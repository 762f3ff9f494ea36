#include "core/controls/path_dialog.h"

#include "core/controls/folder_browser.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <stdexcept>

namespace velmora::core {
namespace {

// Runs the action with the browser as soon as it is open.
void whenBrowserOpen(std::function<void(FolderBrowser&)> action) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    auto* browser = qobject_cast<FolderBrowser*>(QApplication::activeModalWidget());
    if (browser == nullptr || !browser->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    action(*browser);
  });
  timer->start();
}

class PathDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QDir temp(testing::tempDir());
    temp.mkpath(QStringLiteral("Vorlagen/Briefe"));
    temp.mkpath(QStringLiteral("Export"));
    letters = temp.filePath(QStringLiteral("Vorlagen/Briefe"));
    exportFolder = temp.filePath(QStringLiteral("Export"));
  }
  ui::testing::ScriptedMessages messages;  // fails the test on any unexpected box
  QString letters;
  QString exportFolder;
};

TEST_F(PathDialogTest, DirectoryDropsOneTrailingSlashAndEmptyMeansTheCurrentFolder) {
  struct Case {
    QString in;
    QString out;
  };
  const Case cases[] = {
      {QStringLiteral("/srv/daten/"), QStringLiteral("/srv/daten")},
      {QStringLiteral("/srv/daten//"), QStringLiteral("/srv/daten/")},
      {QStringLiteral("/srv/daten"), QStringLiteral("/srv/daten")},
      {QStringLiteral("/"), QStringLiteral("/")},
      {QString(), QDir::currentPath()},
  };
  TPathDialog dialog;
  for (const Case& c : cases) {
    dialog.setDirectory(c.in);
    EXPECT_EQ(dialog.Directory(), c.out) << c.in.toStdString();
  }
}

TEST_F(PathDialogTest, ChosenFolderBecomesTheDirectory) {
  TPathDialog dialog;
  dialog.setTitle(QStringLiteral("Vorlagenordner wählen"));
  dialog.setDirectory(letters + QLatin1Char('/'));
  dialog.setShowStatus(true);
  dialog.setStatusText(QStringLiteral("Bitte wählen"));
  QStringList events;
  dialog.OnShow = [&](TPathDialog& sender) {
    events << QStringLiteral("show ") + sender.browser()->selectedFolder();
    sender.setStatusText(QStringLiteral("Gewählt wird ..."));
  };
  dialog.OnSelect = [&](TPathDialog&, const QString& path) { events << QStringLiteral("select ") + path; };

  QString statusShown;
  whenBrowserOpen([&](FolderBrowser& browser) {
    statusShown = browser.statusText();
    dialog.setDirectory(exportFolder);  // an open browser follows the property
    browser.accept();
  });
  ASSERT_TRUE(dialog.Execute());

  EXPECT_EQ(dialog.Directory(), exportFolder);
  EXPECT_EQ(statusShown, u"Gewählt wird ...");
  EXPECT_EQ(events, (QStringList{QStringLiteral("select ") + letters, QStringLiteral("show ") + letters,
                                 QStringLiteral("select ") + exportFolder}));
}

TEST_F(PathDialogTest, CancelKeepsTheDirectory) {
  TPathDialog dialog;
  whenBrowserOpen([&](FolderBrowser& browser) {
    EXPECT_TRUE(browser.selectFolder(letters));
    browser.reject();
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), QDir::currentPath()) << "the empty value has become the current folder";
}

TEST_F(PathDialogTest, FailingEventIsShownAndTheBrowserGoesOn) {
  TPathDialog dialog;
  dialog.setDirectory(letters);
  dialog.OnSelect = [&](TPathDialog&, const QString& path) {
    if (path == exportFolder) throw std::runtime_error("Ordner ist gesperrt");
  };
  messages.expect(ui::mrOk, QStringLiteral("Ordner ist gesperrt"));
  whenBrowserOpen([&](FolderBrowser& browser) {
    browser.selectFolder(exportFolder);
    browser.selectFolder(letters);
    browser.accept();
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), letters);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
}

// The user's home folder moved for the lifetime of the object.
class ScopedHome {
 public:
  explicit ScopedHome(const QString& folder) : previous_(qgetenv("HOME")) {
    QDir().mkpath(folder);
    qputenv("HOME", folder.toUtf8());
  }
  ~ScopedHome() { qputenv("HOME", previous_); }

 private:
  QByteArray previous_;
};

TEST_F(PathDialogTest, DesktopRootWithoutADesktopFolderGivesFalse) {
  const QString emptyHome = QDir(testing::tempDir()).filePath(QStringLiteral("home"));
  const ScopedHome home(emptyHome);
  TPathDialog dialog;
  dialog.setRootItem(riDesktop);
  dialog.setDirectory(letters);
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), letters);

  // With a desktop folder the browser opens below it.
  QDir(emptyHome).mkpath(QStringLiteral("Desktop/Kunden"));
  const QString customers = emptyHome + QStringLiteral("/Desktop/Kunden");
  whenBrowserOpen([&](FolderBrowser& browser) {
    EXPECT_FALSE(browser.selectFolder(letters)) << "outside the desktop";
    EXPECT_TRUE(browser.selectFolder(customers));
    browser.accept();
  });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), customers);
}

}  // namespace
}  // namespace velmora::core
