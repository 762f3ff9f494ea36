#include "platform/registry/registry.h"
#include "platform/registry/registry_error.h"
#include "platform/registry/tests/fresh_hive.h"

#include <gtest/gtest.h>

#include <functional>

namespace velmora::registry {
namespace {

class StringListTest : public FreshHive {
 protected:
  void SetUp() override {
    FreshHive::SetUp();
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\korrand\\velm1\\Env"), true));
  }

  // The values of the list's subkey, as another reader sees them.
  QStringList storedNames() {
    Registry reader;
    EXPECT_TRUE(reader.OpenKeyReadOnly(QStringLiteral("Software\\korrand\\velm1\\Env\\MailText")));
    return reader.GetValueNames();
  }

  Registry reg;
};

TEST_F(StringListTest, StoredAsItemsAndNumberedLines) {
  const QStringList lines{QStringLiteral("Mit freundlichen Grüßen"), QString(), QStringLiteral("Ihr \"Team\"")};
  reg.writeStringList(QStringLiteral("MailText"), lines);

  EXPECT_EQ(storedNames(),
            (QStringList{QStringLiteral("Items"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
  ASSERT_TRUE(reg.OpenKey(QStringLiteral("MailText"), false));
  EXPECT_EQ(reg.ReadInteger(QStringLiteral("Items")), 3);
  EXPECT_EQ(reg.ReadString(QStringLiteral("3")), lines[2]);
  EXPECT_EQ(reg.readStringList(QStringLiteral("\\Software\\korrand\\velm1\\Env\\MailText")), lines);
}

TEST_F(StringListTest, AShorterListLeavesNoOldLinesBehind) {
  reg.writeStringList(QStringLiteral("MailText"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  reg.writeStringList(QStringLiteral("MailText"), {QStringLiteral("x")});
  EXPECT_EQ(storedNames(), (QStringList{QStringLiteral("Items"), QStringLiteral("1")}));
  EXPECT_EQ(reg.readStringList(QStringLiteral("MailText")), QStringList{QStringLiteral("x")});

  reg.writeStringList(QStringLiteral("MailText"), {});
  EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Items")});
  EXPECT_TRUE(reg.readStringList(QStringLiteral("MailText")).isEmpty());
}

TEST_F(StringListTest, ReadingListsThatAreIncompleteOrDamaged) {
  using Kind = RegistryError::Kind;
  struct Case {
    const char* name;
    std::function<void(Registry&)> store;  // on the open subkey MailText
    std::optional<Kind> error;
    QStringList lines;
  };
  const QString items = QStringLiteral("Items");
  const Case cases[] = {
      {"missing lines read as empty ones",
       [&](Registry& r) {
         r.WriteInteger(items, 3);
         r.WriteString(QStringLiteral("2"), QStringLiteral("zwei"));
       },
       std::nullopt,
       {QString(), QStringLiteral("zwei"), QString()}},
      {"lines beyond Items are not read",
       [&](Registry& r) {
         r.WriteInteger(items, 1);
         r.WriteString(QStringLiteral("1"), QStringLiteral("eins"));
         r.WriteString(QStringLiteral("2"), QStringLiteral("alt"));
       },
       std::nullopt,
       {QStringLiteral("eins")}},
      {"a negative count is an empty list", [&](Registry& r) { r.WriteInteger(items, -1); }, std::nullopt, {}},
      {"Items missing",
       [&](Registry& r) { r.WriteString(QStringLiteral("1"), QStringLiteral("x")); },
       Kind::ValueNotFound,
       {}},
      {"Items as a string", [&](Registry& r) { r.WriteString(items, QStringLiteral("1")); }, Kind::InvalidDataType, {}},
      {"a line as a dword",
       [&](Registry& r) {
         r.WriteInteger(items, 1);
         r.WriteInteger(QStringLiteral("1"), 5);
       },
       Kind::InvalidDataType,
       {}},
      {"a count no list can have", [&](Registry& r) { r.WriteInteger(items, 0x7FFFFFFF); }, Kind::InvalidData, {}},
  };
  for (const Case& c : cases) {
    Registry writer;
    writer.DeleteKey(QStringLiteral("Software\\korrand\\velm1\\Env\\MailText"));  // the previous case's list
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("Software\\korrand\\velm1\\Env\\MailText"), true));
    c.store(writer);
    try {
      EXPECT_EQ(reg.readStringList(QStringLiteral("MailText")), c.lines) << c.name;
      EXPECT_FALSE(c.error.has_value()) << c.name;
    } catch (const RegistryError& error) {
      EXPECT_EQ(std::optional<Kind>(error.kind()), c.error) << c.name;
    }
  }
}

TEST_F(StringListTest, AMissingListIsAnError) {
  try {
    reg.readStringList(QStringLiteral("MailText"));
    FAIL() << "a missing subkey must throw";
  } catch (const RegistryError& error) {
    EXPECT_EQ(error.kind(), RegistryError::Kind::KeyNotFound);
  }
}

}  // namespace
}  // namespace velmora::registry
