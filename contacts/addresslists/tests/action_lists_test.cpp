// The start dialog's action lists and the channel counts of the search
// result, over a real tenant.

#include "contacts/addresslists/action_list_text.h"
#include "contacts/addresslists/tests/address_lists_fixture.h"
#include "database/datamodule/data_module.h"
#include "desk/dialogs/list_channel_texts.h"
#include "platform/dataset/dataset.h"

namespace velmora::contacts {
namespace {

using testing::AddressLists;

// The count comes back in the column ACNT, the same name the failing query below uses.
QString countOf(const char* where) {
  return QStringLiteral("SELECT COUNT(ADRESS_ID) AS ACNT FROM ADRESSE WHERE ") + QString::fromLatin1(where);
}

TEST_F(AddressLists, TheStartDialogOffersTheActionListsThatHoldAddresses) {
  newAddress(QStringLiteral("Alpha GmbH"));
  newAddress(QStringLiteral("Beta AG"));
  // The second argument is the list type: 0 is offered by the start dialog, 1 is not. The
  // condition matches Alpha GmbH alone, hence "(1 Adressen)" below.
  const int counted = insertListAsOtherUser(QStringLiteral("Kunden <A&B>"), 0, countOf("FIRMA LIKE 'A%'"));
  // Counts 0 addresses, so the list is left out without an error line.
  insertListAsOtherUser(QStringLiteral("Leer"), 0, countOf("FIRMA = 'Niemand'"));
  // The table does not exist, so the count fails and the list appears as an error line.
  insertListAsOtherUser(QStringLiteral("Kaputt"), 0, QStringLiteral("SELECT COUNT(*) AS ACNT FROM GIBTSNICHT"));
  // Would empty the table if it ran; the count of 2 addresses further down shows that it did not.
  insertListAsOtherUser(QStringLiteral("Löscht"), 0, QStringLiteral("DELETE FROM ADRESSE"));
  insertListAsOtherUser(QStringLiteral("Keine Aktionsliste"), 1, countOf("1 = 1"));

  const std::vector<ActionListLine> lines = lists.GetAdressLists();
  // Of five lists, the empty one and the one of type 1 are missing.
  ASSERT_EQ(lines.size(), 3u);
  // The name is escaped for the link text, while Info keeps it raw. The link target is the list's
  // AKTION_ID.
  EXPECT_EQ(
      lines[0].Line,
      QStringLiteral("<img src=\"KDRLST\">  <a href=\"%1\">Kunden &lt;A&amp;B&gt; (1 Adressen)</a>").arg(counted));
  ASSERT_TRUE(lines[0].Info);
  EXPECT_EQ(lines[0].Info->AKTION_ID, counted);
  EXPECT_EQ(lines[0].Info->AKTION_NAME, QStringLiteral("Kunden <A&B>"));
  for (const std::size_t failed : {1u, 2u}) EXPECT_FALSE(lines[failed].Info) << failed;
  EXPECT_EQ(lines[1].Line, QStringLiteral("Kaputt (Fehler beim auswerten der Liste aufgetreten)"));
  EXPECT_EQ(lines[2].Line, QStringLiteral("Löscht (Fehler beim auswerten der Liste aufgetreten)"));
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from ADRESSE")), 2) << "a count query that is no SELECT never runs";
  EXPECT_EQ(actionListDisplayText(lines[0].Line), QStringLiteral("Kunden <A&B> (1 Adressen)"))
      << "the start dialog shows the link text";
  // A line without markup passes through unchanged.
  EXPECT_EQ(actionListDisplayText(lines[1].Line), lines[1].Line);
}

TEST_F(AddressLists, TheChannelCountsWalkTheSearchResult) {
  // Row A fills every channel and belongs to campaign 3.
  execAsOtherUser(
      QStringLiteral("insert into ADRESSE (FIRMA, EMAIL, TELEFAX, TELEFON, STRASSE, PLZ, ORT, TELEFONAKTION) "
                     "values ('A', 'a@x.de', '0221 1', '0221 2', 'Weg 1', '50667', 'Köln', 3)"));
  // Row B has an empty e-mail text, which counts as no address, and -1 as its campaign, which
  // counts as none.
  execAsOtherUser(
      QStringLiteral("insert into ADRESSE (FIRMA, EMAIL, TELEFON, PLZ, TELEFONAKTION) values "
                     "('B', '', '0228 1', '53111', -1)"));
  // Row C leaves every channel and the campaign unset.
  execAsOtherUser(QStringLiteral("insert into ADRESSE (FIRMA) values ('C')"));
  database::TDATA& d = data();
  d.SQL_SEARCH->Close();
  d.SQL_SEARCH->setSql(QStringLiteral("select * from ADRESSE order by FIRMA"));

  desk::ListChannelStatistics statistics;
  // Starts at 10 rather than 0 to show that the method adds to the caller's number: only row A
  // counts, so 10 becomes 11.
  int campaigns = 10;
  ASSERT_TRUE(lists.GetListChannelStatistics(statistics, campaigns));
  const auto pair = [](const desk::ChannelCount& c) { return std::pair(c.with, c.without); };
  // Each pair is rows with and rows without the channel and adds up to the 3 rows. The telephone
  // gives (2, 1), because A and B have one and C has not.
  EXPECT_EQ(pair(statistics.email), std::pair(1, 2));
  EXPECT_EQ(pair(statistics.fax), std::pair(1, 2));
  EXPECT_EQ(pair(statistics.tel), std::pair(2, 1));
  EXPECT_EQ(pair(statistics.street), std::pair(1, 2));
  EXPECT_EQ(pair(statistics.zip), std::pair(2, 1));
  EXPECT_EQ(pair(statistics.city), std::pair(1, 2));
  EXPECT_EQ(campaigns, 11) << "only the address in a campaign counts, onto the caller's start";

  bool email = false, fax = false;
  // One row with the channel is enough to set its flag; here row A supplies both.
  EXPECT_TRUE(lists.HasEmailAndFax(email, fax));
  EXPECT_TRUE(email);
  EXPECT_TRUE(fax);

  // A contact person's e-mail address counts for the row.
  d.SQL_SEARCH->setSql(
      QStringLiteral("select A.FIRMA, A.EMAIL, A.TELEFAX, 'p@x.de' as APEMAIL from ADRESSE A where A.FIRMA = 'C'"));
  // Row C has no e-mail address of its own, so the flag comes from APEMAIL. Fax was true after the
  // previous call and must be reset to false.
  ASSERT_TRUE(lists.HasEmailAndFax(email, fax));
  EXPECT_TRUE(email);
  EXPECT_FALSE(fax);

  d.SQL_SEARCH->setSql(QStringLiteral("select * from GIBTSNICHT"));
  // A query that fails returns false and also clears the e-mail flag left true by the call before.
  EXPECT_FALSE(lists.HasEmailAndFax(email, fax));
  EXPECT_FALSE(email);
}

// The first line gives SELECT. The second gives WHERE, which the fourth replaces. The lower-case
// line is ignored, so the match depends on case. The fourth line also contains ORDER, but counts
// as WHERE only, so order keeps "old".
TEST(SplitSQLLines, EachTextComesFromTheLastLineThatNamesIt) {
  QString select = QStringLiteral("old"), where = QStringLiteral("old"), order = QStringLiteral("old");
  TAdressliste::SplitSQLLines({QStringLiteral("SELECT A FROM ADRESSE"), QStringLiteral("WHERE PLZ = '1'"),
                               QStringLiteral("select lower case"), QStringLiteral("WHERE ORT = 'Bonn' ORDER")},
                              select, where, order);
  EXPECT_EQ(select, QStringLiteral("SELECT A FROM ADRESSE"));
  EXPECT_EQ(where, QStringLiteral("WHERE ORT = 'Bonn' ORDER")) << "WHERE is looked for before ORDER";
  EXPECT_EQ(order, QStringLiteral("old")) << "a text no line names stays";
}

}  // namespace
}  // namespace velmora::contacts
