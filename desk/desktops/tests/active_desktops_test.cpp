// The layout store of the desktops over layout documents kept in memory:
// the fixed layouts a first login stores from the seed, names that stay
// inside the layout folder and come back unchanged, the menus of layout
// names, and loads and updates of exactly the layout asked for.

#include "desk/desktops/active_desktops.h"

#include "core/branding/system_types.h"
#include "database/rights/withheld_controls.h"
#include "database/users/velm_user.h"
#include "desk/datafields/group_manager.h"
#include "desk/desktops/tests/memory_layout_documents.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSet>

namespace velmora::desk {
namespace {

class ActiveDesktopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::TLoginInfo login;
    login.UserId = 7;
    login.Username = QStringLiteral("Meier");
    login.FirstName = QStringLiteral("Anna");
    user.SetCurrentUser(login);
    desktops.SeedFolder = velmora::testing::tempDir();
  }

  QString seedFile() const { return QDir(desktops.SeedFolder).filePath(QStringLiteral("stddesktop.dsk")); }
  static void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  database::TvelmUser user;
  TActiveDesktops desktops{&user};
};

TEST_F(ActiveDesktopsTest, AFirstLoginStoresTheThreeFixedLayoutsFromTheSeedAndASecondNone) {
  testing::MemoryLayoutDocuments documents;
  write(seedFile(), "seed-bands");
  desktops.InitUserDesktops();
  ASSERT_EQ(documents.rows.size(), 3u);
  QStringList names;
  for (const auto& row : documents.rows) {
    names.append(row.descr);
    EXPECT_EQ(row.id2, -2);
    EXPECT_EQ(row.id3, -7);
    EXPECT_EQ(row.content, "seed-bands");
  }
  EXPECT_EQ(names, (QStringList{"Standard Desktop", "Big Desktop", "Mini Desktop"}));
  EXPECT_EQ(QFile(seedFile()).size(), 10) << "the seed is only read";

  desktops.InitUserDesktops();
  EXPECT_EQ(documents.rows.size(), 3u) << "a second login stores none";

  // Another user who logs in on a workstation without a seed gets empty layouts.
  QFile::remove(seedFile());
  core::TLoginInfo other;
  other.UserId = 8;
  user.SetCurrentUser(other);
  desktops.InitUserDesktops();
  ASSERT_EQ(documents.rows.size(), 6u);
  EXPECT_EQ(documents.rows.back().id3, -8);
  EXPECT_TRUE(documents.rows.back().content.isEmpty());
}

TEST_F(ActiveDesktopsTest, WithoutLayoutDocumentsNothingIsStoredOrFound) {
  desktops.InitUserDesktops();
  desktops.FileName = layoutFileName(QStringLiteral("Vertrieb"));
  EXPECT_FALSE(desktops.SaveDesktop(QStringLiteral("Vertrieb")));
  EXPECT_FALSE(desktops.LoadDesktop(QStringLiteral("Vertrieb")));
  EXPECT_TRUE(desktops.GetDesktopNames().isEmpty());
}

// Typed names with separators, dots, quotes and umlauts: each gets a file
// of its own directly in the layout folder, and the document keeps the name
// as typed.
TEST_F(ActiveDesktopsTest, TypedLayoutNamesStayInsideTheLayoutFolderAndRoundTrip) {
  testing::MemoryLayoutDocuments documents;
  const QStringList typed = {"../../etc/passwd", "..",     "Vertrieb/Nord", "Vertrieb_Nord", "C:\\Windows\\x",
                             "O'Brien's",        "Müller", "Mueller",       "%41",           "A"};
  const QDir folder(layoutFolder());
  QSet<QString> files;
  desktops.Mode = TActiveDesktops::kSharedLayout;
  for (const QString& name : typed) {
    SCOPED_TRACE(name.toStdString());
    desktops.FileName = layoutFileName(name);
    const QFileInfo working(desktops.WorkingFile());
    EXPECT_EQ(working.absolutePath(), folder.absolutePath());
    EXPECT_FALSE(working.fileName().startsWith(QLatin1Char('.')));
    files.insert(working.fileName());
    write(desktops.WorkingFile(), name.toUtf8());
    ASSERT_TRUE(desktops.SaveDesktop(name));
  }
  EXPECT_EQ(files.size(), typed.size()) << "two names never share a working file";
  EXPECT_EQ(desktops.GetGlobalDesktopNames(), typed);

  for (const QString& name : typed) {
    SCOPED_TRACE(name.toStdString());
    desktops.FileName = layoutFileName(name);
    QFile::remove(desktops.WorkingFile());
    ASSERT_TRUE(desktops.LoadDesktop(name));
    QFile loaded(desktops.WorkingFile());
    ASSERT_TRUE(loaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(loaded.readAll()), name);
  }
}

