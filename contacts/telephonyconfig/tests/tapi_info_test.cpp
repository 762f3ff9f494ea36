/*
 * Checks how a vMTapiInfo is saved to and loaded from the registry, where the machine's hive comes
 * first and the user's hive is the fallback. Several tests save a complete configuration and load
 * it into a second object, others write single texts by hand to see how each missing or unreadable
 * value is replaced. The fallback tests make hives unwritable by putting a folder or a file in the
 * way, then check which hive holds the configuration afterwards.
 */
#include "contacts/telephonyconfig/tapi_info.h"

#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/registry/tests/fresh_hive.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace velmora::contacts {
namespace {

using registry::HKEY_CURRENT_USER;
using registry::HKEY_LOCAL_MACHINE;
using registry::Registry;

const QString kKey = QStringLiteral("\\Software\\korrand\\Services\\Tapi\\Velmora3");

// The flags and numbers differ from what Load gives for missing values, for example 3 rings
// against -1 and HangUpWhenBusy false against true, so a value that was not stored cannot pass as
// loaded.
vMTapiInfo completeConfiguration() {
  vMTapiInfo info;
  info.Version = vMTapiInfo::testedVersion();
  info.Line_Name = QStringLiteral("Leitung 1");
  info.Phone_Name = QStringLiteral("Telefon 1, Headset");
  info.UsePhone = true;
  info.UseHold = true;
  info.UsePhoneButton = true;
  info.RingsToAnswer = 3;
  info.Volume = 40000;
  info.Gain = 12000;
  info.HangUpWhenBusy = false;
  info.CallPrivilege = 4;
  info.MediaMode = 8;
  return info;
}

// Leaves out ApplicationName, which Save and Load set themselves. A new stored field has to be
// added here, or the round trips will not notice its loss.
void expectSameConfiguration(const vMTapiInfo& loaded, const vMTapiInfo& saved) {
  EXPECT_EQ(loaded.Version, saved.Version);
  EXPECT_EQ(loaded.Line_Name, saved.Line_Name);
  EXPECT_EQ(loaded.Phone_Name, saved.Phone_Name);
  EXPECT_EQ(loaded.UsePhone, saved.UsePhone);
  EXPECT_EQ(loaded.UseHold, saved.UseHold);
  EXPECT_EQ(loaded.UsePhoneButton, saved.UsePhoneButton);
  EXPECT_EQ(loaded.RingsToAnswer, saved.RingsToAnswer);
  EXPECT_EQ(loaded.Volume, saved.Volume);
  EXPECT_EQ(loaded.Gain, saved.Gain);
  EXPECT_EQ(loaded.HangUpWhenBusy, saved.HangUpWhenBusy);
  EXPECT_EQ(loaded.CallPrivilege, saved.CallPrivilege);
  EXPECT_EQ(loaded.MediaMode, saved.MediaMode);
}

// Writes text values into the machine's configuration key.
void writeMachineValues(const QList<std::pair<QString, QString>>& values) {
  Registry reg(HKEY_LOCAL_MACHINE);
  // A failing ASSERT leaves only this helper; the calling test is marked as failed but runs on.
  ASSERT_TRUE(reg.OpenKey(kKey, true));
  for (const auto& [name, value] : values) reg.WriteString(name, value);
}

using TapiInfoTest = registry::FreshHive;

TEST_F(TapiInfoTest, VersionTextsDifferAndTheMarkerSaysUntested) {
  EXPECT_NE(vMTapiInfo::testedVersion(), vMTapiInfo::untestedMarker());
  EXPECT_TRUE(vMTapiInfo::untestedMarker().endsWith("(Not Tested Mode)"));
  // A freshly constructed object is not the same as one loaded from a missing key: here
  // HangUpWhenBusy is false and RingsToAnswer 0, after such a Load they are true and -1.
  vMTapiInfo info;
  EXPECT_EQ(info.Version, vMTapiInfo::untestedMarker());
  EXPECT_FALSE(info.tested());
  EXPECT_FALSE(info.HangUpWhenBusy);
  EXPECT_EQ(info.RingsToAnswer, 0);
}

TEST_F(TapiInfoTest, SavedConfigurationLoadsBackFromTheMachineSettingsAsTexts) {
  const vMTapiInfo saved = completeConfiguration();
  // Save sets ApplicationName on the object it is called on, so it works on a copy and the
  // expected values stay untouched.
  vMTapiInfo writer = saved;
  writer.Save(kTapiApplicationName);
  EXPECT_EQ(writer.ApplicationName, kTapiApplicationName);

  vMTapiInfo loaded;
  loaded.Load(kTapiApplicationName);
  expectSameConfiguration(loaded, saved);
  EXPECT_TRUE(loaded.tested());
  EXPECT_EQ(loaded.ApplicationName, kTapiApplicationName);

  Registry reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKeyReadOnly(kKey));
  // Twelve is also the number of fields expectSameConfiguration compares; a further stored value
  // changes both.
  EXPECT_EQ(reg.GetValueNames().size(), 12);
  for (const QString& name : reg.GetValueNames())
    EXPECT_THROW(reg.ReadInteger(name), registry::RegistryError) << name.toStdString();
  EXPECT_EQ(reg.ReadString("Rings"), "3");
  EXPECT_EQ(reg.ReadString("HoldPhone"), "1");
  EXPECT_EQ(reg.ReadString("HangUpWhenBusy"), "0");
  EXPECT_EQ(reg.ReadString("CallPrivileg"), "4");
  EXPECT_EQ(reg.ReadString("DefaultVolume"), "40000");
  // A save that reached the machine's hive leaves no key behind for the user.
  EXPECT_FALSE(Registry(HKEY_CURRENT_USER).KeyExists(kKey));
}

