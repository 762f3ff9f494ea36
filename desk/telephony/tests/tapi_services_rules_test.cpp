/*
 * Tests the two pure calculations of the lookup, shortening a number and weighing a hit, without a
 * database or a session.
 */
#include "desk/telephony/tapi_services.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

// Mode 0 cuts from the front, mode 1 from the end, and other modes cut nothing. A count of the
// length or more gives an empty text, a negative one the whole number.
TEST(TapiServicesRules, CutNumberRemovesFromTheFrontOrTheEnd) {
  const struct {
    const char* number;
    int count;
    int mode;
    const char* part;
  } cases[] = {
      {"030123456", 0, 0, "030123456"},  {"030123456", 2, 0, "0123456"},    {"030123456", 9, 0, ""},
      {"030123456", 12, 0, ""},          {"030123456", -1, 0, "030123456"}, {"030123456", 2, 1, "0301234"},
      {"030123456", 9, 1, ""},           {"030123456", 12, 1, ""},          {"030123456", 3, 2, "030123456"},
      {"030123456", 3, -1, "030123456"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TTapiServices::CutNumber(QLatin1String(c.number), c.count, c.mode), QLatin1String(c.part))
        << c.number << " " << c.count << " mode " << c.mode;
}

TEST(TapiServicesRules, HitWeightFromRowsAndPasses) {
  const struct {
    int rows;
    int passes;
    int weight;
  } cases[] = {
      {0, 0, 0},   {0, 3, 0},  {3, 0, 0},  {-1, 2, 0},  // nothing found or not run
      {1, 1, 100}, {3, 1, 33}, {1, 2, 50}, {1, 3, 33},  // one of them below 2: 100 div (R x D)
      {2, 2, 50},  {2, 3, 50}, {3, 4, 16}, {2, 5, 25},  // otherwise 100 div (R x (D div 2))
  };
  // An empty context is enough, as the weight comes from the two counters alone. For 3 rows and 4
  // passes, 4 div 2 = 2 and 100 div 6 = 16.
  TTapiServices service({});
  for (const auto& c : cases) {
    service.LastRecCount = c.rows;
    service.DurchlaufZ = c.passes;
    EXPECT_EQ(service.TrefferW(), c.weight) << c.rows << " rows, " << c.passes << " passes";
  }
}

}  // namespace
}  // namespace velmora::desk
