#include "core/startup/update_reminder.h"

#include "core/startup/tests/startup_fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora::core {
namespace {

using namespace testing;

const QString kEnv = QStringLiteral("Software\\korrand\\velm1\\Env");

struct Stored {
  std::optional<int> number;
  std::optional<QString> text;
};

void store(const QString& name, const Stored& value) {
  if (value.number) setInteger(registry::HKEY_CURRENT_USER, kEnv, name, *value.number);
  if (value.text) setString(registry::HKEY_CURRENT_USER, kEnv, name, *value.text);
}

TEST(UpdateReminder, CountsTheStartAndAsksOnceIn133) {
  struct Case {
    const char* name;
    Stored counter;
    int stored;
    bool asks;
  };
  const Case cases[] = {
      {"no counter yet", {}, 1, false},
      {"an ordinary start", {5, {}}, 6, false},
      {"the start that asks", {132, {}}, 133, true},
      {"the start after it", {133, {}}, 1, false},
      {"a counter beyond the cycle", {5000, {}}, 1, false},
      {"a counter stored as text", {{}, "132"}, 1, false},
      {"a counter that is no number", {{}, "abc"}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry::Registry reg;
    reg.DeleteKey(kEnv);
    store("AutoCounter", c.counter);
    int asked = 0;
    EXPECT_FALSE(countStartAndAskForUpdate([&] {
      ++asked;
      return false;
    }));
    EXPECT_EQ(asked, c.asks ? 1 : 0);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kEnv));
    EXPECT_EQ(reg.ReadInteger("AutoCounter"), c.stored);
  }
}

TEST(UpdateReminder, TheWishComesFromTheOptionOrTheAnswer) {
  struct Case {
    const char* name;
    Stored autoUpdate;
    int counter;
    bool answer;
    bool wish;
  };
  const Case cases[] = {
      {"option on", {{}, "1"}, 1, false, true},
      {"option off", {{}, "0"}, 1, true, false},
      {"option of the wrong kind", {1, {}}, 1, true, false},
      {"Ja to the question", {{}, "0"}, 132, true, true},
      {"Nein to the question", {{}, "0"}, 132, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry::Registry().DeleteKey(kEnv);
    store("AutoUpdate", c.autoUpdate);
    setInteger(registry::HKEY_CURRENT_USER, kEnv, "AutoCounter", c.counter);
    EXPECT_EQ(countStartAndAskForUpdate([&] { return c.answer; }), c.wish);
  }
  EXPECT_FALSE(consoleMessages().filter("TSubSYSTEM.DataModuleCreate").isEmpty())
      << "the option of the wrong kind is logged";
}

}  // namespace
}  // namespace velmora::core
