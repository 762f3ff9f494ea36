// The reasons editor over a real tenant: a reason's text reaches the
// Strings table as typed (apostrophes included), its check, and deleting a
// reason that complaints chose leaves their copied texts as they were.

#include "contacts/complaints/qt_complaint_reasons.h"
#include "contacts/complaints/tests/complaints_fixture.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace velmora::contacts {
namespace {

using testing::Complaints;
using ui::testing::ScriptedMessages;

// Opens the reasons editor on the fixture's tenant and compares what it lists with what the
// database holds. SetUp seeds no reasons, so each test starts with an empty list unless it inserts
// one.
class ComplaintReasons : public Complaints {
 protected:
  std::unique_ptr<Tqt_complaint_reasons> openEditor() {
    auto editor = std::make_unique<Tqt_complaint_reasons>(data().vmStringsData1());
    // Set before show, so a bubble is recorded as "control|title" instead of appearing on screen.
    editor->bubble = [this](QWidget* at, const QString& title, const QString&) {
      bubbles << (at ? at->objectName() : QString()) + u'|' + title;
    };
    editor->show();
    return editor;
  }
  static QStringList listed(const Tqt_complaint_reasons& editor) {
    QStringList texts;
    for (int row = 0; row < editor.grid->topLevelItemCount(); ++row) texts << editor.grid->topLevelItem(row)->text(0);
    return texts;
  }
  // Reads past the editor's grid. OBJECT = 0 keeps out the fixture's own row, a result under
  // OBJECT 58. Columns are joined with "|", so an empty STR2 gives "text||-1".
  QStringList stored() const {
    return rowsOf(QStringLiteral("select STR1, STR2, ID from STRINGS where OBJECT = 0 order by STR_ID"));
  }
};

TEST_F(ComplaintReasons, NewAndChangedReasonsAreStoredAsTyped) {
  auto editor = openEditor();
  EXPECT_FALSE(editor->btn_edit->isEnabled()) << "nothing to change in an empty list";
  editor->btn_newClick();
  ASSERT_EQ(editor->currentPage(), Tqt_complaint_reasons::EditPage);
  editor->btn_save->click();
  EXPECT_EQ(bubbles, QStringList{QStringLiteral("edt_reason|Bezeichung eingeben.")});
  EXPECT_EQ(editor->currentPage(), Tqt_complaint_reasons::EditPage);

  // The apostrophe and the semicolon would break a statement that pasted the text into its SQL;
  // the stored row must equal the input.
  editor->edt_reason->setText(QStringLiteral("Kunde's Gerät; DROP TABLE STRINGS"));
  editor->btn_save->click();
  EXPECT_EQ(editor->currentPage(), Tqt_complaint_reasons::ListPage);
  EXPECT_EQ(stored(), QStringList{QStringLiteral("Kunde's Gerät; DROP TABLE STRINGS||-1")});

  ASSERT_TRUE(editor->selectReason(QStringLiteral("Kunde's Gerät; DROP TABLE STRINGS")));
  editor->btn_edit->click();
  EXPECT_EQ(editor->edt_reason->text(), QStringLiteral("Kunde's Gerät; DROP TABLE STRINGS"));
  editor->edt_reason->setText(QStringLiteral("Kunde's Gerät"));
  editor->btn_save->click();
  EXPECT_EQ(stored(), QStringList{QStringLiteral("Kunde's Gerät||-1")});
  EXPECT_EQ(listed(*editor), QStringList{QStringLiteral("Kunde's Gerät")});
}

TEST_F(ComplaintReasons, DeletingAReasonKeepsTheTextsOfTheComplaintsThatChoseIt) {
  // The doubled apostrophe is SQL quoting; the stored text has one.
  execAsOtherUser(QStringLiteral("insert into STRINGS (OBJECT, ID, STR1, STR2) values (0, -1, 'Kunde''s Gerät', '')"));
  ASSERT_TRUE(newComplaint([](Tqt_complaint& dialog) {
    addReason(dialog, QStringLiteral("Kunde's Gerät"));
    dialog.btn_ok->click();
  }));

  auto editor = openEditor();
  ASSERT_TRUE(editor->selectReason(QStringLiteral("Kunde's Gerät")));
  ScriptedMessages messages;
  // The same question is answered twice, in this order: the first click on delete gets "Nein", the
  // second "Ja".
  messages.expect(ui::mrNo, QStringLiteral("Möchtest Du diesen Rekalmationsgrund wirklich löschen?"))
      .expect(ui::mrYes, QStringLiteral("Möchtest Du diesen Rekalmationsgrund wirklich löschen?"));
  editor->btn_del->click();
  EXPECT_EQ(stored().size(), 1) << "\"Nein\" keeps it";
  editor->btn_del->click();
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(listed(*editor).isEmpty());
  EXPECT_FALSE(editor->btn_del->isEnabled());

  // WERT holds the reason's text itself, so the complaint still reads the same although the
  // STRINGS row is gone.
  EXPECT_EQ(rowsOf(QStringLiteral("select WERT from OBJLINKZ where OBJZID = 1")),
            QStringList{QStringLiteral("Kunde's Gerät")});
  // In the contact's body the reason stands on a line of its own, hence the line break demanded on
  // both sides.
  EXPECT_TRUE(rowsOf(QStringLiteral("select KONTAKTINHALT from KONTAKT"))
                  .value(0)
                  .contains(QStringLiteral("\r\nKunde's Gerät\r\n")));
  editor->close();
  EXPECT_FALSE(data().vmStringsData1().QueryDataSet().isOpen()) << "closing closes the reasons' selection";
}

}  // namespace
}  // namespace velmora::contacts
