#include "platform/registry/reg_format.h"

#include <gtest/gtest.h>

namespace velmora::registry {
namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";
constexpr const char* kEndMarker = "[HKEY_CURRENT_USER\\Velmora-Dateiende]\n";

RegParseResult parse(const QByteArray& text) { return parseRegFile(text, kRoot); }

TEST(RegFormat, WritesTheEditorExportFormat) {
  RegKey root;
  RegKey& env = root.ensurePath(
      {QStringLiteral("Software"), QStringLiteral("korrand"), QStringLiteral("velm1"), QStringLiteral("Env")});
  env.setValue(RegValue::string(QStringLiteral("Printer"), QStringLiteral(R"(\\srv\Laser "A")")));
  env.setValue(RegValue::integer(QStringLiteral("AutoCounter"), 10));
  env.setValue(RegValue::string(QString(), QStringLiteral("Zeile 1\r\nZeile 2")));
  root.ensurePath({QStringLiteral("Software"), QStringLiteral("korrand"), QStringLiteral("Empty")});

  EXPECT_EQ(QString::fromUtf8(serializeRegFile(root, kRoot)),
            QString::fromUtf8(kHeader) +
                QStringLiteral("[HKEY_CURRENT_USER\\Software]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\korrand]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\korrand\\Empty]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\korrand\\velm1]\n\n"
                               "[HKEY_CURRENT_USER\\Software\\korrand\\velm1\\Env]\n"
                               "\"Printer\"=\"\\\\\\\\srv\\\\Laser \\\"A\\\"\"\n"
                               "\"AutoCounter\"=dword:0000000a\n"
                               "@=\"Zeile 1\\r\\nZeile 2\"\n\n") +
                QString::fromUtf8(kEndMarker));
}

TEST(RegFormat, EveryValueSurvivesARoundTrip) {
  RegKey root;
  root.setValue(RegValue::string(QStringLiteral("at root"), QStringLiteral("x")));
  RegKey& key =
      root.ensurePath({QStringLiteral("Software"), QStringLiteral("velm4"), QString(), QStringLiteral("system")});
  key.setValue(RegValue::string(QStringLiteral("Grüße \"€\""), QStringLiteral("C:\\Pfad\\ mit \\\" und\n\tTab ]")));
  key.setValue(RegValue::integer(QStringLiteral("min"), 0x80000000u));
  key.setValue(RegValue::integer(QStringLiteral("all"), 0xFFFFFFFFu));
  key.setValue(RegValue::string(QStringLiteral("@"), QString()));
  key.setValue(RegValue::string(QString(), QStringLiteral("default")));
  root.ensurePath({QStringLiteral("Name [with] brackets "), QString()});

  const RegParseResult parsed = parse(serializeRegFile(root, kRoot));
  ASSERT_TRUE(parsed.ok()) << parsed.error->line << parsed.error->message.toStdString();
  EXPECT_EQ(parsed.root, root);
}

TEST(RegFormat, ReadsHandWrittenFiles) {
  // A BOM, CRLF line ends, comments, blanks around "=", root and key names in
  // other letter case, a key named twice, a value set twice, and blank lines
  // after the end marker.
  const QByteArray text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[hkey_current_user\\Software\\Korrand]\r\n"
      "  \"Client\" = \"Standard\"  \r\n"
      "\"ClientNo\"=DWORD:A\r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\korrand]\r\n"
      "\"CLIENT\"=\"Zweiter\"\r\n"
      "[hkey_current_user\\velmora-dateiende]\r\n"
      "\r\n";
  const RegParseResult parsed = parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
  const RegKey* key = parsed.root.findPath({QStringLiteral("software"), QStringLiteral("KORRAND")});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->name, QStringLiteral("Korrand"));
  EXPECT_EQ(key->valueNames(), (QStringList{QStringLiteral("Client"), QStringLiteral("ClientNo")}));
  EXPECT_EQ(key->findValue(QStringLiteral("client"))->text, QStringLiteral("Zweiter"));
  EXPECT_EQ(key->findValue(QStringLiteral("ClientNo"))->dword, 10u);
}

// A hive is read only when it ends with its marker: a file cut off at any
// line boundary is damaged, not a smaller hive.
TEST(RegFormat, AHiveIsCompleteOnlyWithItsEndMarker) {
  const QByteArray emptyHive = QByteArray(kHeader) + kEndMarker;
  EXPECT_EQ(serializeRegFile(RegKey(), kRoot), emptyHive);
  const RegParseResult empty = parse(emptyHive);
  ASSERT_TRUE(empty.ok()) << empty.error->message.toStdString();
  EXPECT_EQ(empty.root, RegKey());

  RegKey root;
  root.ensurePath({QStringLiteral("Software"), QStringLiteral("korrand")})
      .setValue(RegValue::string(QStringLiteral("Client"), QStringLiteral("Standard")));
  root.ensurePath({QStringLiteral("Software"), QStringLiteral("velm4")})
      .setValue(RegValue::integer(QStringLiteral("AutoCounter"), 3));
  const QByteArray whole = serializeRegFile(root, kRoot);
  for (qsizetype cut = whole.indexOf('\n'); cut + 1 < whole.size(); cut = whole.indexOf('\n', cut + 1)) {
    const RegParseResult parsed = parse(whole.left(cut + 1));
    ASSERT_FALSE(parsed.ok()) << "cut after byte " << cut;
    EXPECT_EQ(parsed.error->line, 0);
    EXPECT_TRUE(parsed.error->message.contains(QStringLiteral("Endmarke"))) << parsed.error->message.toStdString();
  }

  struct Case {
    const char* name;
    QByteArray text;
    int line;
  };
  const Case damaged[] = {
      {"an empty file", QByteArray(), 0},
      {"only blanks", " \n\r\n\t\n", 0},
      {"the header alone", kHeader, 0},
      {"a value after the marker", emptyHive + "\"a\"=\"b\"\n", 4},
      {"a comment after the marker", emptyHive + "\n; more\n", 5},
      {"a key below the marker", QByteArray(kHeader) + "[HKEY_CURRENT_USER\\Velmora-Dateiende\\x]\n" + kEndMarker, 3},
  };
  for (const Case& c : damaged) {
    const RegParseResult parsed = parse(c.text);
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_EQ(parsed.error->line, c.line) << c.name;
  }
}

