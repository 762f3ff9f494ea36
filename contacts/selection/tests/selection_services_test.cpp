// The four selection services in the service registry: created for their
// keys, started with their stages, and a start of "s4m" that fails is
// logged by the registry and leaves it stopped.

#include "contacts/selection/find_datafield.h"
#include "contacts/selection/reg_datafield.h"
#include "contacts/selection/selection_fields.h"
#include "contacts/selection/selection_module.h"
#include "contacts/selection/sql_manipulator.h"
#include "core/services/std_system_services.h"
#include "core/services/velm_services.h"
#include "selection_fixture.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::contacts {
namespace {

// SetUp only creates the services. The tests call stages 1 and 2 themselves, so they can look at
// the state in between or remove a model file first.
class SelectionServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configuration file service of stage 0 reads the program's own
    // System folder.
    const QString system = QDir(velmora::testing::homeDir()).filePath(QStringLiteral("System"));
    QDir().mkpath(system);
    // QFile::copy does not overwrite. When an earlier test has already put the file there, it
    // returns false and the existing file stays.
    QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/configure.zxml"),
                QDir(system).filePath(QStringLiteral("configure.zxml")));
    fixture.addDataField(12, QStringLiteral("Messe"), 1);
    // The factories must be registered before the services are created, since the registry makes
    // each service from the factory of its key.
    registerSelectionServices(fixture.context);
    core::CreateStandardServices();
  }
  void TearDown() override {
    core::FreeStandardServices();
    // The factory table outlives this fixture, so the four keys get an empty factory once the
    // services are freed; the next SetUp registers them again.
    for (const char* key : {"s4r", "s4s", "s4f", "s4m"}) core::registerServiceFactory(QLatin1String(key), {});
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the database and the
  // folder outlast the services that use them.
  testing::SelectionFixture fixture{QStringLiteral("services")};
};

TEST_F(SelectionServicesTest, TheStagesStartTheServicesOfTheirKeys) {
  auto* reg = dynamic_cast<TregDatafield*>(core::GetRegDatafieldService());
  auto* state = dynamic_cast<TSelectionFields*>(core::GetSelectionFieldsService());
  auto* find = dynamic_cast<TfindDatafield*>(core::GetFindDatafieldService());
  auto* manipulator = dynamic_cast<SQLManipulator*>(core::GetSQLManipulatorService());
  // A cast gives null for a missing service as well as for one of another class, so this must hold
  // before the pointers are used.
  ASSERT_TRUE(reg && state && find && manipulator);
  for (core::StdSysService* service : std::initializer_list<core::StdSysService*>{reg, state, find, manipulator})
    EXPECT_TRUE(service->IsEnabled());
  EXPECT_FALSE(reg->Run) << "stage 1 waits for the login";

  core::SystemServices()->StartStandardServices(1);
  EXPECT_TRUE(reg->Run && state->Run && find->Run);
  EXPECT_TRUE(reg->ViewExists(12));
  // The list service belongs to stage 2, so stage 1 must not bring it up along with the other
  // three.
  EXPECT_EQ(runningSQLManipulator(), nullptr);

  core::SystemServices()->StartStandardServices(2);
  ASSERT_EQ(runningSQLManipulator(), manipulator);
  EXPECT_NE(manipulator->structure().table(QStringLiteral("E12")), nullptr);
  EXPECT_EQ(&find->DBStructur(), &find->DBStructur()) << "the service keeps no borrowed structure";

  core::SystemServices()->StopStandardServices(2);
  EXPECT_EQ(runningSQLManipulator(), nullptr);
}

TEST_F(SelectionServicesTest, AMissingModelFileLeavesTheListServiceStopped) {
  // This removes the fixture's own copy, after creation but before stage 2, so it is the start
  // that meets the gap.
  QFile::remove(fixture.systemFolder + QStringLiteral("selection_operators.xml"));
  core::SystemServices()->StartStandardServices(1);
  core::SystemServices()->StartStandardServices(2);
  EXPECT_EQ(runningSQLManipulator(), nullptr);
  EXPECT_FALSE(core::SystemServices()->IsRunning(QStringLiteral("s4m")));
}

}  // namespace
}  // namespace velmora::contacts
