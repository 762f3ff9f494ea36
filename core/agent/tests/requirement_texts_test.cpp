#include "core/agent/requirement_texts.h"

#include "core/branding/brand_string.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

TEST(RequirementTexts, NameTheProductOrVelmoraWhenTheBrandingLeavesItOpen) {
  setBrandTextLookup([](std::uint32_t) -> const char* { return ""; });
  EXPECT_EQ(
      MsgOldOperatingSystem(),
      QStringLiteral("Diese Version von velmora ist nicht kompatibel mit Windows 95(TM). Besorge Dir ein Update auf "
                     "Windows 98(TM), Windows ME(TM), Windows 2000(TM), Windows NT (TM) oder Windows XP(TM). Um das "
                     "ganze Leistungspotential und das neue Look & Feel von velmora zu nutzen, empfiehlt sich "
                     "Windows XP als Betriebsystem."));
  EXPECT_EQ(MsgLowScreenResolution(),
            QStringLiteral("Dein Computer verwendet eine geringe Bildschrimauflösung. velmora benötigt mindestens eine "
                           "Auflösung von 800x600 Pixel oder höher. Du kannst die Auflösung in der Windows "
                           "Systemsteuerung unter \"Anzeige\" (Registrerkarte \"Einstellung\") ändern."));
  setBrandTextLookup(nullptr);
}

}  // namespace
}  // namespace velmora::core
