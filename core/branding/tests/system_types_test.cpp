// Connection kinds, the copy rules of the records and reading a client
// configuration file.
#include "core/branding/system_types.h"

#include "core/log/log_file.h"
#include "platform/text/cp1252.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/case_names.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace velmora::core {
namespace {

TEST(ConnectionTypes, LettersOfTheTenantList) {
  const std::pair<const char*, TConnectionType> cases[] = {
      {"L", TConnectionType::ctLocal},   {"S", TConnectionType::ctServer}, {"N", TConnectionType::ctnovell},
      {"E", TConnectionType::ctnetbeui}, {"X", TConnectionType::ctLocal},  {"", TConnectionType::ctLocal},
      {"s", TConnectionType::ctLocal},   {"SN", TConnectionType::ctLocal},
  };
  for (const auto& [letter, type] : cases) {
    EXPECT_EQ(ConnectionTypeFromLetter(QString::fromUtf8(letter)), type) << '"' << letter << '"';
  }
}

TEST(SystemRecords, CopyFromLeavesTheFileNamesAlone) {
  TLoginInfo login;
  EXPECT_EQ(login.DatabaseId, -1);
  EXPECT_EQ(login.UserId, -1);
  EXPECT_FALSE(login.Logged);
  TLoginInfo from{3, 7, true, "pw", "anna", "Firma", "A", "Anna", "client.ini", 5};
  login.FileName = QStringLiteral("mine.ini");
  login.CopyFrom(from);
  EXPECT_EQ(login.DatabaseId, 3);
  EXPECT_EQ(login.UserId, 7);
  EXPECT_TRUE(login.Logged);
  EXPECT_EQ(QStringList({login.Pwd, login.Username, login.ConfigName, login.Level, login.FirstName}),
            QStringList({"pw", "anna", "Firma", "A", "Anna"}));
  EXPECT_EQ(login.FileName, u"mine.ini");
  EXPECT_EQ(login.UserGroup, 0);

  TDataBaseInfo db;
  db.ClientConfig = QStringLiteral("mine.ini");
  const TDataBaseInfo source{"x.fdb", "Firma", TConnectionType::ctServer, TDBOperation::login, "srv", "other.ini"};
  db.CopyFrom(source);
  EXPECT_EQ(db.DbName, u"x.fdb");
  EXPECT_EQ(db.Description, u"Firma");
  EXPECT_EQ(db.Local, TConnectionType::ctServer);
  EXPECT_EQ(db.Operation, TDBOperation::login);
  EXPECT_EQ(db.Path, u"srv");
  EXPECT_EQ(db.ClientConfig, u"mine.ini");
}

QString clientFile(const char* name) { return QDir(testing::tempDir()).filePath(QString::fromUtf8(name)); }

QString programLog() { return text::fromCp1252(testing::readFile(logFilePath(QStringLiteral("C:\\velmora.log")))); }

struct ClientConfigCase {
  const char* name;
  QByteArray content;
  TConnectionType local;
  const char* path;
  const char* dbName;
  const char* description;  // a pattern
};

void PrintTo(const ClientConfigCase& c, std::ostream* os) { *os << c.name; }

class ClientConfigFiles : public ::testing::TestWithParam<ClientConfigCase> {};

TEST_P(ClientConfigFiles, FillTheConnectionRecord) {
  const ClientConfigCase& c = GetParam();
  const QString path = clientFile(c.name);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(c.content);
  file.close();

  ui::testing::ScriptedMessages boxes;  // no box expected
  TDataBaseInfo info;
  info.ClientConfig = path;
  info.LoadClientConfig();
  EXPECT_EQ(info.Local, c.local);
  EXPECT_EQ(info.Path, QString::fromUtf8(c.path));
  EXPECT_EQ(info.DbName, QString::fromUtf8(c.dbName));
  EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.description)).match(info.Description).hasMatch())
      << info.Description.toStdString();
  EXPECT_EQ(info.ClientConfig, path);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ClientConfigFiles,
    ::testing::Values(
        ClientConfigCase{"server", "[Client]\r\nProtocol=S\r\nURL=srv01\r\nDbName=/data/firma.fdb\r\nName=Firma\r\n",
                         TConnectionType::ctServer, "srv01", "/data/firma.fdb", "^Firma$"},
        ClientConfigCase{"novell", "[client]\nprotocol=N\nurl = \\\\srv\\vol\nNAME=M\xFCller GmbH\n",
                         TConnectionType::ctnovell, "\\\\srv\\vol", "no database was set", "^Müller GmbH$"},
        ClientConfigCase{"unknownLetter", "[Client]\nProtocol=X\n", TConnectionType::ctLocal, "not servername was set",
                         "no database was set", "^\\d\\d:\\d\\d:\\d\\d_ClientConfig$"},
        ClientConfigCase{"otherSection", "[Server]\nProtocol=L\nURL=x\n", TConnectionType::ctServer,
                         "not servername was set", "no database was set", "_ClientConfig$"},
        ClientConfigCase{"garbage", QByteArray("\x00\xff[Client\n=\n[", 10), TConnectionType::ctServer,
                         "not servername was set", "no database was set", "_ClientConfig$"}),
    velmora::testing::caseName);

TEST(ClientConfig, MissingFileGivesTheDefaultsAndALogLine) {
  ui::testing::ScriptedMessages boxes;  // no box expected
  TDataBaseInfo info;
  info.Local = TConnectionType::ctLocal;
  info.ClientConfig = clientFile("missing.ini");
  info.LoadClientConfig();
  EXPECT_EQ(info.Local, TConnectionType::ctServer);
  EXPECT_EQ(info.Path, u"not servername was set");
  EXPECT_EQ(info.DbName, u"no database was set");
  EXPECT_TRUE(info.Description.endsWith(u"_ClientConfig"));
  EXPECT_TRUE(programLog().contains(u"missing.ini")) << "the missing file is logged";
}

TEST(ClientConfig, UnreadableFileIsReportedAndChangesNothing) {
  const QString path = clientFile("folder.ini");
  QDir().mkpath(path);
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, u"Fehler beim öffnen der Konfigurationsdatei \"" + path + u"\":");
  TDataBaseInfo info;
  info.Path = QStringLiteral("unchanged");
  info.ClientConfig = path;
  info.LoadClientConfig();
  EXPECT_EQ(info.Path, u"unchanged");
  EXPECT_TRUE(programLog().contains(u"Fehler beim öffnen der Konfigurationsdatei"));
}

}  // namespace
}  // namespace velmora::core
