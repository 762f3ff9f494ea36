#include "platform/mail/imap_mail_client.h"

#include "platform/mail/detail/curl_session.h"
#include "platform/mail/mail_composer.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/mail_poller.h"
#include "platform/mail/testing/local_mail_servers.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <functional>

namespace velmora::mail {
namespace {

using testing::LocalMailServer;

// The mail window of the tests: edits the mail as the user would, then
// sends it or closes the window.
class ScriptedComposer : public MailComposer {
 public:
  std::function<bool(MailItem&)> answer;
  int shown = 0;
  bool compose(MailItem& mail) override {
    ++shown;
    return answer(mail);
  }
};

class MailClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    if (!server_.start(&why)) GTEST_SKIP() << "local mail servers: " << why.toStdString();
    CalendarAccount calendar;
    calendar.url = QStringLiteral("http://127.0.0.1:9/tester/kalender/");  // listed, never asked
    client_ = std::make_unique<ImapMailClient>(server_.account(), calendar, &composer_);
  }

  // One IMAP command sent past the client, for what the interface does not offer.
  QByteArray imapCommand(const QByteArray& command, const QByteArray& mailbox = {}) {
    const MailAccount account = server_.account();
    detail::CurlRequest request;
    request.url = "imap://" + detail::hostAndPort(account.imapHost, account.imapPort) + '/' + mailbox;
    request.host = account.imapHost;
    request.user = account.user;
    request.password = account.password;
    request.customRequest = command;
    return session_.perform(request).body;
  }

  MailItem newMail(const QString& subject) {
    MailItem mail = client_->createMail();
    mail.addRecipient(QStringLiteral("Anna Berg <tester@velmora.test>"));
    mail.subject = subject;
    mail.body = QStringLiteral("Grüße aus Köln");
    return mail;
  }

  std::vector<MailItem> items(const MailFolder& folder) {
    std::vector<MailItem> result;
    for (const QString& id : client_->itemIds(folder)) result.push_back(client_->itemFromId(id, folder.storeId));
    return result;
  }

  LocalMailServer server_;
  ScriptedComposer composer_;
  detail::CurlSession session_;
  std::unique_ptr<ImapMailClient> client_;
};

TEST_F(MailClientTest, LogOnRefusesAWrongPasswordWithoutShowingIt) {
  EXPECT_NO_THROW(client_->logOn());
  MailAccount account = server_.account();
  account.password = QStringLiteral("Falsch-Wort-7");
  ImapMailClient wrong(account, std::nullopt);
  try {
    wrong.logOn();
    FAIL() << "logged on with a wrong password";
  } catch (const MailError& error) {
    EXPECT_EQ(error.kind(), MailErrorKind::Login);
    EXPECT_FALSE(error.message().contains(account.password));
  }
}

TEST_F(MailClientTest, ServersThatCannotBeUsedSayWhy) {
  const struct {
    const char* name;
    std::function<void(MailAccount&)> change;
    MailErrorKind kind;
  } cases[] = {
      {"nothing set up", [](MailAccount& a) { a.imapHost.clear(); }, MailErrorKind::NotConfigured},
      {"no server on the port", [](MailAccount& a) { a.imapPort = 9; }, MailErrorKind::Unreachable},
      {"unencrypted to another machine", [](MailAccount& a) { a.imapHost = QStringLiteral("mail.example.invalid"); },
       MailErrorKind::Tls},
      {"host name that is a URL", [](MailAccount& a) { a.imapHost = QStringLiteral("evil@127.0.0.1/x"); },
       MailErrorKind::NotConfigured},
  };
  for (const auto& c : cases) {
    MailAccount account = server_.account();
    c.change(account);
    ImapMailClient client(account, std::nullopt);
    try {
      client.logOn();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const MailError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.name << ": " << error.message().toStdString();
    }
  }
}