TEST(RegFormat, RejectsDamagedFilesWithTheLine) {
  struct Case {
    const char* name;
    QByteArray body;  // after the header and the blank line
    int line;
  };
  const QByteArray key = "[HKEY_CURRENT_USER\\Software]\n";
  const Case cases[] = {
      {"unterminated string", key + "\"a\"=\"open\n", 4},
      {"unterminated name", key + "\"a=\"b\"\n", 4},
      {"unknown escape", key + "\"a\"=\"\\t\"\n", 4},
      {"backslash at the end", key + "\"a\"=\"x\\", 4},
      {"dword with nine digits", key + "\"a\"=dword:000000001\n", 4},
      {"dword without digits", key + "\"a\"=dword:\n", 4},
      {"dword with a sign", key + "\"a\"=dword:-1\n", 4},
      {"binary value", key + "\"a\"=hex:01,02\n", 4},
      {"expandable string", key + "\"a\"=hex(2):41,00\n", 4},
      {"value deletion", key + "\"a\"=-\n", 4},
      {"text after the value", key + "\"a\"=\"b\" c\n", 4},
      {"missing equals sign", key + "\"a\" \"b\"\n", 4},
      {"bare word", key + "a=b\n", 4},
      {"value before any key", "\"a\"=\"b\"\n", 3},
      {"other hive", "[HKEY_LOCAL_MACHINE\\Software]\n", 3},
      {"key deletion", "[-HKEY_CURRENT_USER\\Software]\n", 3},
      {"root name as prefix only", "[HKEY_CURRENT_USERS\\Software]\n", 3},
      {"missing bracket", "[HKEY_CURRENT_USER\\Software\n", 3},
      {"invalid UTF-8 on a later line", key + "\"a\"=\"\xC3\x28\"\n", 4},
      {"nested deeper than 512 keys", "[HKEY_CURRENT_USER" + QByteArray(513 * 2, 'k').replace("kk", "\\k") + "]\n", 3},
  };
  for (const Case& c : cases) {
    const RegParseResult parsed = parse(QByteArray(kHeader) + c.body);
    ASSERT_FALSE(parsed.ok()) << c.name;
    EXPECT_EQ(parsed.error->line, c.line) << c.name;
    EXPECT_FALSE(parsed.error->message.isEmpty()) << c.name;
  }
  const RegParseResult noHeader = parse(key + "\"a\"=\"b\"\n");
  ASSERT_FALSE(noHeader.ok());
  EXPECT_EQ(noHeader.error->line, 1);
}

// Reading costs a few steps per key and value and one sort of each key's
// subkeys, however the file orders them: counted in name comparisons and
// keys moved, not timed. Setting each value or inserting each key into its
// sorted place would cost steps in the square of their number.
TEST(RegFormat, ReadingWorkGrowsWithTheHiveNotWithItsSquare) {
  constexpr int kCount = 4000;
  QByteArray values = QByteArray(kHeader) + "[HKEY_CURRENT_USER\\Software\\Viele]\n";
  QByteArray reversed = kHeader;
  QByteArray numbered = kHeader;
  for (int i = 0; i < kCount; ++i) {
    values += "\"Wert" + QByteArray::number(i) + "\"=dword:1\n";
    reversed += "[HKEY_CURRENT_USER\\Software\\K" + QByteArray::number(kCount - i).rightJustified(5, '0') + "]\n";
    numbered += "[HKEY_CURRENT_USER\\Software\\Key" + QByteArray::number(i) + "]\n\"v\"=\"x\"\n";
  }
  const struct {
    const char* name;
    QByteArray text;
    const char* someKey;
  } cases[] = {
      {"many values in one key", values + kEndMarker, "Viele"},
      {"keys in reverse order", reversed + kEndMarker, "K00017"},
      {"keys numbered as people write them", numbered + kEndMarker, "KEY17"},
  };
  const std::uint64_t bound = 2 * kCount * 12;  // 2 n log2 n
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint64_t before = detail::treeSteps();
    const RegParseResult parsed = parse(c.text);
    const std::uint64_t steps = detail::treeSteps() - before;
    ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
    EXPECT_LE(steps, bound);
    const RegKey* software = parsed.root.findSubkey(QStringLiteral("Software"));
    ASSERT_NE(software, nullptr);
    EXPECT_NE(software->findSubkey(QString::fromLatin1(c.someKey)), nullptr) << "the keys are in sorted order";
  }
}

TEST(RegFormat, KeepsTheDeepestNestingWindowsAllows) {
  const QByteArray path = QByteArray(512 * 2, 'k').replace("kk", "\\k");
  const RegParseResult parsed =
      parse(QByteArray(kHeader) + "[HKEY_CURRENT_USER" + path + "]\n\"v\"=\"deep\"\n" + kEndMarker);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
  EXPECT_EQ(parse(serializeRegFile(parsed.root, kRoot)).root, parsed.root);
}

}  // namespace
}  // namespace velmora::registry
