#include "database/strings/inf_common.h"
#include "database/strings/lookup_lists.h"
#include "database/strings/master_data_objects.h"
#include "database/strings/str_holder.h"
#include "database/strings/strings_data.h"
#include "database/strings/strings_list_dialog.h"
#include "database/strings/testing/session_tenant.h"
#include "platform/db/database_error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/testing/scripted_messages.h"
#include "testsupport/qt_printers.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>

#include <memory>
#include <stdexcept>

namespace velmora::database {
namespace {

class StringsTable : public ::testing::Test {
 protected:
  void SetUp() override { data.setTransaction(transaction.get()); }

  QStringList str1Of(int object, int id) {
    data.SelectStrings(object, id);
    return data.GetColumnList("STR1").value_or(QStringList{"<none>"});
  }

  testing::SessionTenant session{QStringLiteral("strings")};
  db::Connection& connection = session.connection;
  std::unique_ptr<db::Transaction>& transaction = session.transaction;
  TvmStringsData data;
};

TEST_F(StringsTable, InsertSelectUpdateDelete) {
  data.InsertString("Zürich", "", 58, 9);
  data.InsertString("aachen", "", 58, 9);
  data.InsertString("Berlin", "", 58, 9);
  data.InsertString("Österreich", "", 58, 9);
  data.InsertString("Region Nord", "", 58, 10);
  EXPECT_EQ(str1Of(58, 9), (QStringList{"aachen", "Berlin", "Österreich", "Zürich"})) << "German order ignoring case";

  const int berlin = data.FindString(58, 9, "STR1", "BERLIN");
  ASSERT_NE(berlin, -1);
  data.UpdateString(berlin, "Bremen", "HB", 58, 9);
  EXPECT_EQ(str1Of(58, 9), (QStringList{"aachen", "Bremen", "Österreich", "Zürich"}));
  EXPECT_EQ(data.FindString(58, 9, "str2", "hb"), berlin);

  data.DeleteString(berlin);
  EXPECT_EQ(data.FindString(58, 9, "STR1", "Bremen"), -1);
  data.DeleteStrings(58, 9);
  EXPECT_EQ(str1Of(58, 9), QStringList{"<none>"}) << "an empty selection gives no list";
  EXPECT_EQ(str1Of(58, 10), QStringList{"Region Nord"}) << "another list is untouched";
}

TEST_F(StringsTable, TextsAreValuesNeverSql) {
  const QString tricky = "O'Brien'); DELETE FROM STRINGS; --";
  data.InsertString(tricky, "x'y", 58, 7);
  data.InsertString("Vertrieb", "", 58, 7);
  EXPECT_EQ(str1Of(58, 7), (QStringList{tricky, "Vertrieb"}));
  EXPECT_NE(data.FindString(58, 7, "STR1", tricky), -1);
  EXPECT_THROW(data.FindString(58, 7, "STR1 = STR1 OR 1", "x"), std::invalid_argument);
}

TEST_F(StringsTable, DeleteByValueRemovesOnlyTheFirstMatch) {
  data.InsertString("Messe", "", 58, 2);
  data.InsertString("messe", "", 58, 2);
  data.DeleteByValue(58, 2, "STR1", "MESSE");
  EXPECT_EQ(str1Of(58, 2), QStringList{"messe"});
}

TEST_F(StringsTable, AnyIdSelectsTheRightsOfAllUsers) {
  data.InsertString("Kontakt erstellen", "#003#KMADD", 3, 1);
  data.InsertString("Suchen", "#003#SUCHEN", 3, 2);
  data.InsertString("Gruppe", "Gruppe", 4, 1);
  data.SelectStrings(3, -1);
  EXPECT_EQ(data.GetColumnList("STR2"), (QStringList{"#003#KMADD", "#003#SUCHEN"}));
  EXPECT_EQ(data.GetColumnList("NOSUCH"), std::nullopt);
  data.InsertString("x", "", 3, 3);
  EXPECT_EQ(data.GetColumnList("STR2"), std::nullopt) << "a write closes the selection";
}

TEST_F(StringsTable, AddMissingAndHolders) {
  data.InsertString("AUTOMATIC_CUSTOMER_NO", "1000", 40, 0);
  TvmStrHolder holder;
  holder.Strings1 = QStringList{"automatic_customer_no", "Zähler"};
  holder.Strings2 = QStringList{"9", "5"};
  data.AddFromHolder(40, 0, holder);
  data.SelectStrings(40, 0);
  TvmStrHolder read;
  data.FillHolder(read);
  EXPECT_EQ(read.Strings1, (QStringList{"AUTOMATIC_CUSTOMER_NO", "Zähler"}));
  EXPECT_EQ(read.Strings2, (QStringList{"1000", "5"})) << "an existing entry is not overwritten";

  const QStringList shortList{"a"};
  EXPECT_THROW(data.AddMissing(40, 1, QStringList{"a", "b"}, &shortList), std::invalid_argument);
  EXPECT_EQ(str1Of(40, 1), QStringList{"<none>"}) << "nothing written";
}

TEST_F(StringsTable, ListEditorAddsAndDeletesEntries) {
  data.InsertString("Telefonat", "", 58, 4);
  Tstrdirectdlg dialog(&data, 4, "Kontaktarten bearbeiten", "Bitte neue Kontaktart eingeben:");
  QString askedPrompt;
  dialog.setTextQuery([&](const QString&, const QString& prompt) -> std::optional<QString> {
    askedPrompt = prompt;
    return QStringLiteral("Besuch");
  });
  dialog.show();
  EXPECT_EQ(dialog.ListBox->count(), 1);

  dialog.Button3Click();
  EXPECT_EQ(askedPrompt, "Bitte neue Kontaktart eingeben:");
  ASSERT_EQ(dialog.ListBox->count(), 2);
  EXPECT_EQ(dialog.ListBox->item(0)->text(), "Besuch");

  ui::testing::ScriptedMessages messages;
  messages.expect(ui::mrOk, "Bitte einen Eintrag markieren!");
  dialog.ListBox->clearSelection();
  dialog.Button2Click();

  dialog.ListBox->setCurrentRow(0);
  messages.expect(ui::mrNo, "Eintrag löschen");
  dialog.Button2Click();
  EXPECT_EQ(dialog.ListBox->count(), 2);
  dialog.ListBox->setCurrentRow(0);
  messages.expect(ui::mrYes, "Eintrag löschen");
  dialog.Button2Click();
  ASSERT_EQ(dialog.ListBox->count(), 1);
  EXPECT_EQ(dialog.ListBox->item(0)->text(), "Telefonat");
}

TEST_F(StringsTable, ObjLinkSetLinkInsertsUpdatesAndDeletes) {
  TObjLinkZData links(connection, 2, 0);
  const auto rowsOf = [&](int link1) {
    TObjLinkZData view(connection, 2, link1);
    QStringList rows;
    for (int r = 0; r < view.QueryDataSet().rowCount(); ++r)
      rows << view.QueryDataSet().value(r, "LINK2_ID").toString() + ":" +
                  view.QueryDataSet().value(r, "WERT").toString();
    return rows;
  };
  links.SetLink(17, -1, "");
  EXPECT_EQ(rowsOf(17), QStringList{});
  links.SetLink(17, -1, "0711123");
  EXPECT_EQ(rowsOf(17), QStringList{"-1:0711123"});
  links.SetLink(17, 5, "0711999");
  EXPECT_EQ(rowsOf(17), QStringList{"5:0711999"}) << "updated, not inserted";
  links.SetLink(18, -1, "089");
  links.SetLink(17, -1, "");
  EXPECT_EQ(rowsOf(17), QStringList{});
  EXPECT_EQ(rowsOf(18), QStringList{"-1:089"});
}

TEST_F(StringsTable, StringsDataObjectAndMenus) {
  TStringsData reasons(connection);
  reasons.Insert("Lieferung zu spät", "", 0, -1);
  reasons.Insert("Ware beschädigt", "", 0, -1);
  EXPECT_EQ(reasons.QueryDataSet().rowCount(), 2) << "insert reopens the rows";
  EXPECT_THROW(reasons.Update(1, QString(300, u'x'), "", 0, -1), db::DatabaseError);
  EXPECT_TRUE(reasons.QueryDataSet().isOpen()) << "reopened also after a failure";

  QMenu menu;
  reasons.MenuItem = &menu;
  QStringList clicked;
  reasons.OnMenuItemClick = [&](QAction* action) { clicked << action->text(); };
  reasons.FillMenu("STR1", "STR_ID");
  ASSERT_EQ(menu.actions().size(), 2);
  menu.actions()[1]->trigger();
  EXPECT_EQ(clicked, QStringList{"Ware beschädigt"});
  const InfList list = reasons.GetList("STR1", "STR_ID");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].info.Id, menu.actions()[1]->property("tag").toInt());
}