TEST_F(MailClientTest, FolderTreeWithTheDefaultFoldersAndTheCalendarStore) {
  imapCommand("CREATE \"Kunden/M&APw-ller\"");
  const MailFolder outbox = client_->defaultFolder(DefaultFolder::Outbox);  // made on first use
  EXPECT_EQ(outbox.name, QStringLiteral("Postausgang"));
  EXPECT_EQ(client_->defaultFolder(DefaultFolder::SentMail).entryId, QStringLiteral("Sent"));  // marked \Sent
  EXPECT_EQ(client_->defaultFolder(DefaultFolder::Inbox).name, QStringLiteral("Posteingang"));

  const std::vector<MailFolder> stores = client_->folders();
  ASSERT_EQ(stores.size(), 2u);
  const MailFolder& mail = stores[0];
  EXPECT_EQ(mail.defaultItemType, FolderItemType::Mail);
  EXPECT_EQ(mail.name, QStringLiteral("tester@velmora.test"));
  QStringList names;
  for (const MailFolder& folder : mail.folders) names.append(folder.name);
  EXPECT_EQ(names.first(), QStringLiteral("Posteingang"));
  EXPECT_TRUE(names.contains(QStringLiteral("Postausgang")));
  const auto customers = std::find_if(mail.folders.begin(), mail.folders.end(),
                                      [](const MailFolder& f) { return f.name == QStringLiteral("Kunden"); });
  ASSERT_NE(customers, mail.folders.end());
  ASSERT_EQ(customers->folders.size(), 1u);
  EXPECT_EQ(customers->folders[0].name, QStringLiteral("Müller"));
  EXPECT_EQ(customers->folders[0].entryId, QStringLiteral("Kunden/M&APw-ller"));
  EXPECT_EQ(client_->folderFromId(customers->folders[0].entryId, mail.storeId).name, QStringLiteral("Müller"));
  EXPECT_EQ(stores[1].defaultItemType, FolderItemType::Appointment);
  EXPECT_TRUE(stores[1].folders.empty());
  const MailFolder calendar = client_->defaultFolder(DefaultFolder::Calendar);
  EXPECT_EQ(calendar.defaultItemType, FolderItemType::Appointment);
  EXPECT_EQ(calendar.storeId, stores[1].storeId);
  EXPECT_THROW(ImapMailClient(server_.account(), std::nullopt).defaultFolder(DefaultFolder::Calendar), MailError);
  EXPECT_THROW(client_->folderFromId(QStringLiteral("Gibt es nicht"), mail.storeId), MailError);
}

TEST_F(MailClientTest, SentMailArrivesWithAttachmentsCcAndBccAndLeavesASentCopy) {
  const QString path = velmora::testing::tempDir() + QStringLiteral("/Preisliste Ä.pdf");
  QByteArray pdf("%PDF-1.4\n");
  for (int i = 0; i < 1000; ++i) pdf.append(char(i % 256));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
  }
  MailItem mail = newMail(QStringLiteral("Angebot für Öfen"));
  mail.cc = {{QStringLiteral("Chef"), QStringLiteral("chef@velmora.test")}};
  mail.bcc = {{QString(), QStringLiteral("verdeckt@velmora.test")}};
  mail.htmlBody = QStringLiteral("<p>Grüße aus <b>Köln</b></p>");
  mail.addAttachment(path);
  const SendResult result = client_->send(mail);
  EXPECT_TRUE(result.problem.isEmpty()) << result.problem.toStdString();
  const MailItem& sent = result.mail;

  // What went over SMTP: to every recipient, the BCC address only in the envelope.
  const std::vector<QByteArray> delivered = server_.deliveredMessages();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_TRUE(
      delivered[0].contains("X-Sink-Rcpt-To: tester@velmora.test, chef@velmora.test, verdeckt@velmora.test\r\n"));
  EXPECT_TRUE(delivered[0].contains("X-Sink-Mail-From: tester@velmora.test\r\n"));
  EXPECT_FALSE(delivered[0].contains("Bcc:"));

  // The received mail, as the inbox shows it.
  const std::vector<MailItem> inbox = items(client_->defaultFolder(DefaultFolder::Inbox));
  ASSERT_EQ(inbox.size(), 1u);
  const MailItem& received = inbox[0];
  EXPECT_TRUE(received.sent);
  EXPECT_EQ(received.subject, mail.subject);
  EXPECT_EQ(received.body.trimmed(), mail.body);
  EXPECT_EQ(received.htmlBody.trimmed(), mail.htmlBody);
  EXPECT_EQ(received.sender, (MailAddress{QStringLiteral("Tina Tester"), QStringLiteral("tester@velmora.test")}));
  EXPECT_EQ(received.ccText(), QStringLiteral("chef@velmora.test"));
  EXPECT_TRUE(received.bcc.empty());
  EXPECT_TRUE(received.receivedTime.isValid());
  EXPECT_TRUE(received.sentOn.isValid());
  ASSERT_EQ(received.attachments.size(), 1u);
  EXPECT_EQ(received.attachments[0].fileName, QStringLiteral("Preisliste Ä.pdf"));
  EXPECT_EQ(received.attachments[0].content, pdf);
  const QString saved = velmora::testing::tempDir() + QStringLiteral("/gespeichert.pdf");
  received.attachments[0].saveAsFile(saved);
  EXPECT_EQ(velmora::testing::readFile(saved), pdf);
  // Reading did not mark it as read.
  EXPECT_FALSE(imapCommand("UID FETCH 1:* (FLAGS)", "INBOX").contains("\\Seen"));

  // The copy in the sent folder keeps the BCC.
  EXPECT_TRUE(sent.sent);
  EXPECT_EQ(sent.bccText(), QStringLiteral("verdeckt@velmora.test"));
  EXPECT_EQ(items(client_->defaultFolder(DefaultFolder::SentMail)).size(), 1u);

  const MailItem answer = client_->reply(received);
  EXPECT_EQ(answer.recipients, std::vector<MailAddress>{received.sender});
  EXPECT_EQ(answer.subject, QStringLiteral("AW: Angebot für Öfen"));
  EXPECT_TRUE(answer.entryId.isEmpty());
}

