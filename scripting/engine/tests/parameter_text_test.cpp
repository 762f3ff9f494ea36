#include "scripting/engine/parameter_text.h"

#include "testsupport/case_names.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::scripting {
namespace {

struct ParameterCase {
  const char* name;
  const char* text;
  std::optional<bool> basic;
  bool debug;
  const char* searchPath;
  const char* scriptName;  // nullptr: not set
};

class ParameterText : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterText, SplitsAtBlanksAndTestsEveryPieceLowerCased) {
  const ParameterCase& c = GetParam();
  const ScriptParameters p = parseParameterText(QString::fromUtf8(c.text), QStringLiteral("/prog/"));
  EXPECT_EQ(p.basic, c.basic);
  EXPECT_EQ(p.debug, c.debug);
  EXPECT_EQ(p.searchPath, QString::fromUtf8(c.searchPath));
  EXPECT_EQ(p.scriptName, c.scriptName ? std::optional<QString>(QString::fromUtf8(c.scriptName)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParameterText,
    ::testing::Values(ParameterCase{"Empty", "", std::nullopt, false, "/prog/", nullptr},
                      ParameterCase{"BasicInAnyKeyCase", "LANGUAGE=basic", true, false, "/prog/", nullptr},
                      ParameterCase{"ValueMustBeSmallLetters", "language=Basic", false, false, "/prog/", nullptr},
                      ParameterCase{"PascalOtherwise", "language=pascal", false, false, "/prog/", nullptr},
                      ParameterCase{"DebugInsideAWord", "nodebugging", std::nullopt, true, "/prog/", nullptr},
                      ParameterCase{"SeveralPiecesAndLines", "language=basic\r\ndebug searchpath=/daten", true, true,
                                    "/daten/", nullptr},
                      ParameterCase{"BlankSplitsAValue", "searchpath=/a b", std::nullopt, false, "/a/", nullptr},
                      ParameterCase{"OnePieceMatchesSeveral", "script=debug.vmf", std::nullopt, true, "/prog/",
                                    "debug.vmf"}),
    velmora::testing::caseName);

}  // namespace
}  // namespace velmora::scripting
