// The per-user view settings of the workstation: written under the user's
// key, read back, and every failure an empty value or false, never a throw.

#include "desk/toolsmenu/workstation_values.h"

#include "platform/registry/registry.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

TEST(WorkstationValues, AValueIsTheUsersAndAFailureIsEmptyNotAnError) {
  EXPECT_TRUE(
      WriteWorkstationValue(QStringLiteral("Eva Muster"), QStringLiteral("CONTACT_VIEW"), QStringLiteral("HOR")));
  EXPECT_EQ(ReadWorkstationValue(QStringLiteral("Eva Muster"), QStringLiteral("CONTACT_VIEW")), QStringLiteral("HOR"));
  EXPECT_EQ(ReadWorkstationValue(QStringLiteral("Otto Muster"), QStringLiteral("CONTACT_VIEW")), QString());

  registry::Registry reg;
  EXPECT_FALSE(reg.KeyExists(workstationValuesKey(QStringLiteral("Otto Muster")))) << "reading creates no key";
  ASSERT_TRUE(reg.OpenKey(workstationValuesKey(QStringLiteral("Eva Muster")), false));
  reg.WriteInteger(QStringLiteral("CONTACT_STDZOOM"), 100);
  EXPECT_EQ(ReadWorkstationValue(QStringLiteral("Eva Muster"), QStringLiteral("CONTACT_STDZOOM")), QString())
      << "a value of another kind";

  // Without a logged-in user there is no key to write to.
  EXPECT_FALSE(WriteWorkstationValue(QStringLiteral("CONTACT_VIEW"), QStringLiteral("VERT")));
  QString value = QStringLiteral("old");
  ReadWorkstationValue(QStringLiteral("CONTACT_VIEW"), value);
  EXPECT_EQ(value, QString());
}

}  // namespace
}  // namespace velmora::desk