TEST_F(ActiveDesktopsTest, AFileNameSetFromOutsideIsStillAPlainNameInTheFolder) {
  for (const char* raw : {"../../outside.dsk", "..\\..\\outside.dsk", "..", ""}) {
    SCOPED_TRACE(raw);
    desktops.FileName = QString::fromUtf8(raw);
    EXPECT_EQ(QFileInfo(desktops.WorkingFile()).absolutePath(), QDir(layoutFolder()).absolutePath());
    EXPECT_FALSE(QFileInfo(desktops.WorkingFile()).fileName().startsWith(QLatin1Char('.')));
  }
}

// Loads, updates and deletes reach the layout of the current kind only: a
// user's own layout is not another user's, and a shared layout of the same
// name is a layout of its own. An update never creates a layout.
TEST_F(ActiveDesktopsTest, LayoutsAreFoundByKindOwnerAndExactName) {
  testing::MemoryLayoutDocuments documents;
  desktops.FileName = layoutFileName(QStringLiteral("Big Desktop"));
  write(desktops.WorkingFile(), "own");
  ASSERT_TRUE(desktops.SaveDesktop(QStringLiteral("Big Desktop")));
  desktops.Mode = 1;  // a positive kind is taken negated: shared
  write(desktops.WorkingFile(), "shared");
  ASSERT_TRUE(desktops.SaveDesktop(QStringLiteral("Big Desktop")));
  EXPECT_EQ(desktops.Mode, TActiveDesktops::kSharedLayout);

  write(desktops.WorkingFile(), "shared, changed");
  EXPECT_TRUE(desktops.UpdateDesktop(QStringLiteral("Big Desktop"), desktops.WorkingFile()));
  EXPECT_FALSE(desktops.UpdateDesktop(QStringLiteral("Vertrieb"), desktops.WorkingFile()));
  EXPECT_EQ(documents.rows.size(), 2u);
  EXPECT_EQ(documents.rows[0].content, "own");
  EXPECT_EQ(documents.rows[1].content, "shared, changed");

  core::TLoginInfo other;
  other.UserId = 8;
  user.SetCurrentUser(other);
  desktops.Mode = TActiveDesktops::kUserLayout;
  EXPECT_FALSE(desktops.LoadDesktop(QStringLiteral("Big Desktop"))) << "another user's own layout";
  EXPECT_FALSE(desktops.DeleteDesktop(QStringLiteral("Big Desktop")));
  EXPECT_EQ(desktops.GetDesktopNames(), QStringList{"Big Desktop"}) << "only the shared one";
  desktops.Mode = TActiveDesktops::kSharedLayout;
  EXPECT_TRUE(desktops.DeleteDesktop(QStringLiteral("Big Desktop")));
  EXPECT_EQ(documents.rows.size(), 1u);
  EXPECT_EQ(documents.rows[0].id3, -7) << "the user's own stays";
}

TEST_F(ActiveDesktopsTest, AMenuOfNamesIsEnabledExactlyWhenThereAreNames) {
  QMenu menu;
  QStringList clicked;
  desktops.FillMenu(menu, {"Vertrieb", "Außendienst"}, [&](const QString& name) { clicked.append(name); });
  ASSERT_EQ(menu.actions().size(), 2);
  EXPECT_TRUE(menu.menuAction()->isEnabled());
  menu.actions().at(1)->trigger();
  EXPECT_EQ(clicked, QStringList{"Außendienst"});

  desktops.FillMenu(menu, {}, [&](const QString& name) { clicked.append(name); });
  EXPECT_TRUE(menu.actions().isEmpty()) << "the menu is emptied first";
  EXPECT_FALSE(menu.menuAction()->isEnabled());

  database::applyRightOutcome(menu.menuAction(), false);
  desktops.FillMenu(menu, {"Vertrieb"}, [&](const QString& name) { clicked.append(name); });
  EXPECT_FALSE(menu.menuAction()->isEnabled()) << "withheld by the user rights";
}

}  // namespace
}  // namespace velmora::desk
