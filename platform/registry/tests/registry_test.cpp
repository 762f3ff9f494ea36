#include "platform/registry/registry.h"

#include "platform/registry/registry_error.h"
#include "platform/registry/tests/fresh_hive.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace velmora::registry {
namespace {

const QString kVelm1 = QStringLiteral("Software\\korrand\\velm1");

using RegistryTest = FreshHive;

// Runs an operation and returns the kind of RegistryError it threw.
std::optional<RegistryError::Kind> errorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RegistryError& error) {
    EXPECT_FALSE(error.message().isEmpty());
    return error.kind();
  }
  return std::nullopt;
}

TEST_F(RegistryTest, OpeningAMissingKeyFailsUnlessItMayBeCreated) {
  Registry reg;
  EXPECT_FALSE(reg.OpenKey(kVelm1, false));
  EXPECT_FALSE(reg.KeyExists(kVelm1));
  EXPECT_FALSE(reg.OpenKeyReadOnly(kVelm1));
  EXPECT_TRUE(fileText(HKEY_CURRENT_USER).isEmpty());  // failed opens write nothing

  ASSERT_TRUE(reg.OpenKey(kVelm1, true));
  EXPECT_EQ(reg.CurrentPath(), kVelm1);
  // The created key is stored at once, empty as it is.
  EXPECT_TRUE(fileText(HKEY_CURRENT_USER).contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\korrand\\velm1]")));
  EXPECT_TRUE(Registry().KeyExists(kVelm1));
}

TEST_F(RegistryTest, KeysAreRelativeToTheOpenKeyUnlessTheyStartWithASeparator) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kVelm1, true));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("SubSystem"), true));
  EXPECT_EQ(reg.CurrentPath(), kVelm1 + QStringLiteral("\\SubSystem"));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\korrand"), false));
  EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\korrand"));
  EXPECT_TRUE(reg.KeyExists(QStringLiteral("velm1\\SubSystem")));
  // A trailing separator names the same key.
  EXPECT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\korrand\\velm1\\SubSystem\\"), false));
  EXPECT_EQ(reg.CurrentPath(), kVelm1 + QStringLiteral("\\SubSystem"));
  // A failed open leaves the open key as it was.
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Missing"), false));
  EXPECT_EQ(reg.CurrentPath(), kVelm1 + QStringLiteral("\\SubSystem"));
}

TEST_F(RegistryTest, NamesIgnoreLetterCaseAndKeepTheirSpelling) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\korrand\\velm1\\Env"), true));
  reg.WriteString(QStringLiteral("Xtrasearch"), QStringLiteral("1"));
  reg.WriteString(QStringLiteral("xtrasearch"), QStringLiteral("0"));
  EXPECT_EQ(reg.GetValueNames(), QStringList{QStringLiteral("Xtrasearch")});
  EXPECT_EQ(reg.ReadString(QStringLiteral("XTRASEARCH")), QStringLiteral("0"));

  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\KORRAND\\VELM1\\ENV"), true));
  EXPECT_TRUE(reg.ValueExists(QStringLiteral("xTraSearch")));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\software\\korrand"), false));
  EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("velm1")});
}

TEST_F(RegistryTest, ADoubledSeparatorIsPartOfTheKey) {
  const QString doubled = QStringLiteral("Software\\korrand\\velm4\\\\system\\update");
  const QString single = QStringLiteral("Software\\korrand\\velm4\\system\\update");
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(doubled, true));
  reg.WriteString(QStringLiteral("LoadStatus"), QStringLiteral("INSTALL"));
  EXPECT_EQ(reg.CurrentPath(), doubled);
  EXPECT_FALSE(reg.KeyExists(QLatin1Char('\\') + single));

  ASSERT_TRUE(reg.OpenKey(QLatin1Char('\\') + single, true));
  reg.WriteString(QStringLiteral("LoadStatus"), QString());

  EXPECT_TRUE(fileText(HKEY_CURRENT_USER)
                  .contains(QStringLiteral("[HKEY_CURRENT_USER\\Software\\korrand\\velm4\\\\system\\update]\n"
                                           "\"LoadStatus\"=\"INSTALL\"")));
  ASSERT_TRUE(reg.OpenKeyReadOnly(QLatin1Char('\\') + doubled));
  EXPECT_EQ(reg.ReadString(QStringLiteral("LoadStatus")), QStringLiteral("INSTALL"));
}

