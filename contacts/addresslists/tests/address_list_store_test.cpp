// Storing, reading and updating lists over a real tenant: unique names, the
// texts and the search record, the selection state of each list, refused
// records, and an update that meets another user's change.

#include "contacts/addresslists/tests/address_lists_fixture.h"
#include "platform/dataset/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "testsupport/case_names.h"

#include <stdexcept>

namespace velmora::contacts {
namespace {

using testing::AddressLists;
using ui::testing::ScriptedMessages;

// One case: the names already in the table, the name asked for and the name expected in the row.
// The field name labels the test case.
struct UniqueNameCase {
  const char* name;
  QStringList existing;
  QString requested;
  QString stored;
};

class UniqueListNames : public AddressLists, public ::testing::WithParamInterface<UniqueNameCase> {};

TEST_P(UniqueListNames, ANewListGetsTheFirstFreeNameWithoutRegardToCase) {
  // The existing lists are inserted directly, so their names do not pass through the naming rule
  // under test.
  for (const QString& name : GetParam().existing) insertListAsOtherUser(name, 1, QString());
  TAktionInfo info = listInfo(GetParam().requested);
  writeState("state");
  const int id = lists.CreateAdressList(info);
  ASSERT_GT(id, 0);
  // The caller's info must carry the final name, not the requested one, as the two can differ.
  EXPECT_EQ(info.AKTION_NAME, GetParam().stored) << "the name is written back";
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME from AKTION where AKTION_ID = %1").arg(id)),
            QStringList{GetParam().stored});
}

// "Kunden" and "KUNDEN 1" are both taken, so the next number gives "Kunden 2". If only "kunden 1"
// exists, the plain name is free and gets no number. "MÜLLER" blocks "müller", and the new name
// keeps the requested spelling: "müller 1".
INSTANTIATE_TEST_SUITE_P(
    Names, UniqueListNames,
    ::testing::Values(UniqueNameCase{"Free", {}, QStringLiteral("Kunden"), QStringLiteral("Kunden")},
                      UniqueNameCase{"TakenTwiceInOtherCases",
                                     {QStringLiteral("Kunden"), QStringLiteral("KUNDEN 1")},
                                     QStringLiteral("Kunden"),
                                     QStringLiteral("Kunden 2")},
                      UniqueNameCase{"OnlyTheNumberedOneTaken",
                                     {QStringLiteral("kunden 1")},
                                     QStringLiteral("Kunden"),
                                     QStringLiteral("Kunden")},
                      UniqueNameCase{"UmlautsCompareWithoutCase",
                                     {QStringLiteral("MÜLLER")},
                                     QStringLiteral("müller"),
                                     QStringLiteral("müller 1")}),
    velmora::testing::caseName);

TEST_F(AddressLists, AStoredListReadsBackWithItsTextsOwnerAndLinesByIdAndByName) {
  // The apostrophe checks that names survive storing and searching. The WHERE text has exactly
  // 1999 characters, so no zero byte ends it within its block.
  TAktionInfo info = listInfo(QStringLiteral("O'Brien Kunden"), QString(kSearchBlockChars, u'w'));
  info.Mitarbeiter = currentUser();
  writeState("state");
  const int id = lists.CreateAdressList(info);
  ASSERT_GT(id, 0);
  // gen_id with step 0 reads the generator without advancing it, so the new id is the last value
  // it gave out.
  EXPECT_EQ(intOf(QStringLiteral("select gen_id(AKTION_GEN, 0) from RDB$DATABASE")), id);
  // Expected are LISTART 0, AKLIST 1, both dates today and a search record of 16184 bytes.
  EXPECT_EQ(rowsOf(QStringLiteral("select LISTART, AKLIST, CREATED = current_date, UPDATED = current_date, "
                                  "octet_length(FIELDVALS) from AKTION where AKTION_ID = %1")
                       .arg(id)),
            QStringList{QStringLiteral("0|1|true|true|16184")})
      << "the table's defaults apply";
  ASSERT_TRUE(session().AKTION->Active());
  EXPECT_TRUE(session().AKTION->Locate(QStringLiteral("AKTION_ID"), id)) << "the session's table of lists shows it";

  // Both ways of reading must give the same list; the name is searched in another case than it was
  // stored in.
  for (const auto& read : {lists.GetAdressListByID(id), lists.GetAdressListByName(QStringLiteral("o'brien KUNDEN"))}) {
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AKTION_ID, id);
    EXPECT_EQ(read->AKTION_NAME, QStringLiteral("O'Brien Kunden"));
    EXPECT_EQ(read->Mitarbeiter, currentUser());
    EXPECT_EQ(read->SelectText, info.SelectText);
    EXPECT_EQ(read->WhereText, QString(kSearchBlockChars, u'w')) << "a full block reads back whole";
    EXPECT_EQ(read->OrderText, info.OrderText);
    // SQL holds the three texts as separate lines, in the order SELECT, WHERE, ORDER.
    EXPECT_EQ(read->SQL, (QStringList{info.SelectText, info.WhereText, info.OrderText}));
    EXPECT_EQ(read->CNTSQL, info.CNTSQL);
    EXPECT_EQ(read->Created.date(), QDate::currentDate());
    EXPECT_EQ(read->FieldValues.size(), kSearchRecordSize);
  }
  // No list has the next id, so the result is null.
  EXPECT_FALSE(lists.GetAdressListByID(id + 1));
  // The whole text, quote included, is compared as a name, and no list bears it.
  EXPECT_FALSE(lists.GetAdressListByName(QStringLiteral("' or 1=1 --")));
}

