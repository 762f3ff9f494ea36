#include "platform/mail/mime_message.h"

#include "platform/mail/mail_error.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace velmora::mail {
namespace {

MailItem sampleMail() {
  MailItem mail;
  mail.sender = {QStringLiteral("Jürgen Müller"), QStringLiteral("jm@example.de")};
  mail.recipients = {{QStringLiteral("Anna Berg"), QStringLiteral("anna@example.de")},
                     {QString(), QStringLiteral("b@example.de")}};
  mail.cc = {{QString(), QStringLiteral("cc@example.de")}};
  mail.bcc = {{QString(), QStringLiteral("geheim@example.de")}};
  mail.subject = QStringLiteral("Angebot für Öfen – Größe XL");
  mail.body = QStringLiteral("Sehr geehrte Frau Berg,\nanbei das Angebot.\nGrüße");
  mail.htmlBody = QStringLiteral("<p>Sehr geehrte Frau Berg,</p><p>Grüße</p>");
  mail.billingInformation = QStringLiteral("26.12.2024 10:15:00");
  mail.sentOn = QDateTime(QDate(2024, 12, 26), QTime(10, 15), QTimeZone(3600));
  QByteArray binary;
  for (int i = 0; i < 256; ++i) binary.append(char(i));
  mail.attachments = {{QStringLiteral("Preisliste Ä.pdf"), binary, "application/pdf"},
                      {QStringLiteral("notiz.txt"), QByteArray("Zeile\r\nZeile 2\n"), "text/plain"}};
  return mail;
}

TEST(MimeMessage, WrittenMailReadsBackWithEveryField) {
  const MailItem mail = sampleMail();
  const QByteArray bytes = buildMimeMessage(mail, BccHeader::Write);
  // Headers and bodies travel as 7-bit text with CRLF line ends.
  for (const char c : bytes) ASSERT_LT(uchar(c), 0x80);
  EXPECT_FALSE(bytes.contains("\n\n"));

  const MailItem back = parseMimeMessage(bytes);
  EXPECT_EQ(back.sender, mail.sender);
  EXPECT_EQ(back.recipients, mail.recipients);
  EXPECT_EQ(back.cc, mail.cc);
  EXPECT_EQ(back.bcc, mail.bcc);
  EXPECT_EQ(back.replyTo, std::vector<MailAddress>{mail.sender});
  EXPECT_EQ(back.subject, mail.subject);
  EXPECT_EQ(back.body.trimmed(), mail.body);
  EXPECT_EQ(back.htmlBody.trimmed(), mail.htmlBody);
  EXPECT_EQ(back.billingInformation, mail.billingInformation);
  EXPECT_EQ(back.sentOn, mail.sentOn);
  EXPECT_FALSE(back.messageId.isEmpty());
  ASSERT_EQ(back.attachments.size(), 2u);
  EXPECT_EQ(back.attachments[0].fileName, QStringLiteral("Preisliste Ä.pdf"));
  EXPECT_EQ(back.attachments[0].content, mail.attachments[0].content);
  EXPECT_EQ(back.attachments[0].mimeType, "application/pdf");
  EXPECT_EQ(back.attachments[1].content, mail.attachments[1].content);
}

TEST(MimeMessage, BccStaysOutOfWhatGoesToTheServer) {
  const MailItem mail = sampleMail();
  EXPECT_TRUE(parseMimeMessage(buildMimeMessage(mail, BccHeader::Omit)).bcc.empty());
  EXPECT_FALSE(buildMimeMessage(mail, BccHeader::Omit).contains("geheim@"));
}

TEST(MimeMessage, HeaderTextsCannotAddHeaders) {
  MailItem mail = sampleMail();
  mail.subject = QStringLiteral("Hallo\r\nBcc: opfer@example.de");
  mail.billingInformation = QStringLiteral("x\nX-Evil: 1");
  const QByteArray bytes = buildMimeMessage(mail, BccHeader::Omit);
  EXPECT_FALSE(bytes.contains("\r\nBcc:"));
  EXPECT_FALSE(bytes.contains("\r\nX-Evil:"));
  EXPECT_EQ(parseMimeMessage(bytes).subject, QStringLiteral("Hallo  Bcc: opfer@example.de"));
}

TEST(MimeMessage, ReadsForeignMailInOtherCharsetsAndKeepsAttachmentNamesInTheirFolder) {
  const QByteArray foreign =
      "From: =?iso-8859-1?q?J=FCrgen_M=FCller?= <jm@example.de>\r\n"
      "Reply-To: Vertrieb <vertrieb@example.de>\r\n"
      "To: Gruppe: a@b.de, c@d.de;\r\n"
      "Subject: =?utf-8?b?R3LDvMOfZQ==?= aus =?iso-8859-15?q?K=F6ln_=A4?=\r\n"
      "Date: Thu, 26 Dec 2024 09:05:07 +0100\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"X\"\r\n\r\n"
      "--X\r\n"
      "Content-Type: text/plain; charset=iso-8859-1\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
      "Gr=FC=DFe aus K=F6ln\r\n"
      "--X\r\n"
      "Content-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment; filename=\"../../etc/passwd\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n"
      "SGFsbG8=\r\n"
      "--X\r\n"
      "Content-Type: image/png\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\n"
      "iVBORw==\r\n"
      "--X--\r\n";
  const MailItem mail = parseMimeMessage(foreign);
  EXPECT_EQ(mail.sender.name, QStringLiteral("Jürgen Müller"));
  EXPECT_EQ(mail.subject, QStringLiteral("Grüße aus Köln €"));
  EXPECT_EQ(mail.body.trimmed(), QStringLiteral("Grüße aus Köln"));
  EXPECT_TRUE(mail.htmlBody.isEmpty());
  ASSERT_EQ(mail.recipients.size(), 2u);  // the members of the group
  EXPECT_EQ(mail.recipients[1].address, QStringLiteral("c@d.de"));
  EXPECT_EQ(mail.replyTo,
            (std::vector<MailAddress>{{QStringLiteral("Vertrieb"), QStringLiteral("vertrieb@example.de")}}));
  ASSERT_EQ(mail.attachments.size(), 2u);
  EXPECT_EQ(mail.attachments[0].fileName, QStringLiteral("passwd"));
  EXPECT_EQ(mail.attachments[0].content, QByteArray("Hallo"));
  EXPECT_EQ(mail.attachments[1].fileName, QStringLiteral("Anlage 1"));  // unnamed inline part
}

TEST(MimeMessage, PlainFileNames) {
  const struct {
    QString name;
    QString plain;
  } cases[] = {
      {QStringLiteral("bericht.pdf"), QStringLiteral("bericht.pdf")},
      {QStringLiteral("C:\\Daten\\bericht.pdf"), QStringLiteral("bericht.pdf")},
      {QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
      {QStringLiteral(".."), QStringLiteral("Anlage")},
      {QStringLiteral(".bashrc"), QStringLiteral("bashrc")},
      {QStringLiteral("a\nb.txt"), QStringLiteral("ab.txt")},
      {QString(), QStringLiteral("Anlage")},
  };
  for (const auto& c : cases) EXPECT_EQ(plainFileName(c.name), c.plain) << c.name.toStdString();
}

TEST(MimeMessage, AddressListsAndBrokenInput) {
  const std::vector<MailAddress> list =
      parseAddressList(QStringLiteral("\"Berg, Anna\" <anna@example.de>; b@example.de, kein Name"));
  EXPECT_EQ(list, (std::vector<MailAddress>{{QStringLiteral("Berg, Anna"), QStringLiteral("anna@example.de")},
                                            {QString(), QStringLiteral("b@example.de")}}));
  EXPECT_TRUE(parseAddressList(QStringLiteral("niemand")).empty());
  MailItem mail;
  EXPECT_THROW(mail.addRecipient(QStringLiteral("niemand")), MailError);
  EXPECT_THROW(mail.addAttachment(QStringLiteral("/gibt/es/nicht.pdf")), MailError);
}

TEST(MimeMessage, AddressFieldsLoseNothing) {
  // What the mail window shows reads back as the same addresses.
  const std::vector<MailAddress> list = {{QStringLiteral("Berg, Anna"), QStringLiteral("anna@example.de")},
                                         {QStringLiteral("Jörg \"Jo\" Kühn"), QStringLiteral("jo@example.de")},
                                         {QStringLiteral("Paul"), QStringLiteral("paul@example.de")},
                                         {QString(), QStringLiteral("b@example.de")}};
  EXPECT_EQ(parseAddressField(addressFieldText(list)), list) << addressFieldText(list).toStdString();
  EXPECT_TRUE(parseAddressField(QStringLiteral(" ; ")).empty());

  // An entry that is no address is named, not dropped.
  for (const QString& text :
       {QStringLiteral("a@example.de; kein Name"), QStringLiteral("a@example.de, <>"), QStringLiteral("Anna Berg")}) {
    try {
      parseAddressField(text);
      ADD_FAILURE() << text.toStdString() << " was taken";
    } catch (const MailError& error) {
      EXPECT_EQ(error.kind(), MailErrorKind::Rejected);
      EXPECT_FALSE(error.message().contains(u';')) << error.message().toStdString();
    }
  }
}

}  // namespace
}  // namespace velmora::mail
