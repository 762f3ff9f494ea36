// The layout file of a desktop scheme: written and read back, and texts
// that are no layout.

#include "desk/datafields/layout_file.h"

#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

namespace velmora::desk {
namespace {

TEST(LayoutFile, BandsComeBackAsTheyWereWritten) {
  const std::vector<LayoutBand> bands = {
      {0, false, 420, "Adresse"}, {3, false, 300, "Technik; Wartung"}, {5, true, 640, "Verträge"}, {-1, true, 0, ""}};
  const LayoutReadResult read = readLayout(writeLayout(bands));
  ASSERT_TRUE(read.bands) << read.error.toStdString();
  EXPECT_EQ(*read.bands, bands);
}

TEST(LayoutFile, OtherKeysAndWindowsLineEndsAreFine) {
  const LayoutReadResult read = readLayout("\r\n[Velmora-Desktop]\r\nVersion=2\r\nFarbe=blau\r\nBand=2;1;100;G\r\n");
  ASSERT_TRUE(read.bands);
  EXPECT_EQ(*read.bands, (std::vector<LayoutBand>{{2, true, 100, "G"}}));
}

TEST(LayoutFile, ADamagedFileIsRefusedAsAWhole) {
  for (const char* damaged : {"", "Band=1;0;100;G\n", "[Velmora-Desktop]\nBand=1;2;100;G\n",
                              "[Velmora-Desktop]\nBand=eins;0;100;G\n", "[Velmora-Desktop]\nBand=1;0;100\n",
                              "[Velmora-Desktop]\nBand=1;0;-5;G\n", "[Velmora-Desktop]\nBand=1;0;100;G\xff\n"}) {
    const LayoutReadResult read = readLayout(QByteArray(damaged));
    EXPECT_FALSE(read.bands) << damaged;
    EXPECT_FALSE(read.error.isEmpty()) << damaged;
  }
}

}  // namespace
}  // namespace velmora::desk
