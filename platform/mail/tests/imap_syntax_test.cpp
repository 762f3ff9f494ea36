#include "platform/mail/imap_syntax.h"

#include "platform/mail/mail_error.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace velmora::mail {
namespace {

TEST(ImapQuoting, EscapesQuotesAndBackslashesAndRefusesLineBreaks) {
  EXPECT_EQ(quoteImapString(QStringLiteral("a\"b\\c")), QByteArray("\"a\\\"b\\\\c\""));
  EXPECT_EQ(quoteImapString(QStringLiteral("Grüße")), QByteArray("\"Gr\xc3\xbc\xc3\x9f"
                                                                 "e\""));
  // A line break would end the command and start one of the text's choosing.
  for (const QString& text : {QStringLiteral("x\r\nA1 DELETE INBOX"), QStringLiteral("x\ny"), QString(QChar(0))})
    EXPECT_THROW(quoteImapString(text), MailError);
}

TEST(MailboxNames, ModifiedUtf7BothWays) {
  const struct {
    const char* name;
    QString text;
    QByteArray wire;
  } cases[] = {
      {"ascii", QStringLiteral("Sent"), "Sent"},
      {"umlaut", QStringLiteral("Entwürfe"), "Entw&APw-rfe"},
      {"ampersand", QStringLiteral("A&B"), "A&-B"},
      {"run of non-ascii", QStringLiteral("Ärger über Öl"), "&AMQ-rger &APw-ber &ANY-l"},
      {"cjk", QString::fromUtf8("\xe5\x8f\xb0\xe5\x8c\x97"), "&U,BTFw-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encodeMailboxName(c.text), c.wire) << c.name;
    EXPECT_EQ(decodeMailboxName(c.wire), c.text) << c.name;
  }
  // Not modified UTF-7: shown as it stands.
  EXPECT_EQ(decodeMailboxName("Kaputt&AAA"), QStringLiteral("Kaputt&AAA"));
}

TEST(ImapResponses, ListStatusSearchFetch) {
  const std::vector<ListEntry> list = parseListResponse(
      "* LIST (\\HasNoChildren \\Sent) \"/\" Sent\r\n"
      "* LIST (\\Noselect \\HasChildren) NIL \"Archiv 2024\"\r\n"
      "* LIST () \".\" \"Quo\\\"te\"\r\n"
      "A4 OK List completed\r\n");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0].hasAttribute("\\sent"));
  EXPECT_EQ(list[0].delimiter, "/");
  EXPECT_EQ(list[0].mailbox, "Sent");
  EXPECT_TRUE(list[1].delimiter.isEmpty());
  EXPECT_EQ(list[1].mailbox, "Archiv 2024");
  EXPECT_EQ(list[2].mailbox, "Quo\"te");

  const auto status = parseStatusResponse("* STATUS \"A b\" (MESSAGES 3 UIDNEXT 9 UIDVALIDITY 1798323477)\r\n");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->messages, 3);
  EXPECT_EQ(status->uidNext, 9);
  EXPECT_EQ(status->uidValidity, 1798323477);

  EXPECT_EQ(parseSearchResponse("* SEARCH 2 10 7\r\n"), (std::vector<qint64>{2, 10, 7}));
  EXPECT_TRUE(parseSearchResponse("* SEARCH\r\n").empty());

  const auto fetched = parseFetchResponse(
      "* 1 FETCH (UID 4 FLAGS (\\Seen \\Draft) INTERNALDATE \"26-Dec-2024 09:05:07 +0100\")\r\n"
      "* 3 EXPUNGE\r\n");
  ASSERT_EQ(fetched.size(), 1u);
  EXPECT_EQ(fetched[0].uid, 4);
  EXPECT_TRUE(fetched[0].hasFlag("\\Draft"));
  EXPECT_EQ(fetched[0].internalDate, QDateTime(QDate(2024, 12, 26), QTime(8, 5, 7), QTimeZone::utc()));
}

TEST(ImapResponses, MalformedLinesOfTheirKindAreErrors) {
  const QByteArray broken[] = {
      "* LIST (\\HasNoChildren \"/\" Sent\r\n",                             // list not closed
      "* LIST (\\HasNoChildren) \"/\" {5}\r\n",                             // a literal libcurl did not pass on
      "* STATUS INBOX (MESSAGES x)\r\n",                                    // not a number
      "* SEARCH 1 -2\r\n",                                                  // negative UID
      "* 1 FETCH (UID 4 INTERNALDATE \"31-Feb-2024 09:05:07 +0100\")\r\n",  // no such day
  };
  EXPECT_THROW(parseListResponse(broken[0]), MailError);
  EXPECT_THROW(parseListResponse(broken[1]), MailError);
  EXPECT_THROW(parseStatusResponse(broken[2]), MailError);
  EXPECT_THROW(parseSearchResponse(broken[3]), MailError);
  EXPECT_THROW(parseFetchResponse(broken[4]), MailError);
}

TEST(ImapItemIds, RoundTripAndRejectOthers) {
  const ImapItemId id{"Entw&APw-rfe;x", 17, 4};
  const QString text = formatItemId(id);
  EXPECT_EQ(text, QStringLiteral("Entw&APw-rfe;x;UIDVALIDITY=17;UID=4"));
  const auto back = parseItemId(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->mailbox, id.mailbox);
  EXPECT_EQ(back->uidValidity, 17);
  EXPECT_EQ(back->uid, 4);
  for (const QString& bad : {QStringLiteral("INBOX"), QStringLiteral("INBOX;UID=4"),
                             QStringLiteral(";UIDVALIDITY=1;UID=4"), QStringLiteral("INBOX;UIDVALIDITY=1;UID=0"),
                             QStringLiteral("INB\nOX;UIDVALIDITY=1;UID=3"), QStringLiteral("Ä;UIDVALIDITY=1;UID=3")})
    EXPECT_FALSE(parseItemId(bad)) << bad.toStdString();
}

}  // namespace
}  // namespace velmora::mail