TEST_F(RegistryTest, ValuesKeepTheirKind) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kVelm1 + QStringLiteral("\\SubSystem"), true));
  for (const int number : {0, 1, -1, INT_MIN, INT_MAX}) {
    reg.WriteInteger(QStringLiteral("ClientNo"), number);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("clientno")), number);
  }
  reg.WriteInteger(QStringLiteral("ClientNo"), -1);
  EXPECT_TRUE(fileText(HKEY_CURRENT_USER).contains(QStringLiteral("\"ClientNo\"=dword:ffffffff\n")));

  const QString text = QStringLiteral("C:\\Daten\\ \"zitiert\"\nZeile 2 – Grüße");
  reg.WriteString(QStringLiteral("Client"), text);
  EXPECT_EQ(reg.ReadString(QStringLiteral("Client")), text);
  reg.WriteString(QString(), QStringLiteral("Vorgabe"));  // the default value
  EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("Vorgabe"));
  EXPECT_EQ(reg.GetValueNames(), (QStringList{QStringLiteral("ClientNo"), QStringLiteral("Client"), QString()}));

  // Writing another kind replaces the kind, as on Windows.
  reg.WriteString(QStringLiteral("ClientNo"), QStringLiteral("3"));
  EXPECT_EQ(reg.ReadString(QStringLiteral("ClientNo")), QStringLiteral("3"));
}

TEST_F(RegistryTest, ReadingTheWrongKindOrAMissingValue) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kVelm1, true));
  reg.WriteInteger(QStringLiteral("Number"), 7);
  reg.WriteString(QStringLiteral("Text"), QStringLiteral("7"));

  struct Case {
    const char* name;
    std::function<void()> read;
    std::optional<RegistryError::Kind> error;
  };
  const Case cases[] = {
      {"string from a dword", [&] { reg.ReadString(QStringLiteral("Number")); }, RegistryError::Kind::InvalidDataType},
      {"integer from a string", [&] { reg.ReadInteger(QStringLiteral("Text")); }, RegistryError::Kind::InvalidDataType},
      {"integer that is missing", [&] { reg.ReadInteger(QStringLiteral("None")); }, RegistryError::Kind::ValueNotFound},
      {"string that is missing", [&] { EXPECT_EQ(reg.ReadString(QStringLiteral("None")), QString()); }, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.read), c.error) << c.name;
}

TEST_F(RegistryTest, OperationsThatNeedAnOpenOrWritableKey) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kVelm1, true));
  reg.WriteString(QStringLiteral("Kept"), QStringLiteral("yes"));
  ASSERT_TRUE(reg.OpenKeyReadOnly(QLatin1Char('\\') + kVelm1));
  EXPECT_EQ(reg.ReadString(QStringLiteral("Kept")), QStringLiteral("yes"));

  using Kind = RegistryError::Kind;
  EXPECT_EQ(errorOf([&] { reg.WriteString(QStringLiteral("Kept"), QStringLiteral("no")); }), Kind::ReadOnly);
  EXPECT_EQ(errorOf([&] { reg.WriteInteger(QStringLiteral("Kept"), 1); }), Kind::ReadOnly);
  EXPECT_EQ(errorOf([&] { reg.DeleteValue(QStringLiteral("Kept")); }), Kind::ReadOnly);
  EXPECT_EQ(errorOf([&] { reg.CreateKey(QStringLiteral("Sub")); }), Kind::ReadOnly);
  EXPECT_EQ(errorOf([&] { reg.writeStringList(QStringLiteral("List"), {}); }), Kind::ReadOnly);
  EXPECT_EQ(reg.ReadString(QStringLiteral("Kept")), QStringLiteral("yes"));

  // Opening again for writing lifts the restriction.
  ASSERT_TRUE(reg.OpenKey(QLatin1Char('\\') + kVelm1, false));
  EXPECT_TRUE(reg.DeleteValue(QStringLiteral("Kept")));

  reg.CloseKey();
  EXPECT_EQ(reg.CurrentPath(), QString());
  EXPECT_EQ(errorOf([&] { reg.ReadString(QStringLiteral("Kept")); }), Kind::NoKeyOpen);
  EXPECT_EQ(errorOf([&] { reg.WriteString(QStringLiteral("Kept"), QString()); }), Kind::NoKeyOpen);
  EXPECT_EQ(errorOf([&] { reg.GetValueNames(); }), Kind::NoKeyOpen);
  // Key operations without an open key start at the root.
  EXPECT_TRUE(reg.KeyExists(kVelm1));
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
  Registry reg;
  ASSERT_TRUE(reg.OpenKey(kVelm1 + QStringLiteral("\\SubSystem\\MultiServer\\Servers"), true));
  reg.WriteString(QStringLiteral("1"), QStringLiteral("Standard"));
  ASSERT_TRUE(reg.CreateKey(QStringLiteral("\\") + kVelm1 + QStringLiteral("\\SubSystem\\MultiServer\\URLS")));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\") + kVelm1 + QStringLiteral("\\SubSystem"), false));
  reg.WriteString(QStringLiteral("Client"), QStringLiteral("Standard"));

  EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Missing")));
  EXPECT_FALSE(reg.DeleteKey(QStringLiteral("Missing")));
  EXPECT_TRUE(reg.DeleteKey(QStringLiteral("multiserver")));  // with every subkey
  EXPECT_FALSE(reg.KeyExists(QStringLiteral("MultiServer\\Servers")));
  EXPECT_TRUE(reg.GetKeyNames().isEmpty());
  EXPECT_EQ(reg.ReadString(QStringLiteral("Client")), QStringLiteral("Standard"));
  EXPECT_FALSE(fileText(HKEY_CURRENT_USER).contains(QStringLiteral("MultiServer")));
  EXPECT_FALSE(reg.DeleteKey(QStringLiteral("\\")));  // the root stays
}

