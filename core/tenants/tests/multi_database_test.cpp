#include "core/tenants/multi_database.h"

#include "core/console/tests/console_test_support.h"
#include "core/options/tests/fresh_settings.h"
#include "core/tenants/tenant_list_store.h"
#include "core/tenants/tenant_selection_target.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"

#include <QPlainTextEdit>

#include <stdexcept>

namespace velmora::core {
namespace {

using registry::Registry;
using registry::RegistryError;

const QString kMultiServer = QStringLiteral("\\Software\\korrand\\velm1\\SubSystem\\MultiServer");
const QString kBackup = QStringLiteral("\\Software\\korrand\\velm1\\SubSystem\\MultiServerBackup");

// Records what a selection writes into the sub-system object.
class RecordingTarget : public TenantSelectionTarget {
 public:
  int currentTenantIndex() const override { return index; }
  void setCurrentTenant(int i, const QString& path, const QString& name, const QString& file, int kind) override {
    index = i;
    selected = TenantEntry{name, path, QString::number(kind), file};
  }
  void EnsureWordDocPath() override { ++folderRequests; }
  QString GetDatabaseName() override { return selected.path + selected.fileName; }
  void SaveOptions() override { ++saves; }

  int index = -1;
  TenantEntry selected;
  int folderRequests = 0;
  int saves = 0;
};

// TvelmMultiDatabase is a QObject; the tests copy its lists instead.
struct Lists {
  QStringList server, path, type, name;
  bool operator==(const Lists&) const = default;
};
Lists listsOf(const TvelmMultiDatabase& list) { return {list.Server, list.Path, list.ConnectionType, list.TableName}; }
Lists loadedLists() {
  TvelmMultiDatabase list;
  list.LoadFromReg();
  return listsOf(list);
}

class MultiDatabaseTest : public testing::FreshSettings {
 protected:
  void TearDown() override { detail::setTenantListWriteHookForTesting({}); }

  static QStringList storedList(const QString& subkey) {
    return Registry().readStringList(kMultiServer + QLatin1Char('\\') + subkey);
  }

  // Two saved tenants: the list a failing save must keep.
  static void saveTwoTenants() {
    TvelmMultiDatabase list;
    list.AddOrUpdate(QStringLiteral("Alpha"), QStringLiteral("/daten/"), QStringLiteral("L"), QStringLiteral("a.gdb"));
    list.AddOrUpdate(QStringLiteral("Beta"), QStringLiteral("srv"), QStringLiteral("S"), QStringLiteral("/db/b.gdb"));
    ASSERT_TRUE(list.ErrorText().isEmpty()) << list.ErrorText().toStdString();
  }
};

TEST_F(MultiDatabaseTest, AddingStoresTheFourListsAndUpdatesByNameIgnoringCase) {
  TvelmMultiDatabase list;
  EXPECT_TRUE(list.AddMandant(QStringLiteral("Zentrale"), QStringLiteral("/srv/velmora"), TConnectionType::ctLocal,
                              QStringLiteral("zentrale.gdb")));
  EXPECT_TRUE(list.AddMandant(QStringLiteral("Filiale"), QStringLiteral("/mnt/x"), TConnectionType::ctOffline,
                              QStringLiteral("f.gdb")));
  EXPECT_EQ(list.LastAddedIndex(), 1);
  EXPECT_TRUE(list.AddMandant(QStringLiteral("ZENTRALE"), QStringLiteral("host"), TConnectionType::ctServer,
                              QStringLiteral("/data/z.gdb")));
  EXPECT_EQ(list.LastAddedIndex(), 0);
  EXPECT_TRUE(list.ErrorText().isEmpty());

  EXPECT_EQ(storedList(QStringLiteral("Servers")), (QStringList{"Zentrale", "Filiale"}));
  EXPECT_EQ(storedList(QStringLiteral("URLS")), (QStringList{"host", "/mnt/x"}));
  EXPECT_EQ(storedList(QStringLiteral("ConnectionTypes")), (QStringList{"S", "E"}));
  EXPECT_EQ(storedList(QStringLiteral("Names")), (QStringList{"/data/z.gdb", "f.gdb"}));
  Registry servers;
  ASSERT_TRUE(servers.OpenKeyReadOnly(kMultiServer + QStringLiteral("\\Servers")));
  EXPECT_EQ(servers.ReadInteger(QStringLiteral("Items")), 2);
  EXPECT_FALSE(Registry().KeyExists(kBackup));
}

TEST_F(MultiDatabaseTest, ALocalTenantsFolderGetsATrailingSeparator) {
  TvelmMultiDatabase list;
  list.AddMandant(QStringLiteral("A"), QStringLiteral("/srv/a"), TConnectionType::ctLocal, QStringLiteral("a.gdb"));
  list.AddMandant(QStringLiteral("B"), QStringLiteral("/srv/b/"), TConnectionType::ctLocal, QStringLiteral("b.gdb"));
  list.AddMandant(QStringLiteral("C"), QStringLiteral("host"), TConnectionType::ctServer, QStringLiteral("c.gdb"));
  EXPECT_EQ(list.Path, (QStringList{"/srv/a/", "/srv/b/", "host"}));
}

TEST_F(MultiDatabaseTest, DeletingTheLastTenantLeavesFourEmptyLists) {
  TvelmMultiDatabase list;
  list.AddMandant(QStringLiteral("A"), QStringLiteral("/a"), TConnectionType::ctLocal, QStringLiteral("a.gdb"));
  list.Delete(0);
  list.Delete(5);  // no such entry: saved all the same
  for (const char* subkey : {"Servers", "URLS", "ConnectionTypes", "Names"}) {
    Registry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kMultiServer + QLatin1Char('\\') + QLatin1String(subkey))) << subkey;
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Items")), 0) << subkey;
  }
  EXPECT_TRUE(loadedLists().server.isEmpty());
}

