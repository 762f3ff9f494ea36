#include "core/subsystem/connection_string.h"

#include <gtest/gtest.h>

namespace velmora::core {
namespace {

struct ConnectionCase {
  const char* name;
  const char* folderOrServer;
  const char* fileName;
  int kind;
  const char* expected;
};

TEST(ConnectionStringTest, ByConnectionKind) {
  const ConnectionCase cases[] = {
      {"server keeps an extension", "dbhost", "/var/lib/firebird/kunden.fdb", 1, "dbhost:/var/lib/firebird/kunden.fdb"},
      {"server adds a missing extension", "dbhost", "/data/kunden", 1, "dbhost:/data/kunden.GDB"},
      {"a dot in a folder is no extension", "dbhost", "/data.old/kunden", 1, "dbhost:/data.old/kunden.GDB"},
      {"local is the file's path", "/srv/velmora/", "kunden.gdb", 0, "/srv/velmora/kunden.gdb"},
      {"local folder without separator", "/srv/velmora", "kunden", 0, "/srv/velmora/kunden.GDB"},
      {"offline opens like local", "/mnt/x", "k.gdb", 2, "/mnt/x/k.gdb"},
      {"Novell opens like local", "/mnt/x/", "k", 3, "/mnt/x/k.GDB"},
      {"NetBEUI opens like local", "/mnt/x/", "k.GDB", 4, "/mnt/x/k.GDB"},
      {"unknown kind", "/mnt/x/", "k.gdb", 5, ""},
      {"negative kind", "/mnt/x/", "k.gdb", -1, ""},
  };
  for (const ConnectionCase& c : cases) {
    EXPECT_EQ(buildConnectionString(QString::fromUtf8(c.folderOrServer), QString::fromUtf8(c.fileName), c.kind),
              QString::fromUtf8(c.expected))
        << c.name;
  }
}

struct ErrorCase {
  const char* message;
  const char* hintStart;  // nullptr: no hint
};

TEST(ConnectionStringTest, ExplainedErrorsQuoteTheMessageAndAddTheFirstMatchingHint) {
  const ErrorCase cases[] = {
      {"Unable to complete network request to host. 335544721", "Hinweis: Der Verbindungsfehler 335544721 deuetet"},
      {"I/O error for file 335544344", "Hinweis: Die Datenbankdatei kann nicht"},
      {"invalid connection path", "Hinweis: Die Verbindungsparameter"},
      {"INVALID CONNECTION PATH given", "Hinweis: Die Verbindungsparameter"},
      {"failed in #commitscript", "Hinweis: Ein Commit-Error"},
      {"335544344 and 335544721", "Hinweis: Der Verbindungsfehler 335544721"},
      {"something else", nullptr},
  };
  for (const ErrorCase& c : cases) {
    const QString message = QString::fromUtf8(c.message);
    const QString text = explainConnectionError(message);
    const QString quoted = QStringLiteral("\n\"") + message + QStringLiteral("\"\n");
    ASSERT_TRUE(text.startsWith(quoted)) << c.message;
    if (c.hintStart == nullptr) {
      EXPECT_EQ(text, quoted);
    } else {
      EXPECT_TRUE(text.mid(quoted.size()).startsWith(QString::fromUtf8(c.hintStart))) << text.toStdString();
    }
  }
  EXPECT_TRUE(
      explainConnectionError(QStringLiteral("335544721")).contains(QStringLiteral("gewählte  Netzwerkprotokoll")));
  EXPECT_TRUE(explainConnectionError(QStringLiteral("335544344")).contains(QStringLiteral("die Endung \".GDB\" im")));
}

}  // namespace
}  // namespace velmora::core