TEST_F(StringsTable, UngroupedDataFieldsInCollationOrder) {
  db::Statement insert(*transaction, "INSERT INTO EIGENSCHAFT (EIGENSCHAFT_NAME, GRUPPE) VALUES (:N, :G)");
  for (const auto& [name, group] : {std::pair{"Öko", ""}, {"Zeta", ""}, {"Alpha", ""}, {"Gruppiert", "G1"}}) {
    insert.setParam("N", QString::fromUtf8(name));
    insert.setParam("G", *group ? db::Value(group) : db::Value());
    insert.execute();
  }
  TAdressInfoTmpSQL fields(connection, "DE_DE");
  QStringList names;
  for (const auto& item : fields.GetList("EIGENSCHAFT_NAME", "EIGENSCHAFT_ID")) names << item.text;
  EXPECT_EQ(names, (QStringList{"Alpha", "Öko", "Zeta"}));
  EXPECT_THROW(TAdressInfoTmpSQL(connection, "NO_SUCH_COLLATION"), db::DatabaseError);
}

TEST_F(StringsTable, SqlInfListTexts) {
  data.InsertString("Eins", "", 58, 11);
  const InfList plain = GetSQLInfList(*transaction, "SELECT STR_ID, STR1, STR2 FROM STRINGS", "WHERE OBJECT = 58",
                                      "STR_ID", "STR1", "STR2", "NIL", 0);
  const InfList joined = GetSQLInfList(*transaction, "SELECT STR_ID, STR1 FROM STRINGS", "WHERE OBJECT = 58", "STR_ID",
                                       "STR1", "NIL", "NIL", 2);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "Eins");
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].text, "Eins ") << "Mode 2 with an unread second text ends with a blank";
  EXPECT_TRUE(GetSQLInfList(*transaction, "SELECT NONSENSE", "", "X", "X", "NIL", "NIL", 0).empty());
}

