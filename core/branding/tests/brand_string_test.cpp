// Branding texts: the one-entry cache, the texts built from them, and the
// real branding library behind them.
#include "core/branding/brand_string.h"

#include "core/branding/brand_links.h"
#include "core/branding/brand_messages.h"
#include "satellites/branding/kvrvmcustom.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

// A branding source that answers "Text<n>" (or nothing) and counts the calls.
struct FakeBranding {
  static inline int calls = 0;
  static inline bool empty = false;
  static const char* lookup(std::uint32_t kind) {
    ++calls;
    static std::string answer;
    answer = empty ? std::string() : "Text" + std::to_string(kind);
    return answer.c_str();
  }
};

class BrandStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeBranding::calls = 0;
    FakeBranding::empty = false;
    setBrandTextLookup(&FakeBranding::lookup);
  }
  void TearDown() override { setBrandTextLookup(nullptr); }
};

TEST_F(BrandStrings, CachedAnswerIsGivenWithoutAskingAgain) {
  EXPECT_EQ(GetBrandString(5, QStringLiteral("Velmora")), u"Text5");
  EXPECT_EQ(GetBrandString(5, QStringLiteral("velmora")), u"Text5");
  EXPECT_EQ(FakeBranding::calls, 1);
}

// An open text must not carry one call site's default to the next one.
TEST_F(BrandStrings, EmptyAnswerGivesEachCallItsOwnDefault) {
  FakeBranding::empty = true;
  EXPECT_EQ(GetBrandString(7, QString()), QString());
  EXPECT_EQ(GetBrandString(7, QStringLiteral("velmora")), u"velmora");
  EXPECT_EQ(GetBrandString(7, QStringLiteral("Korrand")), u"Korrand");
  EXPECT_EQ(FakeBranding::calls, 1);
}

TEST_F(BrandStrings, CacheHoldsOneEntry) {
  EXPECT_EQ(GetBrandString(7, QStringLiteral("d")), u"Text7");
  EXPECT_EQ(GetBrandString(8, QStringLiteral("d")), u"Text8");
  EXPECT_EQ(GetBrandString(7, QStringLiteral("d")), u"Text7");
  EXPECT_EQ(FakeBranding::calls, 3) << "alternating numbers ask the library again";
  resetBrandStringCache();
  GetBrandString(7, QStringLiteral("d"));
  EXPECT_EQ(FakeBranding::calls, 4);
}

TEST_F(BrandStrings, EmptyBrandingGivesTheDefaultsInEveryMessage) {
  FakeBranding::empty = true;
  const TBrandMessages m = BuildBrandMessages();
  for (const QString* text : {&m.MsgReorganisationFailed, &m.MsgWaitThreads, &m.MsgClosing, &m.MsgCtiActivated,
                              &m.MsgOldAddressList, &m.MsgUpdateScriptMissing, &m.MsgInstallMode, &m.MsgUpdateLoaded,
                              &m.MsgTenantUpdateWithBackup, &m.MsgTenantUpdateNoBackup}) {
    EXPECT_TRUE(text->contains(u"velmora")) << text->toStdString();
  }
  EXPECT_EQ(m.MsgClosing, u"Beende velmora");
  EXPECT_EQ(m.MsgWaitThreads, u"[velmora] Warten Sie auf %s Threads zur Beendigung ...");
  EXPECT_TRUE(m.MsgInstallMode.startsWith(u"velmora wird im Installations-Modus"));
  EXPECT_TRUE(m.MsgInstallMode.contains(u"aus dem velmora Programmordner"));
  EXPECT_TRUE(m.MsgEventFileMissing.contains(u"Prüfen Sie das  System-Verzeichnis \\System\\ auf"))
      << "the product name defaults to nothing here";
  EXPECT_TRUE(m.MsgDataFieldDeleteError.endsWith(u"(visit c:\\velmora.log)."));
  EXPECT_TRUE(m.MsgDownloadFailed.contains(u"von der Korrand Download-Webseite"));
  EXPECT_TRUE(m.MsgReorganisationFailed.contains(u"abgeschlossen werden.\r\nPrüfen Sie"));

  const TBrandLinks links = BuildBrandLinks();
  EXPECT_FALSE(links.LinkProductPage.isEmpty());
  EXPECT_FALSE(links.LinkMakerHome.isEmpty());
}

TEST_F(BrandStrings, MessagesTakeTheBrandsTexts) {
  const TBrandMessages m = BuildBrandMessages();
  EXPECT_EQ(m.MsgClosing, u"Beende Text7");
  EXPECT_TRUE(m.MsgDataFieldDeleteError.endsWith(u"(visit c:\\Text5.log)."));
  EXPECT_TRUE(m.MsgDownloadFailed.contains(u"von der Text8 Download-Webseite"));
  EXPECT_TRUE(m.MsgDownloadFailed.endsWith(u" Text9"));
  const TBrandLinks links = BuildBrandLinks();
  EXPECT_EQ(links.LinkProductPage, u"Text13");
  EXPECT_EQ(links.LinkMakerHome, u"Text14");
}

// Through the branding library, as the program sets it: its cp1252 bytes
// arrive as the right characters.
TEST(BrandLibrary, TextsArriveDecodedFromCodePage1252) {
  setBrandTextLookup(&vMGetStr);
  const QString title = GetBrandString(2, QStringLiteral("default"));
  EXPECT_TRUE(title.contains(u"für")) << title.toStdString();
  EXPECT_EQ(GetBrandString(8, QString()), u"Korrand");
  EXPECT_EQ(GetBrandString(6, QStringLiteral("leer")), u"leer") << "an empty text gives the default";
  EXPECT_EQ(BrandMessages().MsgClosing, u"Beende " + GetBrandString(7, QString()));
  setBrandTextLookup(nullptr);
}

TEST(BrandLibrary, WithoutALookupEveryTextIsItsDefault) {
  setBrandTextLookup(nullptr);
  EXPECT_EQ(GetBrandString(8, QStringLiteral("Korrand")), u"Korrand");
  EXPECT_EQ(GetBrandString(8, QString()), QString());
}

}  // namespace
}  // namespace velmora::core