TEST_F(TapiInfoTest, MissingKeyGivesTheUntestedDefaultsAndKeepsTheNames) {
  // Starts from a filled object, so the defaults below can only come from Load overwriting the old
  // values.
  vMTapiInfo info = completeConfiguration();
  info.Load(kTapiApplicationName);
  EXPECT_EQ(info.Version, vMTapiInfo::untestedMarker());
  EXPECT_FALSE(info.tested());
  EXPECT_TRUE(info.HangUpWhenBusy) << "a missing value means: hang up when busy";
  EXPECT_EQ(info.RingsToAnswer, -1);
  EXPECT_EQ(info.CallPrivilege, -1);
  EXPECT_EQ(info.MediaMode, -1);
  EXPECT_FALSE(info.UsePhone || info.UseHold || info.UsePhoneButton);
  EXPECT_EQ(info.Volume, 0);
  EXPECT_EQ(info.Gain, 0);
  // The line and phone names have no default of their own.
  EXPECT_EQ(info.Line_Name, "Leitung 1");
  EXPECT_EQ(info.Phone_Name, "Telefon 1, Headset");
}

TEST_F(TapiInfoTest, ValuesAreReadEachWithItsDefault) {
  struct Case {
    const char* rings;  // nullptr: missing
    int ringsToAnswer;
    const char* hangUp;
    bool hangUpWhenBusy;
  };
  // The two values vary independently: with "2" rings and no hang-up text, the rings are read as 2
  // while the other value still takes its default true.
  const Case cases[] = {
      {"-1", -1, "0", false},       {"0", 0, "1", true},      {"2", 2, nullptr, true},
      {nullptr, -1, nullptr, true}, {"zwei", -1, "ja", true},  // unreadable texts count as missing
  };
  for (const Case& c : cases) {
    // Without this the "2" written by the third case would still be there in the fourth, which
    // expects missing rings and -1.
    Registry(HKEY_LOCAL_MACHINE).DeleteKey(kKey);
    // Makes sure the key exists and counts as tested, so what follows depends on the single values
    // and not on a missing key.
    writeMachineValues({{"Version", vMTapiInfo::testedVersion()}});
    if (c.rings) writeMachineValues({{"Rings", c.rings}});
    if (c.hangUp) writeMachineValues({{"HangUpWhenBusy", c.hangUp}});
    vMTapiInfo info;
    info.Load(kTapiApplicationName);
    EXPECT_TRUE(info.tested());
    EXPECT_EQ(info.RingsToAnswer, c.ringsToAnswer) << (c.rings ? c.rings : "missing");
    EXPECT_EQ(info.HangUpWhenBusy, c.hangUpWhenBusy) << (c.hangUp ? c.hangUp : "missing");
  }
}

