#include "desk/windowtools/tenant_manager_command.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora::desk {
namespace {

using core::TDBOperation;

TEST(TenantManagerCommand, TheManagersActionGoesToTheSubSystem) {
  struct Case {
    const char* name;
    TDBOperation action;
    const char* chosenFile;  // nullptr: the file dialog is cancelled
    bool asksForFile;
    bool carriedOut;
    const char* fileName;
  };
  const Case cases[] = {
      {"cancel changes nothing", TDBOperation::cancel, "", false, false, ""},
      {"new tenant", TDBOperation::dbnew, "", false, true, ""},
      {"connect", TDBOperation::dbconnect, "", false, true, ""},
      {"load from a file", TDBOperation::loadfromini, "/home/anna/filiale.ini", true, true, "/home/anna/filiale.ini"},
      {"cancelled file dialog", TDBOperation::loadfromini, nullptr, true, true, ""},
  };
  for (const Case& c : cases) {
    bool asked = false;
    std::optional<TDBOperation> done;
    QString fileName = QStringLiteral("unset");
    TenantManagerSteps steps;
    steps.showManager = [&](QWidget*) { return c.action; };
    steps.askConfigFile = [&](QWidget*) {
      asked = true;
      return c.chosenFile ? QString::fromUtf8(c.chosenFile) : QString();
    };
    steps.doLoginAction = [&](std::unique_ptr<core::TLoginInfo> login, TDBOperation action) {
      ASSERT_NE(login, nullptr);
      done = action;
      fileName = login->FileName;
    };
    RunTenantManager(steps, nullptr);
    EXPECT_EQ(asked, c.asksForFile) << c.name;
    EXPECT_EQ(done.has_value(), c.carriedOut) << c.name;
    if (c.carriedOut) {
      EXPECT_EQ(*done, c.action) << c.name;
      EXPECT_EQ(fileName, QString::fromUtf8(c.fileName)) << c.name;
    }
  }
}

}  // namespace
}  // namespace velmora::desk
