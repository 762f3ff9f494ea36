// The update decision end to end against a local https server: which
// information is offered, which installer is fetched, and what is refused.
#include "database/autoupdate/auto_update.h"

#include "database/autoupdate/tests/update_test_support.h"
#include "database/autoupdate/update_info_dialog.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace velmora::database {
namespace {

using namespace testing;
using ui::testing::ScriptedMessages;

// Served as the installer and also hashed for the information file, so Checksum::Right matches the
// bytes that arrive.
const QByteArray kInstaller = "#!/bin/sh\necho installed\n";
const QString kLoaded = QStringLiteral("Das Update wurde erfolgreich geladen.");
const QString kFailed = QStringLiteral("Der Download-Vorgang wurde nicht erfolgreich abgeschlossen.");
const QString kNoInformation = QStringLiteral("Keine Updateinformationen gefunden.");
const QString kNothingOffered =
    QStringLiteral("Keine Updateinformationen ausgwählt oder für diese Version keine Aktualisierung gefunden.");

enum class Answer { Start, Cancel, FileLink };
// Missing leaves the SHA256 key out altogether.
enum class Checksum { Right, Wrong, Missing };

// One row of the table: what the servers offer, how the user answers, and what must come of it.
struct Case {
  const char* name;
  const char* infoFolder;  // where the server offers update24.inf; nullptr: nowhere
  const char* version;     // nullptr: no Version key
  QString file;
  Checksum checksum;
  Answer answer;
  bool offered;         // the window came
  bool installerAsked;  // the installer's address was asked for
  QString box;          // part of the one box at the end
  bool loaded;
  QStringList switches = {};
  // Only null or not null counts: null moves the installer to the plain http server, while the
  // path stays "/files/" in both cases.
  const char* installerFolder = "/files/";
};

class AutoUpdateDecisionTest : public UpdateTest {
 protected:
  // Writes the information file of a row. Keys the row does not want are left out rather than
  // written empty, so the reader meets a really missing key.
  QByteArray information(const Case& c, const QString& installerUrl) const {
    QByteArray ini = "[Update]\r\nCaption=Version 4.1\r\nURL=" + installerUrl.toUtf8() + "\r\n";
    if (!c.file.isEmpty()) ini += "File=" + c.file.toUtf8() + "\r\n";
    if (c.version) ini += QByteArray("Version=") + c.version + "\r\n";
    if (c.checksum == Checksum::Right) ini += "SHA256=" + sha256Hex(kInstaller) + "\r\n";
    // A well-formed digest of other bytes: it passes the format check and fails only once the
    // installer has been downloaded, which is why that row expects the installer to be asked for.
    if (c.checksum == Checksum::Wrong) ini += "SHA256=" + sha256Hex("something else") + "\r\n";
    // Present in every row, so the row without a File key still has a link that can name the
    // installer.
    ini += "Descr=<b>Neu:</b> <a href=\"FILE:setup.sh\">jetzt laden</a>\r\n";
    return ini;
  }
};

TEST_F(AutoUpdateDecisionTest, WhatIsOfferedFetchedAndRefused) {
  // The rows around 24 fix the limit: 24 and 25 are offered, 23 and a missing version are not. The
  // maintenance row gives its switch in capitals, although the code asks for "/wartung", so the
  // case of a switch must not matter.
  const Case cases[] = {
      {"a newer version", "/upd/", "25", "setup.sh", Checksum::Right, Answer::Start, true, true, kLoaded, true},
      {"the same version", "/upd/", "24", "setup.sh", Checksum::Right, Answer::Start, true, true, kLoaded, true},
      {"an older version", "/upd/", "23", "setup.sh", Checksum::Right, Answer::Start, false, false, kNothingOffered,
       false},
      {"no version", "/upd/", nullptr, "setup.sh", Checksum::Right, Answer::Start, false, false, kNothingOffered,
       false},
      {"no information file", nullptr, "25", "setup.sh", Checksum::Right, Answer::Start, false, false, kNoInformation,
       false},
      {"the user declines", "/upd/", "25", "setup.sh", Checksum::Right, Answer::Cancel, true, false, kNothingOffered,
       false},
      {"the maintenance address",
       "/wartung/",
       "25",
       "setup.sh",
       Checksum::Right,
       Answer::Start,
       true,
       true,
       kLoaded,
       true,
       {"/WARTUNG"}},
      {"maintenance information without the switch", "/wartung/", "25", "setup.sh", Checksum::Right, Answer::Start,
       false, false, kNoInformation, false},
      {"a checksum that does not match", "/upd/", "25", "setup.sh", Checksum::Wrong, Answer::Start, true, true, kFailed,
       false},
      {"no checksum", "/upd/", "25", "setup.sh", Checksum::Missing, Answer::Start, true, false, kFailed, false},
      {"a path above the folder", "/upd/", "25", "../setup.sh", Checksum::Right, Answer::Start, true, false, kFailed,
       false},
      {"a subfolder", "/upd/", "25", "sub/setup.sh", Checksum::Right, Answer::Start, true, false, kFailed, false},
      {"a Windows path", "/upd/", "25", "..\\setup.sh", Checksum::Right, Answer::Start, true, false, kFailed, false},
      {"no file but a FILE: link", "/upd/", "25", "", Checksum::Right, Answer::FileLink, true, true, kLoaded, true},
      {"an installer over plain http",
       "/upd/",
       "25",
       "setup.sh",
       Checksum::Right,
       Answer::Start,
       true,
       false,
       kFailed,
       false,
       {},
       nullptr},
  };
  UpdateTestServer plain(UpdateTestServer::Kind::PlainHttp, QString());
  ASSERT_EQ(plain.problem(), "");
  // The plain server could deliver the right installer, so an empty request list at the end means
  // it was refused beforehand and not merely absent.
  plain.serve("/files/setup.sh", kInstaller);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetCase();
    core::setCommandLineForTesting(c.switches);
    UpdateTestServer& installerServer = c.installerFolder ? *server : plain;
    const QString installerUrl = installerServer.base() + "/files/";
    // The server's request list grows over all rows and clear() does not empty it, so each row
    // looks only at what was added after this mark.
    const qsizetype askedBefore = server->requested().size();
    // A row without a folder serves no information at all, and the request for it ends in a 404.
    if (c.infoFolder) server->serve(QString::fromLatin1(c.infoFolder) + "update24.inf", information(c, installerUrl));
    server->serve("/files/setup.sh", kInstaller);

    // Set up before the call, because ExecuteAutoUpdate blocks in the modal window until one of
    // these answers closes it.
    ModalResponder<Tdlg_updateinfo> window([&](Tdlg_updateinfo& dialog) {
      EXPECT_EQ(dialog.updatecaption->text(), "Version 4.1");
      // The button belongs to the File key: without a file name there is nothing it could start,
      // and only the link remains.
      EXPECT_EQ(dialog.Button1->isVisibleTo(&dialog), !c.file.isEmpty());
      if (c.answer == Answer::Start) dialog.Button1->click();
      if (c.answer == Answer::Cancel) dialog.Button2->click();
      // Emits the label's signal directly, in place of a mouse click on the link text.
      if (c.answer == Answer::FileLink) Q_EMIT dialog.HTMLabel1->linkActivated("FILE:setup.sh");
    });
    ScriptedMessages boxes;
    // Each row ends with one box, whether the update was loaded, refused, declined or not found.
    boxes.expect(ui::mrOk, c.box);

    EXPECT_EQ(ExecuteAutoUpdate(), c.loaded);
    EXPECT_EQ(window.shown(), c.offered ? 1 : 0);
    const QStringList asked = server->requested().mid(askedBefore);
    // After the information file, only the installer's own address, or nothing.
    const QStringList installerAsked =
        c.installerAsked && c.installerFolder ? QStringList{"/files/setup.sh"} : QStringList();
    // The first entry is the information file, so the rest must be the installer or nothing. The
    // plain http row expects nothing here, and the other server is checked after the loop.
    EXPECT_EQ(asked.mid(1), installerAsked);
    if (c.switches.isEmpty()) {
      // Holds for the rows without information too, since the server records a path before it
      // looks for the file.
      EXPECT_EQ(asked.value(0), "/upd/update24.inf");
    } else {
      EXPECT_EQ(asked.value(0), "/wartung/update24.inf");
    }

    const core::UpdateNote note = core::readUpdateNote("test");
    EXPECT_EQ(note.loadStatus, c.loaded ? "INSTALL" : "");
    // In the link row the File key is missing, yet the note must name "setup.sh": following the
    // link has to put the name into UpdateInf.File.
    EXPECT_EQ(note.installExecute, c.loaded ? "setup.sh" : "");
    const QFileInfo installer(inUpdateFolder("setup.sh"));
    EXPECT_EQ(installer.exists(), c.loaded) << "a refused download leaves no file";
    if (c.loaded) {
      QFile file(installer.filePath());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), kInstaller);
      // The file is served as plain bytes, so the execute permission has to come from the
      // request's executable flag.
      EXPECT_TRUE(installer.isExecutable());
    }
  }
  // Checked once after the loop, over all rows together.
  EXPECT_TRUE(plain.requested().isEmpty()) << "plain http is never asked";
}

