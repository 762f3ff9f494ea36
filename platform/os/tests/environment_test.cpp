#include "platform/os/environment.h"

#include "platform/os/tests/scoped_environment.h"

#include <gtest/gtest.h>

namespace velmora::os {
namespace {

TEST(ExpandEnvironment, WindowsAndUnixForms) {
  ScopedEnvironment programFiles("ProgramFiles", QByteArray("/opt/programme"));
  ScopedEnvironment tools("VELMORA_TOOLS", QByteArray("/srv/tools"));
  ScopedEnvironment empty("VELMORA_EMPTY", QByteArray());
  ScopedEnvironment nested("VELMORA_NESTED", QByteArray("%ProgramFiles%"));
  ScopedEnvironment unknown("VELMORA_UNKNOWN", std::nullopt);

  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"%ProgramFiles%\\korrand\\Brevant.exe", "/opt/programme\\korrand\\Brevant.exe"},
      {"%PROGRAMFILES%", "/opt/programme"},  // Windows names ignore letter case
      {"$VELMORA_TOOLS/bin", "/srv/tools/bin"},
      {"${VELMORA_TOOLS}x", "/srv/toolsx"},
      {"$VELMORA_TOOLS$VELMORA_TOOLS", "/srv/tools/srv/tools"},
      {"$velmora_tools", "$velmora_tools"},  // Unix names do not
      {"[%VELMORA_EMPTY%|$VELMORA_EMPTY|${VELMORA_EMPTY}]", "[||]"},
      {"%VELMORA_NESTED%", "%ProgramFiles%"},  // a value is not expanded again
      // Unknown variables and lone signs stay as written.
      {"%VELMORA_UNKNOWN%\\a", "%VELMORA_UNKNOWN%\\a"},
      {"$VELMORA_UNKNOWN ${VELMORA_UNKNOWN}", "$VELMORA_UNKNOWN ${VELMORA_UNKNOWN}"},
      {"100% sicher, 50%", "100% sicher, 50%"},
      {"%% $ a$ ${ ${} $1", "%% $ a$ ${ ${} $1"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expandEnvironment(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
  }
}

}  // namespace
}  // namespace velmora::os
