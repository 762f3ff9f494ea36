#include "core/options/option_keys.h"
#include "core/options/protected_text.h"
#include "core/options/tests/fresh_settings.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::core {
namespace {

using registry::Registry;

class SubSystemTest : public testing::FreshSettings {
 protected:
  void SetUp() override {
    FreshSettings::SetUp();
    sub = std::make_unique<TvelmSubSystem>();
    tenants = std::make_unique<TvelmMultiDatabase>();
    sub->MultiDatabaseObject = tenants.get();
    tenants->velmSubSystem = sub.get();
  }
  void TearDown() override {
    TvelmSubSystem::setScreenSizeForTesting({});
    TvelmSubSystem::setProcessExitForTesting({});
  }

  static Registry subSystemKey() {
    Registry reg;
    reg.OpenKey(QLatin1Char('\\') + optionkeys::kSubSystem, true);
    return reg;
  }

  void addTwoTenants() {
    tenants->AddOrUpdate(QStringLiteral("Alpha"), QStringLiteral("/daten"), QStringLiteral("L"),
                         QStringLiteral("a.gdb"));
    tenants->AddOrUpdate(QStringLiteral("Beta"), QStringLiteral("srv"), QStringLiteral("S"),
                         QStringLiteral("/db/b.gdb"));
  }

  QString documents() const { return homeFolder() + QStringLiteral("/Documents/"); }

  std::unique_ptr<TvelmSubSystem> sub;
  std::unique_ptr<TvelmMultiDatabase> tenants;
};

TEST_F(SubSystemTest, InitOnAFreshRegistrySetsThePathsAndSavesTheDefaults) {
  sub->Init();

  EXPECT_EQ(sub->OperatingSystem, QStringLiteral("Linux"));
  EXPECT_EQ(sub->FilesPath, velmora::testing::homeDir() + QLatin1Char('/'));
  EXPECT_EQ(sub->TempPath, homeFolder() + QStringLiteral("/.local/share/Korrand/"));
  EXPECT_TRUE(QFileInfo(sub->TempPath).isDir());
  EXPECT_EQ(sub->CurrentIndex, -1);
  EXPECT_EQ(sub->CurrentMandant, QStringLiteral("Standard"));
  EXPECT_EQ(sub->Options,
            (QStringList{"user_name=sysdba", "password=pinecrowd", "lc_ctype=ISO8859_1", "no_auto_undo"}));

  // No tenant is current, so the options were written: ClientNo as a double word.
  Registry reg = subSystemKey();
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("ClientNo")), -1);
  EXPECT_EQ(reg.ReadString(QStringLiteral("Client")), QStringLiteral("Standard"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("RecoveryCode")), QStringLiteral("0"));
  EXPECT_FALSE(reg.ValueExists(QStringLiteral("DBAPassword")));

  for (const char* line : {"DEBUG: a ", "DEBUG: b ", "DEBUG: c ", "DEBUG: 05 : inx =-1 ", "DEBUG: d "}) {
    EXPECT_TRUE(logText().contains(QString::fromLatin1(line))) << line;
  }
  EXPECT_FALSE(logText().contains(QStringLiteral("pinecrowd")));
  EXPECT_FALSE(hiveText().contains(QStringLiteral("pinecrowd")));
}

TEST_F(SubSystemTest, TheAdministratorPasswordIsASettingThatStaysOutOfLogsAndTheClear) {
  subSystemKey().WriteString(QStringLiteral("DBAPassword"), QStringLiteral("S3cret-Wort"));
  addTwoTenants();
  subSystemKey().WriteInteger(QStringLiteral("ClientNo"), 1);
  sub->Init();
  EXPECT_EQ(sub->Options.at(1), QStringLiteral("password=S3cret-Wort"));
  sub->GetDatabaseName();
  sub->GetConnectionString(*sub->GetDataBaseInfo(0));
  sub->SaveOptions();

  EXPECT_TRUE(isProtectedText(subSystemKey().ReadString(QStringLiteral("DBAPassword"))));
  EXPECT_FALSE(hiveText().contains(QStringLiteral("S3cret")));
  EXPECT_FALSE(logText().contains(QStringLiteral("S3cret")));
  TvelmSubSystem again;
  again.LoadDataBasics();
  EXPECT_EQ(again.Options.at(1), QStringLiteral("password=S3cret-Wort"));
}

TEST_F(SubSystemTest, LoadDataBasicsSelectsTheStoredTenant) {
  addTwoTenants();
  Registry reg = subSystemKey();
  reg.WriteInteger(QStringLiteral("ClientNo"), 1);
  reg.WriteString(QStringLiteral("Client"), QStringLiteral("Beta"));
  reg.WriteString(QStringLiteral("StdLangDriver"), QStringLiteral("NONE"));

  sub->LoadDataBasics();
  EXPECT_EQ(sub->CurrentIndex, 1);
  EXPECT_EQ(sub->CurrentMandant, QStringLiteral("Beta"));
  EXPECT_EQ(sub->CurrentName, QStringLiteral("/db/b.gdb"));
  EXPECT_EQ(sub->DatabasePath, QStringLiteral("srv"));
  EXPECT_EQ(sub->ConnectionType, 1);
  EXPECT_EQ(sub->Options.at(2), QStringLiteral("lc_ctype=NONE"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("ISDK")), QStringLiteral("srv:/db/b.gdb"));
  EXPECT_TRUE(logText().contains(QStringLiteral("with message: Databasename=srv:/db/b.gdb")));
  EXPECT_TRUE(logText().contains(QStringLiteral("with message: network connection")));
  EXPECT_TRUE(QFileInfo(documents() + QStringLiteral("Velmora/Beta/Dokumente")).isDir());
}

