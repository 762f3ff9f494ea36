/*
 * Exercises loadLineSettings, saveLineSettings and createLineDevice against a registry hive that
 * belongs to the test. The round trip saves the sample and compares what loads back field by
 * field, then reads the raw stored texts to check their form. Other tests damage the store on
 * purpose, with the key file removed or with texts that cannot be parsed, and expect defaults
 * instead of errors. The last one checks which device class comes out of each backend.
 */
#include "contacts/telephonyconfig/line_settings.h"

#include "platform/registry/registry.h"
#include "platform/registry/tests/fresh_hive.h"
#include "platform/telephony/baresip_line.h"
#include "platform/telephony/simulated_line.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>

#include <memory>

namespace velmora::contacts {
namespace {

using registry::HKEY_CURRENT_USER;
using registry::Registry;

// Used to reach the stored texts directly, past loadLineSettings, so the key and the value names
// below are part of the stored format.
const QString kKey = QStringLiteral("\\Software\\korrand\\Services\\Tapi\\Velmora3\\Line");

// The backend and both ports differ from the defaults (5080 against 5060, 4450 against 4444), so a
// value lost on the way would show up as its default.
LineSettings sampleSettings() {
  LineSettings settings;
  settings.backend = LineBackend::Simulated;
  settings.account = {"4930111222", "sip.example.org", "Geheimwort-42", true};
  settings.options.program = "";  // an agent that already runs
  settings.options.listenAddress = "192.168.1.20";
  settings.options.sipPort = 5080;
  settings.options.controlPort = 4450;
  settings.options.dialDomain = "gateway.example.org:5062";
  return settings;
}

using LineSettingsTest = registry::FreshHive;

TEST_F(LineSettingsTest, NothingStoredGivesASipLineWithTheAgentDefaults) {
  const LineSettings settings = loadLineSettings();
  const telephony::BaresipOptions defaults;
  EXPECT_EQ(settings.backend, LineBackend::Sip);
  EXPECT_TRUE(settings.account.user.isEmpty());
  EXPECT_TRUE(settings.account.password.isEmpty());
  EXPECT_FALSE(settings.account.registerAtDomain);
  EXPECT_EQ(settings.options.program, defaults.program);
  EXPECT_EQ(settings.options.sipPort, defaults.sipPort);
  EXPECT_EQ(settings.options.controlPort, defaults.controlPort);
}

TEST_F(LineSettingsTest, SavedSettingsLoadBackAndThePasswordNeverLiesInTheClear) {
  const LineSettings saved = sampleSettings();
  saveLineSettings(saved);
  const LineSettings loaded = loadLineSettings();
  EXPECT_EQ(loaded.backend, saved.backend);
  EXPECT_EQ(loaded.account.user, saved.account.user);
  EXPECT_EQ(loaded.account.domain, saved.account.domain);
  EXPECT_EQ(loaded.account.password, saved.account.password);
  EXPECT_EQ(loaded.account.registerAtDomain, saved.account.registerAtDomain);
  EXPECT_EQ(loaded.options.program, "") << "an empty program is a setting, not a missing one";
  EXPECT_EQ(loaded.options.listenAddress, saved.options.listenAddress);
  EXPECT_EQ(loaded.options.sipPort, saved.options.sipPort);
  EXPECT_EQ(loaded.options.controlPort, saved.options.controlPort);
  EXPECT_EQ(loaded.options.dialDomain, saved.options.dialDomain);

  // The hive file is searched as plain text, and for the first part of the password only, so a
  // partly readable password fails too.
  const QString hive = fileText(HKEY_CURRENT_USER);
  EXPECT_FALSE(hive.contains("Geheimwort")) << hive.toStdString();
  Registry reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
  EXPECT_TRUE(reg.ReadString("Password").startsWith("protected:1:"));
  EXPECT_EQ(reg.ReadString("Backend"), "simulated");
  EXPECT_EQ(reg.ReadString("Register"), "1");
}

TEST_F(LineSettingsTest, PasswordWithoutItsKeyReadsAsEmpty) {
  saveLineSettings(sampleSettings());
  // Asserted because with the key file still in place the password would load normally and the
  // test would prove nothing.
  ASSERT_TRUE(QFile::remove(folder() + "/userkey"));
  const LineSettings loaded = loadLineSettings();
  EXPECT_TRUE(loaded.account.password.isEmpty());
  EXPECT_EQ(loaded.account.user, "4930111222");
}

TEST_F(LineSettingsTest, UnreadableTextsFallBackToTheDefaults) {
  Registry reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(kKey, true));
  // Each text fails in its own way: an unknown backend name, a number above the highest port
  // 65535, and a word where a number belongs.
  reg.WriteString("Backend", "telepathie");
  reg.WriteString("SipPort", "70000");
  reg.WriteString("ControlPort", "vier");
  const LineSettings loaded = loadLineSettings();
  EXPECT_EQ(loaded.backend, LineBackend::Sip);
  EXPECT_EQ(loaded.options.sipPort, 5060);
  EXPECT_EQ(loaded.options.controlPort, 4444);
}

TEST_F(LineSettingsTest, LineDeviceFollowsTheBackend) {
  QObject owner;
  LineSettings settings = sampleSettings();
  telephony::LineDevice* simulated = createLineDevice(settings, &owner);
  EXPECT_NE(qobject_cast<telephony::SimulatedLine*>(simulated), nullptr);
  EXPECT_EQ(simulated->parent(), &owner);

  settings.backend = LineBackend::Sip;
  telephony::LineDevice* sip = createLineDevice(settings, &owner);
  ASSERT_NE(qobject_cast<telephony::BaresipLine*>(sip), nullptr);
  EXPECT_EQ(sip->parent(), &owner);
  // first() must not be called on an empty list, so the size is asserted before the name is looked
  // at.
  ASSERT_EQ(sip->lineNames().size(), 1);
  EXPECT_TRUE(sip->lineNames().first().contains("4930111222")) << sip->lineNames().first().toStdString();
}

}  // namespace
}  // namespace velmora::contacts