TEST_F(RegistryTest, WritingIntoAKeyDeletedMeanwhileFails) {
  Registry user;
  Registry other;
  ASSERT_TRUE(user.OpenKey(kVelm1 + QStringLiteral("\\SubSystem\\MultiServer"), true));
  ASSERT_TRUE(other.DeleteKey(kVelm1 + QStringLiteral("\\SubSystem")));
  EXPECT_EQ(errorOf([&] { user.WriteString(QStringLiteral("x"), QStringLiteral("y")); }),
            RegistryError::Kind::KeyNotFound);
  EXPECT_EQ(user.ReadString(QStringLiteral("x")), QString());
  EXPECT_FALSE(other.KeyExists(kVelm1 + QStringLiteral("\\SubSystem")));  // not brought back
}

TEST_F(RegistryTest, TheTwoHivesAreSeparateFiles) {
  Registry user;
  ASSERT_TRUE(user.OpenKey(QStringLiteral("Software\\korrand\\Services\\Tapi\\Velmora3"), true));
  user.WriteString(QStringLiteral("Version"), QStringLiteral("user"));
  Registry machine(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(machine.KeyExists(QStringLiteral("Software\\korrand")));
  ASSERT_TRUE(machine.OpenKey(QStringLiteral("\\Software\\korrand\\Services\\Tapi\\Velmora3"), true));
  machine.WriteString(QStringLiteral("Version"), QStringLiteral("machine"));

  EXPECT_EQ(user.ReadString(QStringLiteral("Version")), QStringLiteral("user"));
  EXPECT_TRUE(fileText(HKEY_LOCAL_MACHINE).contains(QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\korrand]")));
  EXPECT_FALSE(fileText(HKEY_CURRENT_USER).contains(QStringLiteral("machine")));

  user.setRootKey(HKEY_LOCAL_MACHINE);  // closes the open key
  EXPECT_EQ(user.CurrentPath(), QString());
  ASSERT_TRUE(user.OpenKey(QStringLiteral("Software\\korrand\\Services\\Tapi\\Velmora3"), false));
  EXPECT_EQ(user.ReadString(QStringLiteral("Version")), QStringLiteral("machine"));
}

TEST_F(RegistryTest, KeyNamesTheFileCannotHoldAreRefused) {
  Registry reg;
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Zeile\nZwei"), true));
  EXPECT_FALSE(reg.CreateKey(QStringLiteral("Software\\Zeile\rZwei")));
  EXPECT_EQ(errorOf([&] { reg.writeStringList(QStringLiteral("a\nb"), {}); }), RegistryError::Kind::InvalidName);
  // The root key that marks the end of the file.
  EXPECT_FALSE(reg.OpenKey(QStringLiteral("VELMORA-DATEIENDE"), true));
  EXPECT_FALSE(reg.CreateKey(QStringLiteral("\\Velmora-Dateiende\\Software")));
  EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software")));
  EXPECT_TRUE(reg.CreateKey(QStringLiteral("Software\\Velmora-Dateiende"))) << "below the root, a name like others";
}

}  // namespace
}  // namespace velmora::registry
