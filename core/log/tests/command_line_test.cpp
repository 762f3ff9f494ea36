#include "core/log/command_line.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

TEST(HasSwitch, ComparesWholeParametersIgnoringCase) {
  struct Case {
    QStringList parameters;
    const char* name;
    bool expected;
  };
  const Case cases[] = {
      {{"/nologging"}, "/nologging", true},
      {{"Tenant", "/NoLogging"}, "/nologging", true},
      {{"/nologging"}, "/NOLOGGING", true},
      {{"/nologging2"}, "/nologging", false},
      {{"/nolog"}, "/nologging", false},
      {{"x/nologging"}, "/nologging", false},
      {{}, "/extdebug", false},
  };
  for (const Case& c : cases) {
    setCommandLineForTesting(c.parameters);
    EXPECT_EQ(HasSwitch(QString::fromLatin1(c.name)), c.expected)
        << c.name << " in " << c.parameters.join(u' ').toStdString();
  }
  setCommandLineForTesting({});
}

}  // namespace
}  // namespace velmora::core