TEST_F(AddressLists, ATextTooLongForItsBlockStoresNoListAndSaysWhy) {
  // "WHERE " adds 6 characters to 1999, which makes 2005 and exceeds the block.
  TAktionInfo info = listInfo(QStringLiteral("Zu lang"), QStringLiteral("WHERE ") + QString(kSearchBlockChars, u'x'));
  writeState("state");
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("1999 Zeichen"));
  // The refusal must come before anything is stored: neither a list row nor a state document
  // exists afterwards.
  EXPECT_EQ(lists.CreateAdressList(info), -1);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from AKTION")), 0);
  EXPECT_EQ(intOf(QStringLiteral("select count(*) from VELMDOCS")), 0);

  const int id = createList(QStringLiteral("Kurz"));
  std::unique_ptr<TAktionInfo> stored = lists.GetAdressListByID(id);
  ASSERT_TRUE(stored);
  // The same text now goes through the update, which has to refuse it too and return false.
  stored->WhereText = info.WhereText;
  messages.expect(ui::mrOk, QStringLiteral("1999 Zeichen"));
  EXPECT_FALSE(lists.UpdateAdressList(*stored));
  EXPECT_EQ(lists.GetAdressListByID(id)->WhereText, listInfo(QString()).WhereText) << "the row is left as it was";
}

// Records of the older or no form: the list cannot be opened; the user is
// told to select it anew.
TEST_F(AddressLists, ASearchRecordOfAnotherSizeIsRefused) {
  // 16183 is one byte short: a record of nearly the right size is refused as well.
  for (const int size : {0, 14080, 16183}) {
    const int id = insertListAsOtherUser(QStringLiteral("Alt %1").arg(size), 1, QString(), size);
    ScriptedMessages messages;
    // The messages are scripted anew in each round, so every size has to bring up its own message.
    messages.expect(ui::mrOk, QStringLiteral("mit einer vorangegangenen"));
    EXPECT_FALSE(lists.GetAdressListByID(id)) << size;
  }
}

