#include "platform/registry/reg_format.h"

#include <gtest/gtest.h>

namespace velmora::registry {
namespace {

const QString kRoot = QStringLiteral("HKEY_CURRENT_USER");
constexpr const char* kHeader = "Windows Registry Editor Version 5.00\n\n";

RegParseResult parse(const QByteArray& text) { return parseRegFile(text, kRoot); }

TEST(RegFormat, WritesTheEditorExportFormat) {
  RegKey root;
  RegKey& env = root.ensurePath({QStringLiteral("Software"), QStringLiteral("korrand"), QStringLiteral("velm1"),
                                 QStringLiteral("Env")});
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
                               "@=\"Zeile 1\\r\\nZeile 2\"\n\n"));
}

TEST(RegFormat, EveryValueSurvivesARoundTrip) {
  RegKey root;
  root.setValue(RegValue::string(QStringLiteral("at root"), QStringLiteral("x")));
  RegKey& key = root.ensurePath({QStringLiteral("Software"), QStringLiteral("velm4"), QString(), QStringLiteral("system")});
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
  // other letter case, a key named twice and a value set twice.
  const QByteArray text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; written by hand\r\n"
      "[hkey_current_user\\Software\\Korrand]\r\n"
      "  \"Client\" = \"Standard\"  \r\n"
      "\"ClientNo\"=DWORD:A\r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\korrand]\r\n"
      "\"CLIENT\"=\"Zweiter\"\r\n";
  const RegParseResult parsed = parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
  const RegKey* key = parsed.root.findPath({QStringLiteral("software"), QStringLiteral("KORRAND")});
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->name, QStringLiteral("Korrand"));
  EXPECT_EQ(key->valueNames(), (QStringList{QStringLiteral("Client"), QStringLiteral("ClientNo")}));
  EXPECT_EQ(key->findValue(QStringLiteral("client"))->text, QStringLiteral("Zweiter"));
  EXPECT_EQ(key->findValue(QStringLiteral("ClientNo"))->dword, 10u);
}

TEST(RegFormat, BlankFilesAreEmptyHives) {
  for (const QByteArray& text : {QByteArray(), QByteArray(" \n\r\n\t\n"), QByteArray(kHeader)}) {
    const RegParseResult parsed = parse(text);
    EXPECT_TRUE(parsed.ok()) << text.toStdString();
    EXPECT_EQ(parsed.root, RegKey());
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

TEST(RegFormat, KeepsTheDeepestNestingWindowsAllows) {
  const QByteArray path = QByteArray(512 * 2, 'k').replace("kk", "\\k");
  const RegParseResult parsed = parse(QByteArray(kHeader) + "[HKEY_CURRENT_USER" + path + "]\n\"v\"=\"deep\"\n");
  ASSERT_TRUE(parsed.ok()) << parsed.error->message.toStdString();
  EXPECT_EQ(parse(serializeRegFile(parsed.root, kRoot)).root, parsed.root);
}

}  // namespace
}  // namespace velmora::registry
