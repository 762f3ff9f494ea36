/*
 * Runs mailOutboxFolders against a local mail server and against accounts that cannot work. The
 * account is handed over only through the saved settings, so each test saves it before the call.
 * The failure cases look alike in the result, and the log tells them apart.
 */
#include "desk/optionscommands/mail_outbox_folders.h"

#include "core/options/mail_account_settings.h"
#include "core/options/tests/fresh_settings.h"
#include "platform/mail/testing/local_mail_servers.h"
#include "testsupport/qt_printers.h"

#include <QStringList>

namespace velmora::desk {
namespace {

QStringList names(const std::vector<core::optionsdialog::OutlookFolder>& folders) {
  QStringList result;
  for (const auto& folder : folders) result << folder.name;
  return result;
}

class MailOutboxFoldersTest : public core::testing::FreshSettings {};

TEST_F(MailOutboxFoldersTest, TheAccountsMailFoldersWithoutTheStoreNode) {
  mail::testing::LocalMailServer server;
  QString why;
  // A machine where the local server cannot start skips the test instead of failing it.
  if (!server.start(&why)) GTEST_SKIP() << "local mail servers: " << why.toStdString();
  core::saveMailAccount(server.account());

  const auto folders = mailOutboxFolders();
  const QStringList shown = names(folders);
  ASSERT_FALSE(folders.empty());
  EXPECT_EQ(shown.first(), QStringLiteral("Posteingang"));
  // The account's user name must not turn up as a folder: a node that only groups the others is no
  // outbox.
  EXPECT_FALSE(shown.contains(server.account().user)) << shown.join(", ").toStdString();
  for (const auto& folder : folders) {
    EXPECT_FALSE(folder.entryId.isEmpty()) << folder.name.toStdString();
    EXPECT_FALSE(folder.storeId.isEmpty()) << folder.name.toStdString();
  }
}

TEST_F(MailOutboxFoldersTest, NoAccountOrAnUnreachableServerGivesNoFolders) {
  // Nothing has been saved yet, so this call covers the early return for an account that is not
  // configured.
  EXPECT_TRUE(mailOutboxFolders().empty());

  mail::MailAccount unreachable;
  unreachable.imapHost = unreachable.smtpHost = QStringLiteral("127.0.0.1");
  unreachable.imapPort = unreachable.smtpPort = 9;  // nothing listens there
  unreachable.imapSecurity = unreachable.smtpSecurity = mail::TransportSecurity::Plain;
  unreachable.user = QStringLiteral("tester");
  core::saveMailAccount(unreachable);
  EXPECT_TRUE(mailOutboxFolders().empty());
  // The logged name shows that the second call got past the configuration check and failed in the
  // client; without this line an early return would pass too.
  EXPECT_TRUE(logText().contains(QStringLiteral("Tqd_options2.msoutlookstdfolderClick")));
}

}  // namespace
}  // namespace velmora::desk