TEST_F(TapiInfoTest, NumberStoredByAnotherToolCountsAsMissing) {
  writeMachineValues({{"Version", vMTapiInfo::testedVersion()}});
  Registry reg(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey(kKey, false));
  // Stored as a number, the 4 is neither used nor reported as an error; the rings fall back to -1.
  reg.WriteInteger("Rings", 4);
  vMTapiInfo info;
  info.Load(kTapiApplicationName);
  EXPECT_EQ(info.RingsToAnswer, -1);
}

TEST_F(TapiInfoTest, UnwritableMachineSettingsKeepTheConfigurationForTheUser) {
  // A folder where the machine's hive file belongs: it can be neither read
  // nor written (also for root).
  ASSERT_TRUE(QDir().mkpath(registry::hiveFilePath(HKEY_LOCAL_MACHINE)));
  const vMTapiInfo saved = completeConfiguration();
  vMTapiInfo writer = saved;
  EXPECT_NO_THROW(writer.Save(kTapiApplicationName));
  EXPECT_TRUE(Registry(HKEY_CURRENT_USER).KeyExists(kKey));

  // Loading has to fall back in the same way as saving, since the machine's hive is still blocked
  // here.
  vMTapiInfo loaded;
  loaded.Load(kTapiApplicationName);
  expectSameConfiguration(loaded, saved);

  // Once the machine settings can be written again they take the
  // configuration, and the user's copy goes, but not what else the user
  // keeps under the key (the line settings).
  Registry user(HKEY_CURRENT_USER);
  // A subkey with a value of its own, to show that removing the user's copy clears the values of
  // the key but spares what lies below it.
  ASSERT_TRUE(user.OpenKey(kKey + "\\Line", true));
  user.WriteString("User", "4930111222");
  ASSERT_TRUE(QDir(registry::hiveFilePath(HKEY_LOCAL_MACHINE)).removeRecursively());
  // Changed from 3 to 5 so that the last Load tells the two copies apart: 3 would mean the old
  // user copy was read.
  writer.RingsToAnswer = 5;
  writer.Save(kTapiApplicationName);

  Registry userCopy(HKEY_CURRENT_USER);
  // The key still opens because its subkey is kept; only its values are gone.
  ASSERT_TRUE(userCopy.OpenKeyReadOnly(kKey));
  EXPECT_TRUE(userCopy.GetValueNames().isEmpty());
  ASSERT_TRUE(userCopy.OpenKeyReadOnly(kKey + "\\Line"));
  EXPECT_EQ(userCopy.ReadString("User"), "4930111222");
  loaded.Load(kTapiApplicationName);
  EXPECT_EQ(loaded.RingsToAnswer, 5);
}

TEST_F(TapiInfoTest, MachineSettingsWinOverAUserCopy) {
  Registry user(HKEY_CURRENT_USER);
  ASSERT_TRUE(user.OpenKey(kKey, true));
  user.WriteString("LineName", "Alte Leitung");
  // The user copy carries the tested version too, so it loses only because the machine's settings
  // come first and not because it looks untested.
  user.WriteString("Version", vMTapiInfo::testedVersion());
  writeMachineValues({{"Version", vMTapiInfo::testedVersion()}, {"LineName", "Neue Leitung"}});
  vMTapiInfo loaded;
  loaded.Load(kTapiApplicationName);
  EXPECT_EQ(loaded.Line_Name, "Neue Leitung");
}

TEST_F(TapiInfoTest, SaveFailsWhenNeitherSettingsCanBeWritten) {
  // The registry folder is a file: no hive can be written.
  const QString blocked = folder() + "/blocked";
  QFile file(blocked);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // From here on both hives would have to lie below a plain file, so the fallback to the user's
  // hive fails as well and Save has to throw.
  useFolder(blocked);
  vMTapiInfo info = completeConfiguration();
  EXPECT_THROW(info.Save(kTapiApplicationName), registry::RegistryError);
}

}  // namespace
}  // namespace velmora::contacts