TEST_F(AddressLists, EachListRestoresItsOwnSelectionStateAndAListWithoutOneStartsEmpty) {
  const int first = createList(QStringLiteral("Erste"), "state of the first");
  EXPECT_EQ(stateDocuments(first), QStringList{QStringLiteral("state of the first")});

  // Inserted directly into the table, so this list has no state document.
  const int second = insertListAsOtherUser(QStringLiteral("Ohne Zustand"), 1, QString());
  // Stands for the state another list left in the file; reading the second list has to remove it.
  writeState("left over");
  ASSERT_TRUE(lists.GetAdressListByID(second));
  EXPECT_EQ(readState(), QByteArray("<none>")) << "the state of another list does not pass to this one";

  // Reading the first list writes its stored state back into the file that was just removed.
  ASSERT_TRUE(lists.GetAdressListByID(first));
  EXPECT_EQ(readState(), QByteArray("state of the first"));

  // Updating the list without a state document adds one; updating again replaces its content.
  std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(second);
  // Reading the list has removed the state file again, so the new state is written after the read,
  // not before.
  ASSERT_TRUE(info);
  writeState("state of the second");
  EXPECT_TRUE(lists.UpdateAdressList(*info));
  EXPECT_EQ(stateDocuments(second), QStringList{QStringLiteral("state of the second")});
  writeState("changed");
  EXPECT_TRUE(lists.UpdateAdressList(*info));
  // A single entry shows that the document's content was replaced and no second document was
  // added.
  EXPECT_EQ(stateDocuments(second), QStringList{QStringLiteral("changed")});
  EXPECT_EQ(stateDocuments(first), QStringList{QStringLiteral("state of the first")});
}

TEST_F(AddressLists, AnUpdateWritesTheTextsNameAndOwnerIntoTheRow) {
  const int id = createList(QStringLiteral("Kunden"));
  // The old date makes it visible that the update sets UPDATED to today, and LISTART = 1 is a
  // value the update must leave alone. Both are set before the list is read; a change after the
  // read would have the update refused.
  execAsOtherUser(QStringLiteral("update AKTION set UPDATED = '2020-01-01', LISTART = 1 where AKTION_ID = %1").arg(id));
  std::unique_ptr<TAktionInfo> info = lists.GetAdressListByID(id);
  ASSERT_TRUE(info);
  info->AKTION_NAME = QStringLiteral("Kunden Köln");
  info->WhereText = QStringLiteral("WHERE ADRESSE.ORT = 'Köln'");
  info->Mitarbeiter = currentUser();
  info->CNTSQL = QStringList{QStringLiteral("SELECT COUNT(*) AS ACNT FROM ADRESSE WHERE ADRESSE.ORT = 'Köln'")};
  writeState("state");
  ASSERT_TRUE(lists.UpdateAdressList(*info));

  std::unique_ptr<TAktionInfo> read = lists.GetAdressListByID(id);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->AKTION_NAME, QStringLiteral("Kunden Köln"));
  EXPECT_EQ(read->WhereText, QStringLiteral("WHERE ADRESSE.ORT = 'Köln'"));
  // Index 1 is the WHERE line, so the changed text also reaches the joined SQL.
  EXPECT_EQ(read->SQL.value(1), QStringLiteral("WHERE ADRESSE.ORT = 'Köln'"));
  EXPECT_EQ(read->Mitarbeiter, currentUser());
  EXPECT_EQ(read->CNTSQL, info->CNTSQL);
  EXPECT_EQ(read->Updated.date(), QDate::currentDate());
  EXPECT_EQ(intOf(QStringLiteral("select LISTART from AKTION where AKTION_ID = %1").arg(id)), 1)
      << "what the update does not write stays";

  TAktionInfo missing = listInfo(QStringLiteral("Weg"));
  // No row has this id. A missing list raises an exception, while a refused update returns false.
  missing.AKTION_ID = id + 100;
  EXPECT_THROW(lists.UpdateAdressList(missing), std::runtime_error);
}