TEST_F(MultiDatabaseTest, SelectingTheLastAddedTenantWritesItsConnectionString) {
  RecordingTarget target;
  TvelmMultiDatabase list;
  list.velmSubSystem = &target;
  list.AddMandant(QStringLiteral("A"), QStringLiteral("/a"), TConnectionType::ctLocal, QStringLiteral("a.gdb"));
  list.AddMandant(QStringLiteral("B"), QStringLiteral("/b"), TConnectionType::ctnovell, QStringLiteral("b.gdb"));
  target.index = 0;

  list.SelectMandant(-1, true);
  EXPECT_EQ(target.index, 1);
  EXPECT_EQ(target.selected.displayName, QStringLiteral("B"));
  EXPECT_EQ(target.selected.connectionType, QStringLiteral("2"));  // Novell counts as "other"
  EXPECT_EQ(list.LastConnected, 0);
  EXPECT_EQ(target.folderRequests, 1);
  EXPECT_EQ(target.saves, 1);
  Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\Software\\korrand\\velm1\\SubSystem")));
  EXPECT_EQ(reg.ReadString(QStringLiteral("ISDK")), QStringLiteral("/bb.gdb"));

  list.SelectMandant(0, false);
  EXPECT_EQ(target.saves, 1);
  EXPECT_EQ(list.LastConnected, 1);
  EXPECT_THROW(list.SelectMandant(2, false), std::out_of_range);
}

TEST_F(MultiDatabaseTest, EditPutsTheConfirmedValuesBack) {
  saveTwoTenants();
  TvelmMultiDatabase list;
  list.LoadFromReg();
  EXPECT_FALSE(list.Edit(1, [](TenantEntry&) { return false; }));
  EXPECT_TRUE(list.Edit(1, [](TenantEntry& entry) {
    EXPECT_EQ(entry.path, QStringLiteral("srv"));
    entry.path = QStringLiteral("neu");
    return true;
  }));
  EXPECT_EQ(storedList(QStringLiteral("URLS")), (QStringList{"/daten/", "neu"}));
}

// How a damaged list looks in the registry, and what loads of it.
struct DamagedList {
  const char* name;
  std::function<void()> damage;
  int consistentEntries;
  const char* logged;
};

