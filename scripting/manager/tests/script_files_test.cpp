#include "scripting/manager/library_splicing.h"
#include "scripting/manager/script_package.h"
#include "scripting/manager/tests/manager_fixture.h"
#include "testsupport/case_names.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include <sys/resource.h>

namespace velmora::scripting {
namespace {

using testing::ManagerFixture;

class ScriptFiles : public ManagerFixture {};

TEST_F(ScriptFiles, BlanksBarsAndEmptyLinesSurviveASaveAndALoad) {
  writeEventList(QStringLiteral("Kontakt"), {QStringLiteral("Kontakt_OnNew"), QStringLiteral("Kontakt_OnEnd")});
  scripts.soprops = QStringList{QStringLiteral("Execute=Activ"), QStringLiteral("parameters=language=basic debug")};
  scripts.soLibs = QStringList{QStringLiteral("C:\\Velmora\\System\\helfer")};
  scripts.soScripts = {
      QStringList{QStringLiteral("begin"), QStringLiteral("    WriteLn('a|b  c');"), QString(), QStringLiteral("end.")},
      QStringList{}};
  ASSERT_TRUE(scripts.SaveScript(QStringLiteral("Kontakt")));

  const QByteArray file = velmora::testing::readFile(scripts.ScriptFolder + QStringLiteral("Kontakt.vmf"));
  EXPECT_TRUE(file.contains("1=||||WriteLn('a|b||c');\r\n2=\r\n"));
  EXPECT_TRUE(file.contains("[LIB]\r\nC:\\Velmora\\System\\helfer=0lib\r\n"));

  scripts.soScripts.clear();
  ASSERT_TRUE(scripts.LoadScript(QStringLiteral("Kontakt")));
  // A bar written by the script comes back as a blank.
  EXPECT_EQ(scripts.soScripts.value(0), (QStringList{QStringLiteral("begin"), QStringLiteral("    WriteLn('a b  c');"),
                                                     QString(), QStringLiteral("end.")}));
  EXPECT_EQ(scripts.soScripts.value(1), QStringList());
  EXPECT_EQ(scripts.soprops.value(1), QStringLiteral("parameters=language=basic debug"));
  EXPECT_EQ(scripts.soLibs, QStringList{QStringLiteral("C:\\Velmora\\System\\helfer")});
}

TEST_F(ScriptFiles, LinesAreTakenInFileOrderAndAMissingSectionIsEmpty) {
  writeEventList(QStringLiteral("Termin"), {QStringLiteral("Termin_OnInit"), QStringLiteral("Termin_OnEnd")});
  writePackage(QStringLiteral("Termin"), QStringLiteral("[PROPERTY]\r\nScriptID=7\r\n[termin_oninit]\r\n5=zweite\r\n"
                                                        "1=erste\r\n"));
  ASSERT_TRUE(scripts.LoadScript(QStringLiteral("Termin")));
  EXPECT_EQ(scripts.soScripts, (QList<QStringList>{{QStringLiteral("zweite"), QStringLiteral("erste")}, {}}));
  EXPECT_FALSE(scripts.LoadScript(QStringLiteral("Fehlt")));
}

TEST_F(ScriptFiles, TheEventListIsLookedUpWithTheExtensionFirst) {
  write(scripts.SystemFolder + QStringLiteral("Kontakt.evt"), QStringLiteral("Kontakt_A\r\n"));
  write(scripts.SystemFolder + QStringLiteral("Kontakt.vmf.evt"), QStringLiteral("Kontakt_B\r\n"));
  EXPECT_EQ(scripts.GetEventList(QStringLiteral("Kontakt")), QStringList{QStringLiteral("Kontakt_A")});
  EXPECT_EQ(scripts.GetEventList(QStringLiteral("Kontakt.vmf")), QStringList{QStringLiteral("Kontakt_B")});
  EXPECT_EQ(scripts.GetEventList(QStringLiteral("Partner.vmf")), QStringList());
}

// A write that fails half way (here: the file-size limit) leaves the old
// package as it was and is reported.
TEST_F(ScriptFiles, AFailedSaveKeepsTheOldPackageAndReportsIt) {
  writeEventList(QStringLiteral("Kontakt"), {QStringLiteral("Kontakt_OnNew")});
  const QString old = QStringLiteral("[PROPERTY]\r\nScriptID=alt\r\n");
  writePackage(QStringLiteral("Kontakt"), old);
  scripts.soScripts = {QStringList(2000, QStringLiteral("WriteLn('eine lange Zeile des neuen Pakets');"))};

  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved_ok = scripts.SaveScript(QStringLiteral("Kontakt"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved_ok);
  EXPECT_EQ(velmora::testing::readFile(scripts.ScriptFolder + QStringLiteral("Kontakt.vmf")), old.toLatin1());
  EXPECT_TRUE(programLog().contains(QStringLiteral("konnte nicht gespeichert werden")));
}

struct SpliceCase {
  const char* name;
  QStringList source;
  QStringList expected;
};

class LibrarySplicing : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(LibrarySplicing, InsertsTheNamedLibrariesAfterTheDirective) {
  const std::map<QString, QStringList> libraries{{QStringLiteral("a"), {QStringLiteral("a1"), QStringLiteral("a2")}},
                                                 {QStringLiteral("b"), {QStringLiteral("b1")}},
                                                 {QStringLiteral("ab"), {QStringLiteral("ab1")}}};
  QStringList source = GetParam().source;
  spliceLibraries(source, [&](const QString& name) -> std::optional<QStringList> {
    const auto it = libraries.find(name);
    return it == libraries.end() ? std::nullopt : std::optional<QStringList>(it->second);
  });
  EXPECT_EQ(source, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibrarySplicing,
    ::testing::Values(
        SpliceCase{"CommaAndBlankNameTwo", {"x", "{$LIB a, b}", "y"}, {"x", "{$LIB a, b}", "a1", "a2", "b1", "y"}},
        SpliceCase{"BlankAloneNamesTwoInOrder", {"{$LIB b a}"}, {"{$LIB b a}", "b1", "a1", "a2"}},
        SpliceCase{"CommaAloneRunsTogether", {"{$LIB a,b}"}, {"{$LIB a,b}", "ab1"}},
        SpliceCase{"MissingAreSkipped", {"{$LIB fehlt a}"}, {"{$LIB fehlt a}", "a1", "a2"}},
        SpliceCase{
            "FullPathsGiveTheFileName", {"{$LIB C:\\Velmora\\System\\b}"}, {"{$LIB C:\\Velmora\\System\\b}", "b1"}},
        SpliceCase{"OnlyTheFirstDirective", {"{$LIB b}", "{$LIB a}"}, {"{$LIB b}", "b1", "{$LIB a}"}},
        SpliceCase{"NoDirectiveNoChange", {"begin", "end."}, {"begin", "end."}}),
    velmora::testing::caseName);

}  // namespace
}  // namespace velmora::scripting
