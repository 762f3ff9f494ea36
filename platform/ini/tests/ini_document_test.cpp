#include "platform/ini/ini_document.h"

#include "platform/ini/ini_error.h"
#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::ini {
namespace {

using namespace Qt::StringLiterals;

// Files are cp1252 bytes; the fixtures are written in UTF-8.
QByteArray bytes(const char* utf8) { return text::toCp1252(QString::fromUtf8(utf8)); }

const char* const kClientFile =
    "; Velmora client configuration\r\n"
    "top=before any section\r\n"
    "\r\n"
    "  [ Client ]  \r\n"
    "Protocol = S\r\n"
    "URL=  \"server.local\"  \r\n"
    "DbName='/data/velmora.fdb'\r\n"
    "Name=\"Müller ' GmbH\r\n"
    "name=second\r\n"
    " just text without equals\r\n"
    ";Comment=not a key\r\n"
    "\r\n"
    "[HELPCONTEXT]\r\n"
    "100=adressen.html\r\n"
    "[client]\r\n"
    "Protocol=L\r\n"
    "[Empty]\r\n"
    "[Other]\r\n"
    "Key=\r\n"
    "[unclosed\r\n"
    "after=1\r\n";

TEST(IniDocumentRead, Values) {
  const IniDocument doc = IniDocument::parse(bytes(kClientFile));
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    QString expected;
  };
  const QString def = u"<default>"_s;
  const Case cases[] = {
      {"blanks around key and value trimmed", "Client", "Protocol", u"S"_s},
      {"names ignore case; first section wins", "CLIENT", "protocol", u"S"_s},
      {"double quotes stripped", "Client", "URL", u"server.local"_s},
      {"single quotes stripped", "Client", "DbName", u"/data/velmora.fdb"_s},
      {"unpaired quote kept; first key wins", "Client", "Name", u"\"Müller ' GmbH"_s},
      {"comment is no key", "Client", "Comment", def},
      {"line without = is no key", "Client", "just text without equals", def},
      {"an unclosed header starts no section", "Other", "after", u"1"_s},
      {"other section", "HELPCONTEXT", "100", u"adressen.html"_s},
      {"empty value is no default", "Other", "Key", u""_s},
      {"missing key", "Other", "Missing", def},
      {"missing section", "Missing", "Key", def},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(doc.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), def), c.expected) << c.name;
  }
}

TEST(IniDocumentRead, Lists) {
  const IniDocument doc = IniDocument::parse(bytes(kClientFile));
  EXPECT_EQ(doc.ReadSections(), (QStringList{u"Client"_s, u"HELPCONTEXT"_s, u"Empty"_s, u"Other"_s}));
  EXPECT_EQ(doc.ReadSection(u"client"_s), (QStringList{u"Protocol"_s, u"URL"_s, u"DbName"_s, u"Name"_s}));
  EXPECT_EQ(
      doc.ReadSectionValues(u"Client"_s),
      (QStringList{u"Protocol=S"_s, u"URL=server.local"_s, u"DbName=/data/velmora.fdb"_s, u"Name=\"Müller ' GmbH"_s}));
  EXPECT_TRUE(doc.ReadSection(u"Missing"_s).isEmpty());

  EXPECT_TRUE(doc.SectionExists(u"other"_s));
  EXPECT_FALSE(doc.SectionExists(u"Empty"_s)) << "a section without keys counts as missing";
  EXPECT_FALSE(doc.SectionExists(u"Missing"_s));
  EXPECT_TRUE(doc.ValueExists(u"Other"_s, u"KEY"_s));
  EXPECT_FALSE(doc.ValueExists(u"Client"_s, u"Comment"_s));
}

TEST(IniDocumentRead, IntegersAndBooleans) {
  struct Case {
    const char* value;
    int expected;  // with the default 99
  };
  const Case cases[] = {
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {"0x1F", 31},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"-$10", -16},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"2147483648", 99},
      {"$123456789", 99},
      {"12abc", 99},
      {"abc", 99},
      {"", 99},
      {"0x", 99},
      {"\"12\"", 12},
      {"1 2", 99},
  };
  for (const Case& c : cases) {
    const IniDocument doc = IniDocument::parse(QByteArray("[N]\nv=") + c.value + '\n');
    EXPECT_EQ(doc.ReadInteger(u"N"_s, u"v"_s, 99), c.expected) << c.value;
  }
  const IniDocument doc = IniDocument::parse("[B]\none=1\nzero=0\ntwo=2\nminus=-1\nword=yes\n");
  EXPECT_TRUE(doc.ReadBool(u"B"_s, u"one"_s, false));
  EXPECT_FALSE(doc.ReadBool(u"B"_s, u"zero"_s, true));
  EXPECT_TRUE(doc.ReadBool(u"B"_s, u"two"_s, false));
  EXPECT_TRUE(doc.ReadBool(u"B"_s, u"minus"_s, false));
  EXPECT_FALSE(doc.ReadBool(u"B"_s, u"word"_s, false)) << "no number: the default";
  EXPECT_TRUE(doc.ReadBool(u"B"_s, u"word"_s, true));
  EXPECT_TRUE(doc.ReadBool(u"B"_s, u"missing"_s, true));
}

