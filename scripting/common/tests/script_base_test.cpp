#include "core/log/log_file.h"
#include "platform/registry/registry.h"
#include "scripting/common/script_database_list.h"
#include "scripting/common/script_error_manager.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

namespace velmora::scripting {
namespace {

const QString kWarnRule = QStringLiteral("------------------------------ Warnings  -----------------------------");
const QString kLogRule = QStringLiteral("------------------------------  Logs  --------------------------------");
const QString kErrorRule = QStringLiteral("---------------------------- Script Errors ---------------------------");

class ErrorManager : public ::testing::Test {
 protected:
  ErrorManager() {
    manager.printLines = [this](const QStringList& lines) { printed.append(lines); };
  }
  TvmScriptErrorManager manager;
  QList<QStringList> printed;
};

TEST_F(ErrorManager, SummaryOrdersWarningsLogsAndErrorsAndEndsWithAnEmptyElement) {
  EXPECT_EQ(manager.SummaryProtocol(), (QVariantList{kWarnRule, kLogRule, kErrorRule, QString()}));
  manager.kvr(QStringLiteral("kaputt"), QStringLiteral("TeContact.Add"));
  manager.log(QStringLiteral("Zeile"));
  manager.warn(QStringLiteral("Achtung"));
  EXPECT_TRUE(manager.Warinings());
  const QVariantList summary = manager.SummaryProtocol();
  EXPECT_EQ(summary, (QVariantList{kWarnRule, QStringLiteral("Achtung"), kLogRule, QStringLiteral("Zeile"), kErrorRule,
                                   QStringLiteral("script error : kaputt [in TeContact.Add]"), QString()}));
  // Printing the protocol prints exactly the summary lines.
  manager.PrintStrings(summary);
  manager.Print();
  ASSERT_EQ(printed.size(), 2);
  EXPECT_EQ(printed[0], manager.summary());
  EXPECT_EQ(printed[1], manager.summary());
  manager.clear();
  EXPECT_FALSE(manager.Warinings());
  EXPECT_EQ(manager.SummaryProtocol().size(), 4);
}

TEST_F(ErrorManager, InLogModeLinesGoToTheLogFileOnly) {
  manager.LogMode = true;
  manager.warn(QStringLiteral("nur ins Protokoll"));
  manager.kvr(QStringLiteral("Fehler"), QStringLiteral("Ort"));
  EXPECT_FALSE(manager.Warinings());
  EXPECT_EQ(manager.SummaryProtocol().size(), 4);
  const QByteArray log = velmora::testing::readFile(core::logFilePath(QStringLiteral("C:\\zelto.log")));
  EXPECT_TRUE(log.contains("nur ins Protokoll\r\nscript error : Fehler [in Ort]\r\n"));
}

TEST_F(ErrorManager, PrintFailuresBecomeErrors) {
  manager.PrintStrings(QVariantList{QStringLiteral("ohne Ende")});  // no empty element
  manager.printLines = [](const QStringList&) { throw std::runtime_error("Kein Drucker"); };
  manager.Print();
  EXPECT_TRUE(printed.isEmpty());
  ASSERT_EQ(manager.errors().size(), 2);
  EXPECT_TRUE(manager.errors()[0].endsWith(QStringLiteral(" [in  TSetupError.PrintStrings]")));
  EXPECT_EQ(manager.errors()[1], QStringLiteral("script error : Kein Drucker [in  TSetupError.PrintStrings]"));
}

void writeTenantLists(const QStringList& types) {
  registry::Registry reg;
  const QString key = QStringLiteral("\\Software\\korrand\\velm1\\SubSystem\\MultiServer\\");
  reg.writeStringList(key + QStringLiteral("Servers"),
                      {QStringLiteral("Zentrale"), QStringLiteral("Laptop"), QStringLiteral("Alt")});
  reg.writeStringList(key + QStringLiteral("URLS"),
                      {QStringLiteral("srv01"), QStringLiteral("C:\\Daten"), QStringLiteral("D:\\Kopie\\")});
  reg.writeStringList(key + QStringLiteral("ConnectionTypes"), types);
  reg.writeStringList(key + QStringLiteral("Names"),
                      {QStringLiteral("/daten/MANDANT.FDB"), QStringLiteral("MANDANT"), QStringLiteral("ALT.GDB")});
}

TEST(DatabaseList, BuildsTheConnectionStringOfEachKindOfTenant) {
  writeTenantLists({QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("O")});
  TvmScriptDatabaseList list;
  list.LoadFromReg();
  ASSERT_EQ(list.Server.size(), 3);
  EXPECT_EQ(list.GetTestDatabaseName(0), QStringLiteral("srv01:/daten/MANDANT.GDB"));
  EXPECT_EQ(list.GetTestDatabaseName(1), QStringLiteral("localhost:C:\\Daten\\MANDANT.GDB"));
  EXPECT_EQ(list.GetTestDatabaseName(2), QStringLiteral("localhost:D:\\Kopie\\ALT.GDB"));
  EXPECT_THROW(list.GetTestDatabaseName(3), std::out_of_range);
}

TEST(DatabaseList, WithoutTheKeyTheListsAreEmptyAndTheConnectionTypesStay) {
  registry::Registry reg;
  reg.DeleteKey(QStringLiteral("\\Software\\korrand\\velm1\\SubSystem\\MultiServer"));
  TvmScriptDatabaseList list;
  list.Server = {QStringLiteral("alt")};
  list.ConnectionTypes = {QStringLiteral("S")};
  list.LoadFromReg();
  EXPECT_TRUE(list.Server.isEmpty());
  EXPECT_EQ(list.ConnectionTypes, QStringList{QStringLiteral("S")});
}

TEST(DatabaseList, TheStandardDatabaseIsClientNoAlsoWhenWrittenAsText) {
  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\korrand\\velm1\\SubSystem"), true));
  reg.DeleteValue(QStringLiteral("ClientNo"));
  TvmScriptDatabaseList list;
  EXPECT_EQ(list.GetStdDatabase(), 0);
  reg.WriteString(QStringLiteral("ClientNo"), QStringLiteral("2"));
  EXPECT_EQ(list.GetStdDatabase(), 2);
  reg.WriteInteger(QStringLiteral("ClientNo"), 1);
  EXPECT_EQ(list.GetStdDatabase(), 1);
}

}  // namespace
}  // namespace velmora::scripting