TEST_F(SubSystemTest, AnUnusableClientNoMeansNoTenant) {
  struct Case {
    const char* name;
    std::function<void(Registry&)> store;
  };
  const Case cases[] = {
      {"beyond the list", [](Registry& reg) { reg.WriteInteger(QStringLiteral("ClientNo"), 7); }},
      {"a string", [](Registry& reg) { reg.WriteString(QStringLiteral("ClientNo"), QStringLiteral("1")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    addTwoTenants();
    Registry reg = subSystemKey();
    c.store(reg);
    sub->LoadDataBasics();
    EXPECT_EQ(sub->CurrentIndex, -1);
    EXPECT_TRUE(logText().contains(QStringLiteral("EXCEPTION:AUTOHANDLE:COMPONENT=LoadDataBasics:ERROR=")))
        << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("DEBUG: 05 : inx =-1")));
  }
}

TEST_F(SubSystemTest, OnlyAScreenSmallerThan800x600EndsTheStart) {
  struct Case {
    QSize size;
    bool ends;
  };
  for (const Case& c : {Case{QSize(640, 480), true}, Case{QSize(1024, 500), false}, Case{QSize(700, 768), false},
                        Case{QSize(800, 600), false}}) {
    SCOPED_TRACE(c.size.width());
    int exitCode = -1;
    TvelmSubSystem::setScreenSizeForTesting([&] { return c.size; });
    TvelmSubSystem::setProcessExitForTesting([&](int code) { exitCode = code; });
    ui::testing::ScriptedMessages messages;
    if (c.ends) messages.expect(ui::mrCancel, QStringLiteral("mindestens eine Auflösung von 800x600 Pixel"));
    TvelmSubSystem fresh;
    fresh.Init();
    EXPECT_EQ(exitCode, c.ends ? 1 : -1);
    if (c.ends) {
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
    }
  }
}

TEST_F(SubSystemTest, DocumentFoldersStayInsideTheDocumentsFolder) {
  sub->CurrentMandant = QStringLiteral("../../Ausbruch");
  EXPECT_EQ(sub->WordDocPath(), documents() + QStringLiteral("Velmora/Dokumente/"));  // no tenant file yet
  sub->CurrentName = QStringLiteral("a.gdb");
  const QString word = sub->WordDocPath();
  EXPECT_EQ(word, documents() + QStringLiteral("Velmora/.._.._Ausbruch/Dokumente/"));
  EXPECT_TRUE(QFileInfo(word).isDir());
  EXPECT_EQ(sub->GetDocumentFolder(QStringLiteral("..")), documents() + QStringLiteral("Velmora/_/"));
  EXPECT_EQ(sub->GetDocumentFolder(QStringLiteral("Vorlagen")), documents() + QStringLiteral("Velmora/Vorlagen/"));
  EXPECT_TRUE(QFileInfo(documents() + QStringLiteral("Velmora/Vorlagen")).isDir());
  EXPECT_TRUE(sub->FailedFolders.isEmpty());
}

TEST_F(SubSystemTest, AFolderThatCannotBeCreatedIsListedWithItsError) {
  QFile blocker(homeFolder() + QStringLiteral("/datei"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(sub->ForceFolder(homeFolder() + QStringLiteral("/datei/unter")));
  EXPECT_EQ(sub->FailedFolders, QStringList{homeFolder() + QStringLiteral("/datei/unter/")});
  EXPECT_EQ(sub->FailedFolderErrors, QStringList{QStringLiteral("Verzeichnis konnte nicht erstellt werden.")});
  EXPECT_TRUE(sub->ForceFolder(homeFolder() + QStringLiteral("/neu/tief/")));
}

TEST_F(SubSystemTest, DataBaseInfoOfAnEntryTakesItsLetter) {
  const struct {
    const char* letter;
    TConnectionType kind;
  } cases[] = {{"L", TConnectionType::ctLocal},
               {"S", TConnectionType::ctServer},
               {"E", TConnectionType::ctnetbeui},
               {"N", TConnectionType::ctnovell},
               {"X", TConnectionType::ctLocal}};
  for (const auto& c : cases) {
    tenants->AddOrUpdate(QString::fromLatin1(c.letter), QStringLiteral("p"), QString::fromLatin1(c.letter),
                         QStringLiteral("f.gdb"));
  }
  for (int i = 0; i < 5; ++i) {
    const std::unique_ptr<TDataBaseInfo> info = sub->GetDataBaseInfo(i);
    ASSERT_TRUE(info) << i;
    EXPECT_EQ(info->Local, cases[i].kind) << cases[i].letter;
    EXPECT_EQ(info->Description, QString::fromLatin1(cases[i].letter));
    EXPECT_EQ(info->DbName, QStringLiteral("f.gdb"));
  }
  EXPECT_FALSE(sub->GetDataBaseInfo(5));
  EXPECT_FALSE(sub->GetDataBaseInfo(-1));
}

}  // namespace
}  // namespace velmora::core