TEST_F(AutoUpdateDecisionTest, ARedirectToPlainHttpIsNotFollowed) {
  UpdateTestServer plain(UpdateTestServer::Kind::PlainHttp, QString());
  plain.serve("/files/setup.sh", kInstaller);
  // Version and checksum are right and the address is https, so the redirect is the only thing
  // left that can make the download fail.
  server->serve("/upd/update24.inf", "[Update]\r\nURL=" + server->base().toUtf8() +
                                         "/files/\r\nFile=setup.sh\r\nVersion=25\r\nSHA256=" + sha256Hex(kInstaller) +
                                         "\r\n");
  server->redirect("/files/setup.sh", plain.base() + "/files/setup.sh");
  ModalResponder<Tdlg_updateinfo> window([](Tdlg_updateinfo& dialog) { dialog.Button1->click(); });
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk, kFailed);
  EXPECT_FALSE(ExecuteAutoUpdate());
  // Shows that the download was really begun and the redirect delivered; without this the test
  // would also pass if the installer had never been asked for.
  EXPECT_TRUE(server->requested().contains("/files/setup.sh"));
  EXPECT_TRUE(plain.requested().isEmpty());
  EXPECT_FALSE(QFile::exists(inUpdateFolder("setup.sh")));
  EXPECT_EQ(core::readUpdateNote("test").loadStatus, "");
}