// ---------------------------------------------------------------- without a database

TEST(StrHolder, SplitsLinesAtTheFirstEqualsSign) {
  TvmStrHolder holder;
  holder.Strings1 = QStringList{"alt"};
  holder.Strings2 = QStringList{"1"};
  holder.StrHolder = QStringList{"a=b", "nur=", "=wert", "ohne", "x=y=z", " s = t "};
  holder.SplitHolder();
  EXPECT_EQ(holder.Strings1, (QStringList{"alt", "a", "x", " s "}));
  EXPECT_EQ(holder.Strings2, (QStringList{"1", "b", "y=z", " t "}));

  holder.Behavoir = TStrHolderBehavior::bOneColum;
  holder.SplitHolder();
  EXPECT_EQ(holder.Strings1, holder.StrHolder);
  EXPECT_EQ(holder.Strings2, holder.StrHolder);
}

TEST(StrHolder, SaveAndLoadKeepPairsAndOrder) {
  const QString file = QDir(velmora::testing::tempDir()).filePath("pairs.txt");
  TvmStrHolder holder;
  holder.Strings1 = QStringList{"Zoll", "Änderung", "b"};
  holder.Strings2 = QStringList{"1", "ä=ö", "c"};
  holder.SaveToFile(file);
  TvmStrHolder loaded;
  loaded.LoadFromFile(file);
  EXPECT_EQ(loaded.Strings1, holder.Strings1);
  EXPECT_EQ(loaded.Strings2, holder.Strings2);

  holder.Strings2.removeLast();
  QFile::remove(file);
  EXPECT_THROW(holder.SaveToFile(file), std::runtime_error);
  EXPECT_FALSE(QFile::exists(file)) << "nothing written";
  EXPECT_THROW(loaded.LoadFromFile(file), std::runtime_error);
}

TEST(StrHolder, CopyAndDeleteIgnoreBadIndexes) {
  TvmStrHolder source, target;
  source.Strings1 = QStringList{"a", "b"};
  source.Strings2 = QStringList{"1", "2"};
  source.CopyItemTo(target, 1);
  source.CopyItemTo(target, 1);
  source.CopyItemTo(target, 5);
  EXPECT_EQ(target.Strings1, QStringList{"b"});
  source.DeleteItem(-1);
  source.DeleteItem(0);
  EXPECT_EQ(source.Strings2, QStringList{"2"});
}

TEST(InfLists, IndexLookups) {
  const auto item = [](const char* text, int id) { return InfListItem{text, InfCommon{id, text, {}, {}, {}}}; };
  const InfList list{item("Anna", 4), item("anna", 7), item("Bert", 4)};
  EXPECT_EQ(IndexOfInfCommonId(4, list), 0);
  EXPECT_EQ(IndexOfInfCommonId(9, list), -1);
  EXPECT_EQ(IndexOfTextNoCase("ANNA", list), 1) << "the last of two equal items";
  EXPECT_EQ(IndexOfTextNoCase("anna", QStringList{"Anna", "x", "ANNA"}), 2);
  EXPECT_EQ(IndexOfTextNoCase("none", QStringList{"Anna"}), -1);
}

}  // namespace
}  // namespace velmora::database
