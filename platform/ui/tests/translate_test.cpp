#include "platform/ui/translate.h"

#include "platform/ui/mo_catalogue.h"
#include "platform/ui/translation_catalogue.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>

namespace velmora::ui {
namespace {

const QString kSample = QStringLiteral(VELMORA_SAMPLE_MO);

class TranslationCatalogue : public ::testing::Test {
 protected:
  void TearDown() override { clearTranslationCatalogue(); }
};

TEST_F(TranslationCatalogue, TextsComeFromTheCatalogueOrStayGerman) {
  ASSERT_TRUE(loadTranslationCatalogue(kSample));
  struct Case {
    const char* source;
    const char* shown;
  };
  const Case cases[] = {
      {"Adresse löschen", "Delete address"},  // UTF-8 message
      {"Hilfe", "Help"},
      {"Übersetzt nicht", "Übersetzt nicht"},  // empty translation
      {"Datei", "Datei"},                      // only with a context
      {"Eine Adresse", "One address"},         // first plural form
      {"Nicht im Katalog", "Nicht im Katalog"},
  };
  for (const Case& c : cases) EXPECT_EQ(translate(c.source), QString::fromUtf8(c.shown)) << c.source;
  clearTranslationCatalogue();
  EXPECT_EQ(translate("Hilfe"), "Hilfe");
}

TEST_F(TranslationCatalogue, AShownTranslationLeadsBackToItsSource) {
  ASSERT_TRUE(loadTranslationCatalogue(kSample));
  clearTranslationCatalogue();  // the source is still known after the switch
  EXPECT_EQ(sourceOfShownText(QStringLiteral("Delete address")), QStringLiteral("Adresse löschen"));
  EXPECT_EQ(sourceOfShownText(QStringLiteral("Kunde")), QStringLiteral("Kunde"));
}

TEST_F(TranslationCatalogue, ABrokenFileLoadsNothing) {
  ASSERT_TRUE(loadTranslationCatalogue(kSample));
  const QString broken = velmora::testing::tempDir() + QStringLiteral("/broken.mo");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QFile sample(kSample);
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  file.write(sample.read(40));  // the header only: the tables point past the end
  file.close();
  EXPECT_FALSE(readMoCatalogue(broken).has_value());
  EXPECT_FALSE(loadTranslationCatalogue(broken));
  EXPECT_EQ(translate("Hilfe"), "Hilfe");  // the failed load drops the former catalogue
  EXPECT_FALSE(loadTranslationCatalogue(velmora::testing::tempDir() + QStringLiteral("/fehlt.mo")));
}

}  // namespace
}  // namespace velmora::ui