// The information is served and new enough, so only the missing trust in the self-signed
// certificate can stop it.
TEST_F(AutoUpdateDecisionTest, TheServerIsTrustedOnlyThroughTheCaSetting) {
  server->serve("/upd/update24.inf", "[Update]\r\nVersion=25\r\n");
  registry::Registry reg(registry::HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey(updateSettingsKey(), false));
  reg.DeleteValue("TrustedCA");
  // Expected not to be used. Should the window come after all, it is closed and the count below
  // fails, instead of the test hanging in a modal window.
  ModalResponder<Tdlg_updateinfo> window([](Tdlg_updateinfo& dialog) { dialog.Button2->click(); });
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk, kNoInformation);
  EXPECT_FALSE(ExecuteAutoUpdate());
  EXPECT_EQ(window.shown(), 0);
  EXPECT_TRUE(server->requested().isEmpty()) << "the handshake failed before any request";
}

// The plain server offers a version that would be accepted, so the box about missing information
// can come only from the refusal of the http address.
TEST_F(AutoUpdateDecisionTest, AnHttpBaseAddressIsNeverAsked) {
  UpdateTestServer plain(UpdateTestServer::Kind::PlainHttp, QString());
  plain.serve("/upd/update24.inf", "[Update]\r\nVersion=25\r\n");
  // Replaces the base address, so the check has no https server to turn to.
  writeSetting("UpdateURL", plain.base() + "/upd/");
  ScriptedMessages boxes;
  boxes.expect(ui::mrOk, kNoInformation);
  EXPECT_FALSE(ExecuteAutoUpdate());
  EXPECT_TRUE(plain.requested().isEmpty());
}

}  // namespace
}  // namespace velmora::database
