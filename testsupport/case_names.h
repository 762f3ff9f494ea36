#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

// Readable names for the cases of parameterised tests, so that a failing
// case is named in the test output and CTest (and can be run alone with
// -R) by what it is, not by its place in the table.
namespace velmora::testing {

// Names each case after its `name` member:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(cases), velmora::testing::caseName);
struct CaseName {
  template <class Info>
  std::string operator()(const Info& test) const {
    return std::string(test.param.name);
  }
};
inline constexpr CaseName caseName{};

// A name made of a text of the case (its input): letters and digits are
// kept, every other run of characters becomes one "_". The case's number
// comes first, which keeps two similar texts apart ("3_CFG_GUI",
// "4_Empty").
inline std::string caseNameFromText(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index) + '_';
  const std::size_t start = name.size();
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
      name += c;
    } else if (name.size() > start && name.back() != '_') {
      name += '_';
    }
  }
  while (name.size() > start && name.back() == '_') name.pop_back();
  return name.size() > start ? name : name + "Empty";
}

}  // namespace velmora::testing