// Changes one of the four subkeys of the saved list.
void changeList(const char* subkey, const std::function<void(Registry&)>& change) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kMultiServer + QLatin1Char('\\') + QLatin1String(subkey), false)) << subkey;
  change(reg);
}

TEST_F(MultiDatabaseTest, ADamagedListLoadsAsFarAsItIsConsistent) {
  const DamagedList cases[] = {
      {"intact", [] {}, 2, nullptr},
      {"one list shorter",
       [] { Registry().writeStringList(kMultiServer + QStringLiteral("\\Names"), {QStringLiteral("a.gdb")}); }, 1,
       "entries 2 to 2 dropped"},
      {"numbered value missing",
       [] { changeList("URLS", [](Registry& reg) { reg.DeleteValue(QStringLiteral("1")); }); }, 0,
       "list URLS: value 1 of 2 missing"},
      {"numbered value no string",
       [] { changeList("ConnectionTypes", [](Registry& reg) { reg.WriteInteger(QStringLiteral("2"), 7); }); }, 1,
       "list ConnectionTypes: value 2 is no string"},
      {"count is text",
       [] {
         changeList("Servers", [](Registry& reg) { reg.WriteString(QStringLiteral("Items"), QStringLiteral("zwei")); });
       },
       2, "count Items unusable"},
      {"count missing", [] { changeList("Servers", [](Registry& reg) { reg.DeleteValue(QStringLiteral("Items")); }); },
       2, "count Items unusable"},
      {"count larger than the values",
       [] { changeList("Names", [](Registry& reg) { reg.WriteInteger(QStringLiteral("Items"), 40); }); }, 2,
       "list Names: value 3 of 40 missing"},
      {"subkey missing", [] { Registry().DeleteKey(kMultiServer + QStringLiteral("\\ConnectionTypes")); }, 0,
       "list ConnectionTypes: subkey missing"},
  };
  for (const DamagedList& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    saveTwoTenants();
    c.damage();
    const Lists lists = loadedLists();
    const Lists full{{"Alpha", "Beta"}, {"/daten/", "srv"}, {"L", "S"}, {"a.gdb", "/db/b.gdb"}};
    const auto prefix = [&](const QStringList& l) { return l.mid(0, c.consistentEntries); };
    EXPECT_EQ(lists, (Lists{prefix(full.server), prefix(full.path), prefix(full.type), prefix(full.name)}));
    if (c.logged != nullptr) {
      EXPECT_TRUE(logText().contains(QStringLiteral("COMPONENT=TvelmMultiDatabase.LoadFromReg:ERROR=")))
          << logText().toStdString();
      EXPECT_TRUE(logText().contains(QString::fromUtf8(c.logged))) << logText().toStdString();
    } else {
      EXPECT_FALSE(logText().contains(QStringLiteral("LoadFromReg"))) << logText().toStdString();
    }
  }
}

TEST_F(MultiDatabaseTest, WithoutTheKeyTheListsStayAsTheyAre) {
  TvelmMultiDatabase list;
  list.Server = {QStringLiteral("A")};
  list.Path = {QStringLiteral("/a/")};
  list.ConnectionType = {QStringLiteral("L")};
  list.TableName = {QStringLiteral("a.gdb")};
  list.LoadFromReg();
  EXPECT_EQ(list.Count(), 1);
}

// A registry change that fails: the n-th change of the save (counted over
// the backup, the new lists and the removal of the backup), either once or
// from there on (the registry cannot be written any more).
struct FailingWrite {
  int failingChange;
  bool registryStaysBroken;
};

class FailingSaveTest : public MultiDatabaseTest, public ::testing::WithParamInterface<FailingWrite> {};