TEST_F(MailClientTest, MailWrittenInTheWindowWaitsInTheOutboxUntilSent) {
  const QString mark = QStringLiteral("26.12.2024 10:15:00");
  composer_.answer = [](MailItem& mail) {
    mail.subject = QStringLiteral("Vom Benutzer geschrieben");
    return true;
  };
  MailItem mail = newMail(QString());
  mail.billingInformation = mark;
  const std::optional<MailItem> shown = client_->display(mail);
  ASSERT_TRUE(shown);
  EXPECT_EQ(composer_.shown, 1);
  EXPECT_TRUE(server_.deliveredMessages().empty());  // not sent yet

  // A second mail whose mark only begins like the first.
  MailItem other = newMail(QStringLiteral("Andere"));
  other.billingInformation = mark + QStringLiteral(" 2");
  client_->saveToOutbox(other);

  const MailFolder outbox = client_->defaultFolder(DefaultFolder::Outbox);
  const std::optional<MailItem> found = client_->findByBillingInformation(outbox, mark);
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->sent);
  EXPECT_FALSE(found->sentOn.isValid());
  EXPECT_EQ(found->subject, QStringLiteral("Vom Benutzer geschrieben"));
  EXPECT_EQ(found->billingInformation, mark);
  EXPECT_FALSE(client_->findByBillingInformation(outbox, QStringLiteral("26.12.2024")));

  client_->send(*found);
  EXPECT_EQ(server_.deliveredMessages().size(), 1u);
  const std::vector<MailItem> waiting = items(outbox);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].subject, QStringLiteral("Andere"));
  EXPECT_THROW(client_->itemFromId(found->entryId, found->storeId), MailError);

  // Saving an edited mail again replaces its copy.
  MailItem edited = waiting[0];
  edited.subject = QStringLiteral("Andere, geändert");
  client_->saveToOutbox(edited);
  const std::vector<MailItem> after = items(outbox);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].subject, QStringLiteral("Andere, geändert"));
}

TEST_F(MailClientTest, ASentMailWhoseCopyCannotBeKeptIsToldAsSentAndStaysInTheOutbox) {
  MailAccount account = server_.account();
  account.sentFolder = QStringLiteral("~Gesendet");  // a name the server refuses
  ImapMailClient client(account, std::nullopt);
  const MailItem waiting = client.saveToOutbox(newMail(QStringLiteral("einmal")));

  const SendResult result = client.send(waiting);
  EXPECT_EQ(server_.deliveredMessages().size(), 1u);
  EXPECT_TRUE(result.problem.startsWith(QStringLiteral("Die E-Mail wurde gesendet"))) << result.problem.toStdString();
  EXPECT_TRUE(result.mail.sent);
  EXPECT_TRUE(result.mail.entryId.isEmpty());
  EXPECT_EQ(result.mail.subject, QStringLiteral("einmal"));
  EXPECT_EQ(client.itemIds(client.defaultFolder(DefaultFolder::Outbox)).size(), 1u);  // nothing lost
}

TEST_F(MailClientTest, ClosingTheWindowWithoutSendingSavesNothing) {
  composer_.answer = [](MailItem& mail) {
    mail.subject = QStringLiteral("verworfen");
    return false;
  };
  EXPECT_FALSE(client_->display(newMail(QStringLiteral("x"))));
  EXPECT_TRUE(client_->itemIds(client_->defaultFolder(DefaultFolder::Outbox)).empty());

  ImapMailClient withoutWindow(server_.account(), std::nullopt);
  try {
    withoutWindow.display(newMail(QStringLiteral("x")));
    FAIL() << "displayed without a window";
  } catch (const MailError& error) {
    EXPECT_EQ(error.kind(), MailErrorKind::NotConfigured);
  }
  EXPECT_THROW(withoutWindow.calendar(), MailError);
  EXPECT_THROW(client_->send(client_->createMail()), MailError);  // no recipient
}

