#pragma once

#include "core/branding/system_types.h"
#include "core/startup/application_tag.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/testing/query_rows.h"
#include "platform/db/transaction.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace velmora::database::testing {

// A session over a fresh local tenant "MANDANT.GDB" (a copy of the test
// template) and the sub-system object it belongs to. The program folder
// holds the shipped configuration file, so the services start as in the
// program.
class SessionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::applicationTag().resetForTesting();
    const QString system = velmora::testing::homeDir() + QStringLiteral("/System");
    QDir().mkpath(system);
    QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/configure.zxml"),
                system + QStringLiteral("/configure.zxml"));
    folder_ = std::make_unique<QTemporaryDir>(velmora::testing::tempDir() + QStringLiteral("/session-XXXXXX"));
    ASSERT_TRUE(folder_->isValid());
    ASSERT_TRUE(QFile::copy(tenantTemplatePath(), tenantFile()));
    subSystem_ = std::make_unique<core::TvelmSubSystem>();
    session_ = std::make_unique<TSYSTEMDATA>(*subSystem_);
  }

  void TearDown() override {
    session_.reset();
    subSystem_.reset();
    core::applicationTag().resetForTesting();
  }

 public:
  QString tenantFolder() const { return folder_->path(); }
  QString tenantFile() const { return folder_->filePath(QStringLiteral("MANDANT.GDB")); }

  static core::TDataBaseInfo localInfo(const QString& folder, const QString& fileName) {
    core::TDataBaseInfo info;
    info.Description = QStringLiteral("Testmandant");
    info.Local = core::TConnectionType::ctLocal;
    info.Path = folder;
    info.DbName = fileName;
    return info;
  }
  core::TDataBaseInfo tenant() const { return localInfo(tenantFolder(), QStringLiteral("MANDANT.GDB")); }

  static core::TLoginInfo login(const QString& name = QStringLiteral("Anna Admin"),
                                const QString& password = testAdministrator().Password) {
    core::TLoginInfo request;
    request.Username = name;
    request.Pwd = password;
    return request;
  }

  // Opens the tenant and logs the administrator in; false when that failed.
  bool logIn() {
    core::TDataBaseInfo info = tenant();
    core::TLoginInfo request = login();
    return !session().ConnectDatabase(&info, &request);
  }

  // A second user's connection to the same tenant, committing each statement.
  void execAsOtherUser(const QString& sql) const { db::testing::executeAsAnotherUser(tenantFile(), sql); }

  TSYSTEMDATA& session() const { return *session_; }
  core::TvelmSubSystem& subSystem() const { return *subSystem_; }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<core::TvelmSubSystem> subSystem_;
  std::unique_ptr<TSYSTEMDATA> session_;
};

// The program log as written so far.
inline QString programLog() {
  return QString::fromUtf8(velmora::testing::readFile(velmora::testing::rootDir() + QStringLiteral("/velmora.log")));
}

}  // namespace velmora::database::testing
