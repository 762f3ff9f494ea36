#include "core/options/mail_account_settings.h"

#include "core/options/option_keys.h"
#include "core/options/setting_values.h"

namespace velmora::core {
namespace {

using mail::TransportSecurity;
using optionkeys::kOfficeMail;

// Stored as 0 (none, this machine only), 1 (STARTTLS), 2 (TLS).
TransportSecurity readSecurity(const QString& name, TransportSecurity defaultValue) {
  switch (readIntegerSetting(kOfficeMail, name, int(defaultValue))) {
    case int(TransportSecurity::Plain): return TransportSecurity::Plain;
    case int(TransportSecurity::Tls): return TransportSecurity::Tls;
    default: return TransportSecurity::StartTls;
  }
}

}  // namespace

mail::MailAccount loadMailAccount() {
  const mail::MailAccount defaults;
  mail::MailAccount account;
  account.imapHost = readStringSetting(kOfficeMail, QStringLiteral("IMAPServer"), defaults.imapHost);
  account.imapPort = readIntegerSetting(kOfficeMail, QStringLiteral("IMAPPort"), defaults.imapPort);
  account.imapSecurity = readSecurity(QStringLiteral("IMAPSecurity"), defaults.imapSecurity);
  account.smtpHost = readStringSetting(kOfficeMail, QStringLiteral("SMTPServer"), defaults.smtpHost);
  account.smtpPort = readIntegerSetting(kOfficeMail, QStringLiteral("SMTPPort"), defaults.smtpPort);
  account.smtpSecurity = readSecurity(QStringLiteral("SMTPSecurity"), defaults.smtpSecurity);
  account.user = readStringSetting(kOfficeMail, QStringLiteral("User"), defaults.user);
  account.password = readProtectedSetting(kOfficeMail, QStringLiteral("Password"), defaults.password);
  account.senderAddress = readStringSetting(kOfficeMail, QStringLiteral("SenderAddress"), defaults.senderAddress);
  account.senderName = readStringSetting(kOfficeMail, QStringLiteral("SenderName"), defaults.senderName);
  account.outboxFolder = readStringSetting(kOfficeMail, QStringLiteral("OutboxFolder"), defaults.outboxFolder);
  account.sentFolder = readStringSetting(kOfficeMail, QStringLiteral("SentFolder"), defaults.sentFolder);
  account.caFile = readStringSetting(kOfficeMail, QStringLiteral("CAFile"), defaults.caFile);
  return account;
}

void saveMailAccount(const mail::MailAccount& account) {
  writeStringSetting(kOfficeMail, QStringLiteral("IMAPServer"), account.imapHost);
  writeIntegerSetting(kOfficeMail, QStringLiteral("IMAPPort"), account.imapPort);
  writeIntegerSetting(kOfficeMail, QStringLiteral("IMAPSecurity"), int(account.imapSecurity));
  writeStringSetting(kOfficeMail, QStringLiteral("SMTPServer"), account.smtpHost);
  writeIntegerSetting(kOfficeMail, QStringLiteral("SMTPPort"), account.smtpPort);
  writeIntegerSetting(kOfficeMail, QStringLiteral("SMTPSecurity"), int(account.smtpSecurity));
  writeStringSetting(kOfficeMail, QStringLiteral("User"), account.user);
  writeProtectedSetting(kOfficeMail, QStringLiteral("Password"), account.password);
  writeStringSetting(kOfficeMail, QStringLiteral("SenderAddress"), account.senderAddress);
  writeStringSetting(kOfficeMail, QStringLiteral("SenderName"), account.senderName);
  writeStringSetting(kOfficeMail, QStringLiteral("OutboxFolder"), account.outboxFolder);
  writeStringSetting(kOfficeMail, QStringLiteral("SentFolder"), account.sentFolder);
  writeStringSetting(kOfficeMail, QStringLiteral("CAFile"), account.caFile);
}

mail::CalendarAccount loadCalendarAccount() {
  mail::CalendarAccount account;
  account.url = readStringSetting(kOfficeMail, QStringLiteral("CalDAVURL"), {});
  account.user = readStringSetting(kOfficeMail, QStringLiteral("CalDAVUser"), {});
  account.password = readProtectedSetting(kOfficeMail, QStringLiteral("CalDAVPassword"), {});
  account.caFile = readStringSetting(kOfficeMail, QStringLiteral("CalDAVCAFile"), {});
  return account;
}

void saveCalendarAccount(const mail::CalendarAccount& account) {
  writeStringSetting(kOfficeMail, QStringLiteral("CalDAVURL"), account.url);
  writeStringSetting(kOfficeMail, QStringLiteral("CalDAVUser"), account.user);
  writeProtectedSetting(kOfficeMail, QStringLiteral("CalDAVPassword"), account.password);
  writeStringSetting(kOfficeMail, QStringLiteral("CalDAVCAFile"), account.caFile);
}

}  // namespace velmora::core
