#include "platform/mail/mail_window.h"

#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace velmora::mail {
namespace {

MailItem draft() {
  MailItem mail;
  mail.sender = {QStringLiteral("Tina Tester"), QStringLiteral("tester@velmora.test")};
  mail.recipients = {{QStringLiteral("Berg, Anna"), QStringLiteral("anna@example.de")}};
  mail.subject = QStringLiteral("Angebot");
  mail.body = QStringLiteral("Sehr geehrte Frau Berg,");
  mail.attachments = {{QStringLiteral("Angebot.pdf"), "%PDF", "application/pdf"},
                      {QStringLiteral("AGB.pdf"), "%PDF agb", "application/pdf"}};
  return mail;
}

TEST(MailWindow, TheUserFinishesTheMailAndSendsIt) {
  MailWindowDialog window(draft());
  EXPECT_EQ(window.toEdit()->text(), QStringLiteral("\"Berg, Anna\" <anna@example.de>"));
  EXPECT_EQ(window.textEdit()->toPlainText(), QStringLiteral("Sehr geehrte Frau Berg,"));
  ASSERT_EQ(window.attachmentList()->count(), 2);

  window.toEdit()->setText(window.toEdit()->text() + QStringLiteral("; paul@example.de"));
  window.ccEdit()->setText(QStringLiteral("Chef <chef@example.de>"));
  window.subjectEdit()->setText(QStringLiteral("Angebot für Öfen"));
  window.textEdit()->setPlainText(QStringLiteral("Sehr geehrte Frau Berg,\nanbei das Angebot."));
  window.attachmentList()->setCurrentRow(1);
  window.removeAttachmentButton()->click();
  window.sendButton()->click();

  EXPECT_EQ(window.result(), QDialog::Accepted);
  const MailItem& mail = window.mail();
  EXPECT_EQ(mail.recipients,
            (std::vector<MailAddress>{{QStringLiteral("Berg, Anna"), QStringLiteral("anna@example.de")},
                                      {QString(), QStringLiteral("paul@example.de")}}));
  EXPECT_EQ(mail.ccText(), QStringLiteral("chef@example.de"));
  EXPECT_TRUE(mail.bcc.empty());
  EXPECT_EQ(mail.subject, QStringLiteral("Angebot für Öfen"));
  EXPECT_EQ(mail.body, QStringLiteral("Sehr geehrte Frau Berg,\nanbei das Angebot."));
  EXPECT_TRUE(mail.htmlBody.isEmpty());
  ASSERT_EQ(mail.attachments.size(), 1u);
  EXPECT_EQ(mail.attachments[0].fileName, QStringLiteral("Angebot.pdf"));
  EXPECT_EQ(mail.sender, draft().sender);
}

TEST(MailWindow, AddressesThatCannotBeUsedKeepTheWindowOpen) {
  const struct {
    const char* to;
    const char* bcc;
    const char* problem;
  } cases[] = {
      {"anna@example.de; Anna Berg", "", "\"Anna Berg\" ist keine gültige E-Mail-Adresse."},
      {"anna@example.de", "verdeckt", "\"verdeckt\" ist keine gültige E-Mail-Adresse."},
      {" ; ", "", "Bitte mindestens einen Empfänger angeben."},
  };
  for (const auto& c : cases) {
    MailWindowDialog window(draft());
    window.toEdit()->setText(QString::fromUtf8(c.to));
    window.bccEdit()->setText(QString::fromUtf8(c.bcc));
    window.subjectEdit()->setText(QStringLiteral("geändert"));
    window.sendButton()->click();
    EXPECT_NE(window.result(), QDialog::Accepted) << c.to;
    EXPECT_EQ(window.problem(), QString::fromUtf8(c.problem)) << c.to;
    EXPECT_EQ(window.mail().subject, QStringLiteral("Angebot")) << c.to;  // nothing taken over
  }
  // Only bcc is a recipient as well.
  MailWindowDialog window(draft());
  window.toEdit()->clear();
  window.bccEdit()->setText(QStringLiteral("verdeckt@example.de"));
  window.sendButton()->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(window.problem().isEmpty());
}

TEST(MailWindow, AnHtmlMailIsEditedAsHtml) {
  MailItem mail = draft();
  mail.htmlBody = QStringLiteral("<p>Sehr geehrte Frau <b>Berg</b>,</p>");
  MailWindowDialog window(mail);
  QTextCursor cursor(window.textEdit()->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral(" danke"));
  window.sendButton()->click();
  EXPECT_TRUE(window.mail().htmlBody.contains(QStringLiteral("font-weight:700")));
  EXPECT_EQ(window.mail().body, QStringLiteral("Sehr geehrte Frau Berg, danke"));
}

TEST(MailWindow, AFileThatCannotBeReadIsNamedAndTheOthersAreAttached) {
  const QString readable = velmora::testing::tempDir() + QStringLiteral("/Preisliste.txt");
  {
    QFile file(readable);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Preise");
  }
  MailWindowDialog window(draft());
  window.attachFiles({QStringLiteral("/gibt/es/nicht.pdf"), readable});
  EXPECT_TRUE(window.problem().contains(QStringLiteral("/gibt/es/nicht.pdf")));
  ASSERT_EQ(window.attachmentList()->count(), 3);
  EXPECT_EQ(window.attachmentList()->item(2)->text(), QStringLiteral("Preisliste.txt"));
  window.sendButton()->click();
  ASSERT_EQ(window.mail().attachments.size(), 3u);
  EXPECT_EQ(window.mail().attachments[2].content, QByteArray("Preise"));
}

// The modal window as the mail client shows it: "Schließen" keeps the mail
// as it was, "Senden" hands back the edit.
TEST(MailWindow, ComposeReturnsWhenTheWindowCloses) {
  const auto answer = [](bool send) {
    QTimer::singleShot(0, [send] {
      auto* window = qobject_cast<MailWindowDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      window->subjectEdit()->setText(QStringLiteral("im Fenster geändert"));
      (send ? window->sendButton() : window->closeButton())->click();
    });
  };
  MailWindow composer;
  MailItem mail = draft();
  answer(false);
  EXPECT_FALSE(composer.compose(mail));
  EXPECT_EQ(mail.subject, QStringLiteral("Angebot"));
  answer(true);
  EXPECT_TRUE(composer.compose(mail));
  EXPECT_EQ(mail.subject, QStringLiteral("im Fenster geändert"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace velmora::mail