TEST(IniDocumentWrite, UnchangedTextStaysByteForByte) {
  const QByteArray crlf = bytes(kClientFile);
  EXPECT_EQ(IniDocument::parse(crlf).toBytes(), crlf);
  QByteArray lf = crlf;
  lf.replace("\r\n", "\n");
  EXPECT_EQ(IniDocument::parse(lf).toBytes(), lf);
  EXPECT_EQ(IniDocument::parse("[A]\r\nx=1").toBytes(), QByteArray("[A]\r\nx=1\r\n")) << "final line break added";
  EXPECT_EQ(IniDocument::parse("\xE4\x80\x81=\xFF\n").toBytes(), QByteArray("\xE4\x80\x81=\xFF\n"))
      << "every cp1252 byte survives";
}

TEST(IniDocumentWrite, ChangesTouchOnlyTheirLines) {
  IniDocument doc = IniDocument::parse(
      "; settings\n"
      "[Client]\n"
      "protocol = S\n"
      "; the server\n"
      "URL=a\n"
      "\n"
      "[Other]\n"
      "x=1\n");
  doc.WriteString(u"CLIENT"_s, u"Protocol"_s, u"E"_s);
  doc.WriteString(u"Client"_s, u"DbName"_s, u"/db/velmora.fdb"_s);
  doc.WriteInteger(u"Other"_s, u"y"_s, -3);
  doc.WriteBool(u"New"_s, u"Flag"_s, true);
  EXPECT_EQ(doc.toBytes(), QByteArray("; settings\n"
                                      "[Client]\n"
                                      "protocol=E\n"
                                      "; the server\n"
                                      "URL=a\n"
                                      "DbName=/db/velmora.fdb\n"
                                      "\n"
                                      "[Other]\n"
                                      "x=1\n"
                                      "y=-3\n"
                                      "\n"
                                      "[New]\n"
                                      "Flag=1\n"))
      << "the LF file stays LF, the key keeps its spelling, new keys follow the section's last line";

  IniDocument fresh;
  fresh.WriteString(u"Client"_s, u"Name"_s, u"Müller"_s);
  EXPECT_EQ(fresh.toBytes(), QByteArray("[Client]\r\nName=M\xFCller\r\n")) << "a new file is cp1252 with CR LF";
}

TEST(IniDocumentWrite, DeletingRemovesEveryDuplicate) {
  IniDocument doc = IniDocument::parse(bytes(kClientFile));
  doc.DeleteKey(u"client"_s, u"NAME"_s);
  EXPECT_FALSE(doc.ValueExists(u"Client"_s, u"Name"_s)) << "the second Name must not come to light";
  EXPECT_EQ(doc.ReadString(u"Client"_s, u"URL"_s, {}), u"server.local"_s);

  doc.EraseSection(u"CLIENT"_s);
  EXPECT_EQ(doc.ReadString(u"Client"_s, u"Protocol"_s, u"gone"_s), u"gone"_s)
      << "the later [client] must not come to light";
  EXPECT_EQ(doc.ReadSections(), (QStringList{u"HELPCONTEXT"_s, u"Empty"_s, u"Other"_s}));
  EXPECT_FALSE(doc.toBytes().contains("Comment")) << "the section's comments go with it";
  EXPECT_TRUE(doc.toBytes().startsWith("; Velmora client configuration\r\ntop=before any section\r\n"));
}

TEST(IniDocumentWrite, EveryWrittenValueReadsBack) {
  const QString values[] = {
      u" leading"_s, u"trailing "_s,    u"\"quoted\""_s, u"'single'"_s, u"\""_s, u"\"\""_s, u"\"a' "_s,
      u"a=b"_s,      u"; no comment"_s, u"[x]"_s,        u"Grüße €"_s,  u""_s,   u"\t"_s,
  };
  for (const QString& value : values) {
    IniDocument doc;
    doc.WriteString(u"S"_s, u"k"_s, value);
    const IniDocument reread = IniDocument::parse(doc.toBytes());
    EXPECT_EQ(reread.ReadString(u"S"_s, u"k"_s, u"<default>"_s), value) << value.toStdString();
  }
}

TEST(IniDocumentWrite, RefusesWhatCannotBeStored) {
  struct Case {
    const char* name;
    QString section;
    QString key;
    QString value;
  };
  const Case cases[] = {
      {"empty section", u" "_s, u"k"_s, u"v"_s},
      {"line break in section", u"a\nb"_s, u"k"_s, u"v"_s},
      {"empty key", u"S"_s, u""_s, u"v"_s},
      {"= in key", u"S"_s, u"a=b"_s, u"v"_s},
      {"key read as a comment", u"S"_s, u";k"_s, u"v"_s},
      {"key read as a header", u"S"_s, u"[k]"_s, u"v"_s},
      {"line break in key", u"S"_s, u"a\rb"_s, u"v"_s},
      {"line break in value", u"S"_s, u"k"_s, u"one\r\n[Other]\r\nkey=injected"_s},
  };
  for (const Case& c : cases) {
    IniDocument doc = IniDocument::parse("[S]\r\nk=old\r\n");
    const QByteArray before = doc.toBytes();
    EXPECT_THROW(doc.WriteString(c.section, c.key, c.value), IniError) << c.name;
    EXPECT_EQ(doc.toBytes(), before) << c.name;
  }
}

}  // namespace
}  // namespace velmora::ini
