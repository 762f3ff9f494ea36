// The drop-down edits over Strings lists and the typing help of the edits,
// offscreen on a test tenant.

#include "database/strings/direct_mru.h"
#include "database/strings/strings_data.h"
#include "database/strings/strings_list_dialog.h"
#include "database/strings/testing/session_tenant.h"
#include "database/strings/upper_first_char.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/transaction.h"
#include "testsupport/qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>

namespace velmora::database {
namespace {

const QStringList kFixedContactKinds{"Telefonat", "Besuch", "Brief", "Fax", "EMail", "Info", "Dokument(e)"};

QStringList entriesOf(const QComboBox& combo) {
  QStringList entries;
  for (int i = 0; i < combo.count(); ++i) entries << combo.itemText(i);
  return entries;
}

class DropDownEdits : public ::testing::Test {
 protected:
  void SetUp() override { strings.setTransaction(session.transaction.get()); }

  // A dataset over a Strings row, to bind the data-aware edits to its texts.
  std::unique_ptr<dataset::Dataset> boundRow(const QString& str1) {
    strings.InsertString(str1, "Deutschland", 99, 1);
    auto rows = std::make_unique<dataset::Dataset>(session.transaction.get());
    rows->setSql("select STR_ID, OBJECT, ID, STR1, STR2 from STRINGS where OBJECT = 99");
    rows->Open();
    return rows;
  }

  QString storedStr(const char* column) {
    strings.SelectStrings(99, 1);
    return strings.selection().value(0, column).toString();
  }

  testing::SessionTenant session{QStringLiteral("dropdown")};
  TvmStringsData strings;
};

TEST_F(DropDownEdits, FixedEntriesComeFirstThenTheStoredOnesSorted) {
  strings.InsertString("Telefonat", "", 58, 4);
  strings.InsertString("Akquise", "", 58, 4);
  strings.InsertString("besuch", "", 58, 4);
  strings.InsertString("Lager", "", 58, 7);  // another list
  tvelmDirectMRU edit;
  edit.StringData = &strings;
  edit.ObjectID = 4;
  edit.FixedItems = kFixedContactKinds;
  edit.setEditText("getippt");
  edit.RefreshItems();
  EXPECT_EQ(entriesOf(edit), (kFixedContactKinds + QStringList{"Akquise", "besuch", "Telefonat"}));
  EXPECT_EQ(edit.currentText(), "getippt") << "refreshing keeps the typed text";

  strings.InsertString("Zoom", "", 58, 4);  // another user adds an entry
  edit.showPopup();
  EXPECT_EQ(entriesOf(edit).last(), "Zoom") << "every drop-down reads the list anew";
  edit.hidePopup();
}

TEST_F(DropDownEdits, TheButtonEditsTheListAndRefreshesBothLinkedEdits) {
  tvelmDirectMRU edit, linked;
  for (tvelmDirectMRU* e : {&edit, &linked}) {
    e->StringData = &strings;
    e->ObjectID = 3;
  }
  edit.Caption = "Beziehungstypen bearbeiten";
  edit.Prompt = "Bitte gebe einen neuen Beziehungstyp ein:";
  edit.LinkedDirectMRU = &linked;

  QString askedCaption;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<Tstrdirectdlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "the list editor is shown";
    dialog->setTextQuery([&](const QString& caption, const QString&) -> std::optional<QString> {
      askedCaption = caption;
      return QStringLiteral("Lieferant");
    });
    dialog->Button3Click();
    dialog->Button1Click();
  });
  edit.button()->trigger();

  EXPECT_EQ(askedCaption, "Beziehungstypen bearbeiten");
  EXPECT_EQ(entriesOf(edit), QStringList{"Lieferant"});
  EXPECT_EQ(entriesOf(linked), QStringList{"Lieferant"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the editor is gone";
}

TEST_F(DropDownEdits, TheBoundEditWritesOnlyWhileTheDatasetEdits) {
  strings.InsertString("Österreich", "", 58, 9);
  strings.InsertString("Schweiz", "", 58, 9);
  auto row = boundRow("x");
  dataset::DataSource source(row.get());
  tvelmDirectDBMRU edit;
  edit.StringData = &strings;
  edit.ObjectID = 9;
  edit.setDataSource(&source);
  edit.setDataField("STR2");
  edit.RefreshItems();
  EXPECT_EQ(edit.currentText(), "Deutschland");
  EXPECT_EQ(edit.ItemIndex(), -1);

  // Browsing: no input, no choice; a changed index shows the field again.
  EXPECT_TRUE(edit.lineEdit()->isReadOnly());
  edit.setItemIndex(1);
  EXPECT_EQ(edit.currentText(), "Deutschland");
  EXPECT_EQ(row->State(), dataset::DatasetState::dsBrowse);

  row->Edit();
  EXPECT_FALSE(edit.lineEdit()->isReadOnly());
  edit.lineEdit()->selectAll();
  QTest::keyClicks(edit.lineEdit(), "Ungarn");
  EXPECT_EQ(row->fieldByName("STR2").asString(), "Ungarn") << "what the user types goes into the field";
  EXPECT_EQ(edit.ItemIndex(), -1);
  edit.setEditText("schweiz");
  EXPECT_EQ(row->fieldByName("STR2").asString(), "schweiz");
  EXPECT_EQ(edit.ItemIndex(), 1) << "found ignoring case";
  edit.setItemIndex(0);
  EXPECT_EQ(row->fieldByName("STR2").asString(), "Österreich");
  EXPECT_EQ(edit.ItemIndex(), 0);
  edit.setItemIndex(2);
  edit.setItemIndex(-1);
  EXPECT_EQ(edit.ItemIndex(), 0) << "indexes outside the entries are ignored";
  row->Post();
  EXPECT_EQ(storedStr("STR2"), "Österreich");
  EXPECT_TRUE(edit.lineEdit()->isReadOnly()) << "browsing again";
}

TEST_F(DropDownEdits, UpperFirstCharOnlyForOneCharacterInADataAwareEdit) {
  auto row = boundRow("x");
  dataset::DataSource source(row.get());
  dataset::DBEdit edit;
  edit.setDataSource(&source);
  edit.setDataField("STR1");
  row->Edit();

  const struct {
    const char* typed;
    const char* expected;
  } cases[] = {{"m", "M"}, {"ö", "Ö"}, {"ß", "ß"}, {"ÿ", "Ÿ"}, {"7", "7"}, {"M", "M"}, {"mü", "mü"}, {"", ""}};
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf8(c.typed);
    edit.setText(typed);
    edit.link().write(typed);
    edit.setCursorPosition(typed.size());
    UpperFirstCharEdit(&edit);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected)) << c.typed;
    EXPECT_EQ(row->fieldByName("STR1").asString(), QString::fromUtf8(c.expected)) << c.typed << ": the field too";
    EXPECT_EQ(edit.cursorPosition(), typed.size()) << c.typed;
  }

  QLineEdit plain;
  plain.setText("m");
  UpperFirstCharEdit(&plain);
  UpperFirstCharEdit(nullptr);
  EXPECT_EQ(plain.text(), "m") << "not a data-aware edit";
}

}  // namespace
}  // namespace velmora::database
