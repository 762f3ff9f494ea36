#include "core/options/mail_account_settings.h"

#include "core/options/option_keys.h"
#include "core/options/tests/fresh_settings.h"
#include "platform/registry/registry.h"

namespace velmora::core {
namespace {

using mail::TransportSecurity;
using optionkeys::kOfficeMail;

class MailAccountSettingsTest : public testing::FreshSettings {
 protected:
  static void storeText(const QString& name, const QString& text) {
    registry::Registry reg;
    ASSERT_TRUE(reg.OpenKey(QLatin1Char('\\') + kOfficeMail, true));
    reg.WriteString(name, text);
  }
};

TEST_F(MailAccountSettingsTest, AccountAndCalendarReadBackWithThePasswordsProtected) {
  mail::MailAccount account;
  account.imapHost = QStringLiteral("imap.example.de");
  account.imapPort = 993;
  account.imapSecurity = TransportSecurity::Tls;
  account.smtpHost = QStringLiteral("smtp.example.de");
  account.smtpPort = 465;
  account.smtpSecurity = TransportSecurity::Tls;
  account.user = QStringLiteral("anna.berg");
  account.password = QStringLiteral("Postfach-Kennwort äö 1");
  account.senderAddress = QStringLiteral("anna@example.de");
  account.senderName = QStringLiteral("Anna Berg");
  account.outboxFolder = QStringLiteral("Entwürfe/Velmora");
  account.sentFolder = QStringLiteral("Gesendet");
  account.caFile = QStringLiteral("/etc/ssl/firma-ca.pem");
  saveMailAccount(account);
  mail::CalendarAccount calendar;
  calendar.url = QStringLiteral("https://dav.example.de/anna/kalender/");
  calendar.user = QStringLiteral("anna");
  calendar.password = QStringLiteral("Kalender-Kennwort 2");
  calendar.caFile = QStringLiteral("/etc/ssl/dav-ca.pem");
  saveCalendarAccount(calendar);

  EXPECT_FALSE(hiveText().contains(QStringLiteral("Kennwort")));
  const mail::MailAccount loadedAccount = loadMailAccount();
  EXPECT_EQ(loadedAccount.imapHost, account.imapHost);
  EXPECT_EQ(loadedAccount.imapPort, 993);
  EXPECT_EQ(loadedAccount.imapSecurity, TransportSecurity::Tls);
  EXPECT_EQ(loadedAccount.smtpHost, account.smtpHost);
  EXPECT_EQ(loadedAccount.smtpPort, 465);
  EXPECT_EQ(loadedAccount.smtpSecurity, TransportSecurity::Tls);
  EXPECT_EQ(loadedAccount.user, account.user);
  EXPECT_EQ(loadedAccount.password, account.password);
  EXPECT_EQ(loadedAccount.senderAddress, account.senderAddress);
  EXPECT_EQ(loadedAccount.senderName, account.senderName);
  EXPECT_EQ(loadedAccount.outboxFolder, account.outboxFolder);
  EXPECT_EQ(loadedAccount.sentFolder, account.sentFolder);
  EXPECT_EQ(loadedAccount.caFile, account.caFile);
  const mail::CalendarAccount loadedCalendar = loadCalendarAccount();
  EXPECT_EQ(loadedCalendar.url, calendar.url);
  EXPECT_EQ(loadedCalendar.user, calendar.user);
  EXPECT_EQ(loadedCalendar.password, calendar.password);
  EXPECT_EQ(loadedCalendar.caFile, calendar.caFile);
  EXPECT_FALSE(logText().contains(QStringLiteral("Kennwort"))) << logText().toStdString();
}

TEST_F(MailAccountSettingsTest, NothingStoredIsNoAccountWithEncryptedDefaults) {
  const mail::MailAccount account = loadMailAccount();
  EXPECT_FALSE(account.isConfigured());
  EXPECT_EQ(account.imapSecurity, TransportSecurity::StartTls);
  EXPECT_EQ(account.smtpSecurity, TransportSecurity::StartTls);
  EXPECT_EQ(account.imapPort, 143);
  EXPECT_EQ(account.smtpPort, 587);
  EXPECT_EQ(account.outboxFolder, QStringLiteral("Postausgang"));
  EXPECT_FALSE(loadCalendarAccount().isConfigured());
}

TEST_F(MailAccountSettingsTest, StoredValuesWrittenByHand) {
  const struct {
    const char* stored;
    TransportSecurity security;
  } cases[] = {
      {"0", TransportSecurity::Plain},    {"1", TransportSecurity::StartTls},  {"2", TransportSecurity::Tls},
      {"7", TransportSecurity::StartTls}, {"-1", TransportSecurity::StartTls}, {"TLS", TransportSecurity::StartTls},
  };
  for (const auto& c : cases) {
    storeText(QStringLiteral("SMTPSecurity"), QString::fromLatin1(c.stored));
    EXPECT_EQ(loadMailAccount().smtpSecurity, c.security) << c.stored;
  }
  // A password written in the clear is read as it is.
  storeText(QStringLiteral("Password"), QStringLiteral("im Klartext"));
  EXPECT_EQ(loadMailAccount().password, QStringLiteral("im Klartext"));
}

}  // namespace
}  // namespace velmora::core