// Two users on one list: the second user's update after the first one's
// change is refused with the warning, and neither the row nor the state
// document loses what the other user stored.
TEST_F(AddressLists, AnUpdateAfterAnotherUsersChangeIsRefusedAndKeepsTheirData) {
  const int id = createList(QStringLiteral("Gemeinsam"), "state of the list");
  std::unique_ptr<TAktionInfo> mine = lists.GetAdressListByID(id);
  ASSERT_TRUE(mine);
  // Falls between this user's read and update, so the list in "mine" is out of date from here on.
  execAsOtherUser(
      QStringLiteral("update AKTION set AKTION_NAME = 'Von Bob', MITARBEITER = 7 where AKTION_ID = %1").arg(id));

  mine->WhereText = QStringLiteral("WHERE ADRESSE.ORT = 'Bonn'");
  // Written after the read, because reading restores the stored state into the file.
  writeState("my new state");
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("da soeben ein anderer Benutzer die Adressliste geändert hat"));
  EXPECT_FALSE(lists.UpdateAdressList(*mine));
  EXPECT_EQ(messages.shown().back().kind, ui::MessageKind::Warning);

  // Both of the other user's values remain, and nothing of this user's list was written over them.
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME, MITARBEITER from AKTION where AKTION_ID = %1").arg(id)),
            QStringList{QStringLiteral("Von Bob|7")});
  EXPECT_EQ(stateDocuments(id), QStringList{QStringLiteral("state of the list")})
      << "a refused update leaves the state document alone";

  // Read again, the change goes through.
  std::unique_ptr<TAktionInfo> fresh = lists.GetAdressListByID(id);
  // The second read picks up the other user's name, so the update that follows keeps it while
  // changing the WHERE text.
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->AKTION_NAME, QStringLiteral("Von Bob"));
  fresh->WhereText = QStringLiteral("WHERE ADRESSE.ORT = 'Bonn'");
  writeState("my new state");
  EXPECT_TRUE(lists.UpdateAdressList(*fresh));
  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME from AKTION where AKTION_ID = %1").arg(id)),
            QStringList{QStringLiteral("Von Bob")});
  // This time the row is accepted, and the state document receives the new content with it.
  EXPECT_EQ(stateDocuments(id), QStringList{QStringLiteral("my new state")});
}

// The other user is still editing the row (their transaction holds it):
// the update does not wait and does not write.
TEST_F(AddressLists, AnUpdateWhileAnotherUserHoldsTheRowIsRefused) {
  const int id = createList(QStringLiteral("Gemeinsam"), "state of the list");
  std::unique_ptr<TAktionInfo> mine = lists.GetAdressListByID(id);
  ASSERT_TRUE(mine);

  // A separate connection plays the other user, since its transaction has to stay open across the
  // update below.
  db::ConnectionParams params;
  params.database = tenantFile();
  db::Connection other(params);
  other.connect();
  db::Transaction editing(other);
  // Executed but not committed: the transaction now holds the row, and its new name is not yet
  // visible to others.
  db::Statement(editing, QStringLiteral("update AKTION set AKTION_NAME = 'Von Bob' where AKTION_ID = %1").arg(id))
      .execute();

  mine->WhereText = QStringLiteral("WHERE ADRESSE.ORT = 'Bonn'");
  writeState("my new state");
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("da soeben ein anderer Benutzer die Adressliste geändert hat"));
  // Has to come back while the other transaction is open. The commit follows in the same thread,
  // so an update that waited for the row would never get there.
  EXPECT_FALSE(lists.UpdateAdressList(*mine));
  // Committed after the refusal, so that the checks below can see the other user's name.
  editing.commit();

  EXPECT_EQ(rowsOf(QStringLiteral("select AKTION_NAME from AKTION where AKTION_ID = %1").arg(id)),
            QStringList{QStringLiteral("Von Bob")});
  // The WHERE text is still the one createList stored, so the refused update wrote none of its
  // fields.
  EXPECT_EQ(lists.GetAdressListByID(id)->WhereText, listInfo(QString()).WhereText);
  EXPECT_EQ(stateDocuments(id), QStringList{QStringLiteral("state of the list")});
}

}  // namespace
}  // namespace velmora::contacts