TEST_F(MailClientTest, IdsOfMailThatIsGoneAreNotFound) {
  client_->send(newMail(QStringLiteral("eins")));
  const MailFolder inbox = client_->defaultFolder(DefaultFolder::Inbox);
  const QString id = client_->itemIds(inbox).at(0);
  const QString store = inbox.storeId;
  const QString staleValidity = QString(id).replace(QStringLiteral(";UIDVALIDITY="), QStringLiteral(";UIDVALIDITY=9"));
  for (const QString& bad : {QStringLiteral("Unsinn"),
                             QString(id).replace(QStringLiteral(";UID=1"), QStringLiteral(";UID=99")), staleValidity}) {
    try {
      client_->itemFromId(bad, store);
      ADD_FAILURE() << bad.toStdString() << " was found";
    } catch (const MailError& error) {
      EXPECT_EQ(error.kind(), MailErrorKind::NotFound) << bad.toStdString();
    }
  }
  EXPECT_THROW(client_->itemFromId(id, QStringLiteral("imap://jemand@anders:143")), MailError);
  EXPECT_EQ(client_->itemFromId(id, store).subject, QStringLiteral("eins"));
}

TEST_F(MailClientTest, PollerReportsMailThatCameInSinceTheLastPoll) {
  MailPoller poller(*client_, client_->defaultFolder(DefaultFolder::Inbox));
  QSignalSpy reported(&poller, &MailPoller::newMail);
  EXPECT_FALSE(poller.pollNow());  // takes the state as it is
  client_->send(newMail(QStringLiteral("neu")));
  EXPECT_TRUE(poller.pollNow());
  EXPECT_FALSE(poller.pollNow());
  EXPECT_EQ(reported.count(), 1);

  MailAccount gone = server_.account();
  gone.imapPort = 9;
  ImapMailClient unreachable(gone, std::nullopt);
  MailFolder inbox = client_->defaultFolder(DefaultFolder::Inbox);
  inbox.storeId = unreachable.storeId();
  MailPoller failing(unreachable, inbox);
  QSignalSpy failed(&failing, &MailPoller::pollFailed);
  EXPECT_FALSE(failing.pollNow());
  EXPECT_EQ(failed.count(), 1);
}

// Servers that speak TLS with a certificate of their own: trusted through
// the account's certificate file, refused without it.
class EncryptedMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QString why;
    server_.enableTls();
    if (!server_.start(&why)) GTEST_SKIP() << "local mail servers with TLS: " << why.toStdString();
  }

  MailAccount account(TransportSecurity imap, bool trusted) const {
    MailAccount result = server_.account();
    result.imapSecurity = imap;
    if (imap == TransportSecurity::Tls) result.imapPort = server_.imapsPort();
    result.smtpSecurity = TransportSecurity::StartTls;
    if (trusted) result.caFile = server_.certificateFile();
    return result;
  }

  LocalMailServer server_;
};

TEST_F(EncryptedMailTest, CertificatesAreChecked) {
  const struct {
    const char* name;
    TransportSecurity imap;
    bool trusted;
  } cases[] = {
      {"STARTTLS, trusted", TransportSecurity::StartTls, true},
      {"TLS, trusted", TransportSecurity::Tls, true},
      {"STARTTLS, not trusted", TransportSecurity::StartTls, false},
      {"TLS, not trusted", TransportSecurity::Tls, false},
  };
  for (const auto& c : cases) {
    ImapMailClient client(account(c.imap, c.trusted), std::nullopt);
    try {
      client.logOn();
      EXPECT_TRUE(c.trusted) << c.name << ": logged on";
    } catch (const MailError& error) {
      EXPECT_FALSE(c.trusted) << c.name << ": " << error.message().toStdString();
      EXPECT_EQ(error.kind(), MailErrorKind::Tls) << c.name << ": " << error.message().toStdString();
    }
  }
}

TEST_F(EncryptedMailTest, MailIsSentOverStartTls) {
  ImapMailClient untrusted(account(TransportSecurity::StartTls, false), std::nullopt);
  MailItem mail = untrusted.createMail();
  mail.addRecipient(QStringLiteral("tester@velmora.test"));
  mail.subject = QStringLiteral("verschlüsselt");
  try {
    untrusted.send(mail);
    ADD_FAILURE() << "sent to a server whose certificate is not trusted";
  } catch (const MailError& error) {
    EXPECT_EQ(error.kind(), MailErrorKind::Tls) << error.message().toStdString();
  }
  EXPECT_TRUE(server_.deliveredMessages().empty());

  // The sink takes the user's password only once the connection is encrypted.
  ImapMailClient client(account(TransportSecurity::StartTls, true), std::nullopt);
  EXPECT_EQ(client.send(mail).mail.subject, QStringLiteral("verschlüsselt"));
  EXPECT_EQ(server_.deliveredMessages().size(), 1u);
}

}  // namespace
}  // namespace velmora::mail