TEST_P(FailingSaveTest, KeepsThePreviousList) {
  saveTwoTenants();
  const Lists before = loadedLists();

  int changes = 0;
  const FailingWrite failure = GetParam();
  detail::setTenantListWriteHookForTesting([&](const QString& change) {
    ++changes;
    if (changes == failure.failingChange || (failure.registryStaysBroken && changes > failure.failingChange)) {
      throw RegistryError(RegistryError::Kind::Io, QStringLiteral("Schreibfehler bei ") + change);
    }
  });
  TvelmMultiDatabase list;
  list.LoadFromReg();
  list.Delete(0);
  EXPECT_TRUE(list.ErrorText().startsWith(QStringLiteral("SaveToReg:Schreibfehler bei ")))
      << list.ErrorText().toStdString();

  detail::setTenantListWriteHookForTesting({});
  EXPECT_EQ(loadedLists(), before);
  EXPECT_FALSE(Registry().KeyExists(kBackup));
}

// Backup: delete-none, 4 lists, HadList, Complete (changes 1-6); then create,
// 4 lists (7-11); then the backup's removal (12).
INSTANTIATE_TEST_SUITE_P(EveryChange, FailingSaveTest,
                         ::testing::Values(FailingWrite{1, false}, FailingWrite{3, false}, FailingWrite{6, false},
                                           FailingWrite{7, false}, FailingWrite{9, false}, FailingWrite{11, false},
                                           FailingWrite{12, false}, FailingWrite{2, true}, FailingWrite{8, true},
                                           FailingWrite{10, true}, FailingWrite{12, true}),
                         [](const ::testing::TestParamInfo<FailingWrite>& test) {
                           return "Change" + std::to_string(test.param.failingChange) +
                                  (test.param.registryStaysBroken ? "AndAllAfter" : "Once");
                         });

TEST_F(MultiDatabaseTest, ASaveAfterAFailedOneStillKeepsTheLastSavedList) {
  saveTwoTenants();
  int changes = 0;
  detail::setTenantListWriteHookForTesting([&](const QString& change) {
    if (++changes >= 9) throw RegistryError(RegistryError::Kind::Io, change);
  });
  TvelmMultiDatabase list;
  list.LoadFromReg();
  list.Delete(0);
  ASSERT_FALSE(list.ErrorText().isEmpty());
  ASSERT_TRUE(Registry().KeyExists(kBackup));  // MultiServer half rewritten, the backup complete

  // The same program saves again, keeps the backup it finds (it holds the
  // last saved list) and fails again while rewriting MultiServer.
  changes = 6;
  list.AddOrUpdate(QStringLiteral("Gamma"), QStringLiteral("/g"), QStringLiteral("L"), QStringLiteral("g.gdb"));
  ASSERT_FALSE(list.ErrorText().isEmpty());

  detail::setTenantListWriteHookForTesting({});
  EXPECT_EQ(loadedLists().server, (QStringList{"Alpha", "Beta"}));
}

TEST_F(MultiDatabaseTest, AnIncompleteBackupIsDiscardedAndTheListKept) {
  saveTwoTenants();
  Registry().writeStringList(kBackup + QStringLiteral("\\Servers"), {QStringLiteral("Halb")});
  EXPECT_EQ(loadedLists().server, (QStringList{"Alpha", "Beta"}));
  EXPECT_FALSE(Registry().KeyExists(kBackup));
  EXPECT_TRUE(logText().contains(QStringLiteral("unfinished backup of the list was removed")));
}

TEST_F(MultiDatabaseTest, AListOutOfStepIsNotExtendedAndTheConsoleSaysSo) {
  QString shown;
  whenConsoleShows([&](Tqd_protocol& console) {
    shown = console.Memo1->toPlainText();
    console.Button2Click();
  });
  TvelmMultiDatabase list;
  list.Server = {QStringLiteral("A")};  // the other three lists are empty
  EXPECT_FALSE(list.AddOrUpdate(QStringLiteral("B"), QStringLiteral("/b"), QStringLiteral("L"), QStringLiteral("b")));
  EXPECT_EQ(list.LastAddedIndex(), -1);
  EXPECT_FALSE(Registry().KeyExists(kMultiServer));
  EXPECT_TRUE(shown.contains(QStringLiteral("Serverintegrität wurde verletzt."))) << shown.toStdString();
}

}  // namespace
}  // namespace velmora::core
