// The folder editor of the letter templates over a real tenant: the rules
// for a new folder, deleting a folder with its children, when closing saves,
// and that templates lose their folder only to a tree that was stored.

#include "core/controls/template_tree.h"
#include "database/session/tests/session_fixture.h"
#include "desk/hierarchy/hry_scheme.h"
#include "desk/hierarchy/scheme_document_store.h"
#include "desk/hierarchy/tree_text.h"
#include "desk/templatefolders/qv_hrystructur.h"
#include "platform/ui/testing/scripted_inputs.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velmora::desk {
namespace {

using database::testing::SessionFixture;
using ui::testing::ScriptedInputs;
using ui::testing::ScriptedMessages;

// Five levels below "Vertrieb": Vertrieb (0) / Angebote (1) / Inland (2) / Nord (3) / Kiel (4).
const QByteArray kScheme = "Vertrieb\r\n\tAngebote\r\n\t\tInland\r\n\t\t\tNord\r\n\t\t\t\tKiel\r\nService\r\n";
const QString kSaveQuestion = QStringLiteral("Möchten Sie Ihre Änderungen speichern?");

// Opens the dialog over a scheme whose document lives in `stored`, and over a tenant table with
// one template. The tests click the buttons directly, answer the boxes from scripts, and then
// compare the tree, `stored`, `stores` and the template's committed folder columns. SetUp runs
// before each test, so none sees the changes of another.
class FolderEditor : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    // The tenant's scheme kept in memory, as the document store keeps it in the tenant.
    setSchemeDocumentStore({[this](const QString& file) {
                              // Loading: the text in `stored` goes into the file the caller names.
                              // The size check turns a short write into a failure.
                              QFile out(file);
                              return out.open(QIODevice::WriteOnly) && out.write(stored) == stored.size();
                            },
                            [this](const QString& file) {
                              // Storing: the attempt is counted before it can fail, so `stores` is
                              // 1 after a refused save as well, while `stored` keeps its old text.
                              ++stores;
                              QFile in(file);
                              if (storeFails || !in.open(QIODevice::ReadOnly)) return false;
                              stored = in.readAll();
                              return true;
                            }});
    // Just one template remains, in "Vertrieb/Angebote", so deleting "Vertrieb" takes away the
    // folder it lies in and the list of detached templates has one entry to expect.
    execAsOtherUser(QStringLiteral("delete from DOCSVORLAGEN"));
    execAsOtherUser(QStringLiteral("insert into DOCSVORLAGEN (VORLAGE_ID, BEZEICHNUNG, O1, O2, LSCHEME) values "
                                   "(1, 'Angebot', 'Vertrieb', 'Angebote', '%1')")
                        .arg(database::TSYSTEMDATA::GetLanguageScheme()));
    session().switchdatabases(true);
  }
  void TearDown() override {
    // The callbacks capture this fixture, so they are replaced before it is torn down.
    setSchemeDocumentStore({});
    SessionFixture::TearDown();
  }

  // Shows the form without exec(), so the test keeps control and can click while it is open. The
  // form is given a pointer to the fixture's `scheme` and must not outlive it.
  std::unique_ptr<Tqv_hrystructur> open() {
    auto form = std::make_unique<Tqv_hrystructur>(&scheme);
    form->show();
    return form;
  }

  // Every folder as its path "A/B/C", in the tree's order.
  static QStringList paths(QTreeWidget& tree) {
    QStringList all;
    // The iterator visits a parent before its children; the inner loop climbs from the node to its
    // root and prepends each text, so Inland becomes "Vertrieb/Angebote/Inland".
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      QStringList parts;
      for (const QTreeWidgetItem* node = *it; node != nullptr; node = node->parent()) parts.prepend(node->text(0));
      all << parts.join(u'/');
    }
    return all;
  }
  // Selects by full path and exact case, as a name alone could occur in several places. An empty
  // path leaves nothing selected; an unknown one records a failure but does not end the test.
  static void selectPath(QTreeWidget& tree, const QString& path) {
    tree.clearSelection();
    if (path.isEmpty()) return;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
      QStringList parts;
      for (const QTreeWidgetItem* node = *it; node != nullptr; node = node->parent()) parts.prepend(node->text(0));
      if (parts.join(u'/') == path) {
        tree.setCurrentItem(*it);
        return;
      }
    }
    ADD_FAILURE() << "no folder " << path.toStdString();
  }
  // The folder columns as "O1/O2", read from the tenant file as committed. Null counts as empty,
  // so a detached template gives "/".
  QString link() const {
    return db::testing::committedValue(tenantFile(),
                                       QStringLiteral("select coalesce(O1, '') || '/' || coalesce(O2, '') "
                                                      "from DOCSVORLAGEN where VORLAGE_ID = 1"))
        .toString();
  }

  THryScheme scheme{{{}, [this] { return QString(tenantFolder() + QStringLiteral("/")); }}};
  QByteArray stored = kScheme;
  int stores = 0;
  bool storeFails = false;
};

TEST_F(FolderEditor, NewFolderRules) {
  const QString exists = QStringLiteral("Ordner existiert bereits.");
  const struct {
    const char* name;
    QString selected;
    // Unset where no such question is expected: with nothing selected, below a deeper folder, and
    // for an empty name even though "Vertrieb" is selected.
    std::optional<ui::ModalResult> underSelected;  // the answer to "Soll der neue Ordner unter ..."
    std::optional<QString> input;                  // nullopt: the input box is cancelled
    QString added;                                 // the new folder's path; empty: none
    bool refused = false;                          // "Ordner existiert bereits."
  } cases[] = {
      {"nothing selected: a second top level of a name", {}, {}, QStringLiteral("vertrieb"), "vertrieb"},
      {"under a top-level folder", "Vertrieb", ui::mrYes, QStringLiteral("Preise"), "Vertrieb/Preise"},
      {"beside it, a new name", "Vertrieb", ui::mrNo, QStringLiteral("Einkauf"), "Einkauf"},
      {"beside it, a name taken ignoring case", "Service", ui::mrNo, QStringLiteral("VERTRIEB"), {}, true},
      {"below a deeper folder without asking",
       "Vertrieb/Angebote",
       {},
       QStringLiteral("Ausland"),
       "Vertrieb/Angebote/Ausland"},
      {"a child name taken ignoring case", "Vertrieb/Angebote", {}, QStringLiteral("INLAND"), {}, true},
      {"the deepest level still takes one",
       "Vertrieb/Angebote/Inland/Nord",
       {},
       QStringLiteral("Hamburg"),
       "Vertrieb/Angebote/Inland/Nord/Hamburg"},
      {"below the deepest level silently nothing",
       "Vertrieb/Angebote/Inland/Nord/Kiel",
       {},
       QStringLiteral("Hafen"),
       {}},
      {"an empty name", "Vertrieb", {}, QString(), {}},
      {"the input cancelled", {}, {}, std::nullopt, {}},
  };
  // Each case gets a new form built from the same scheme. No case saves, so the tree starts with
  // its six folders again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = open();
    const QStringList before = paths(*form->TreeView1);
    ASSERT_EQ(before.size(), 6);
    selectPath(*form->TreeView1, c.selected);
    ScriptedInputs inputs;
    if (c.input)
      inputs.answer(*c.input);
    else
      inputs.cancel();
    ScriptedMessages messages;
    if (c.underSelected)
      messages.expect(*c.underSelected, QStringLiteral("Soll der neue Ordner unter \"%1\"").arg(c.selected));
    if (c.refused) messages.expect(ui::mrOk, exists);
    form->Button9->click();
    QStringList expected = before;
    if (!c.added.isEmpty()) expected << c.added;
    QStringList after = paths(*form->TreeView1);
    // A new child sits in the middle of the tree's order but at the end of `expected`; sorting
    // both compares the paths, not their positions.
    expected.sort();
    after.sort();
    EXPECT_EQ(after, expected);
    // Expected in every case, so a click on "Neu" that was cancelled or refused marks the tree as
    // changed too.
    EXPECT_TRUE(form->changed());
  }
}

// Answering No first shows that the tree stays whole; Yes then removes "Vertrieb" with its four
// descendants, and six folders become one.
TEST_F(FolderEditor, DeletingAFolderTakesItsChildrenAndSavingDetachesItsTemplates) {
  auto form = open();
  selectPath(*form->TreeView1, QStringLiteral("Vertrieb"));
  {
    ScriptedMessages messages;
    messages.expect(ui::mrNo, QStringLiteral("\"Vertrieb\" löschen?"));
    form->Button11->click();
  }
  EXPECT_EQ(paths(*form->TreeView1).size(), 6);
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, QStringLiteral("\"Vertrieb\" löschen?"));
    form->Button11->click();
  }
  EXPECT_EQ(paths(*form->TreeView1), QStringList{QStringLiteral("Service")});
  {
    ScriptedMessages messages;
    messages.expect(ui::mrYes, kSaveQuestion);
    form->btn_back->click();
  }
  EXPECT_EQ(stored, QByteArray("Service\r\n"));
  EXPECT_EQ(link(), QStringLiteral("/"));
  EXPECT_TRUE(form->isVisible()) << "the detached templates are listed first";
  ASSERT_EQ(form->ListBox1->count(), 1);
  EXPECT_EQ(form->ListBox1->item(0)->text(), QStringLiteral("Angebot"));
  EXPECT_EQ(form->ButtonPages->currentIndex(), 1);
  form->btnscanclose->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(FolderEditor, ClosingWithoutChangesOrAnsweringNoSavesNothing) {
  // Both runs share one fixture, so the second also relies on the first having stored nothing. In
  // the changed run the question about saving follows the deletion, and No still closes the dialog
  // as accepted.
  for (bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "changed, answered No" : "unchanged");
    auto form = open();
    ScriptedMessages messages;
    if (edit) {
      selectPath(*form->TreeView1, QStringLiteral("Vertrieb"));
      messages.expect(ui::mrYes, QStringLiteral("löschen?"));
      form->Button11->click();
      messages.expect(ui::mrNo, kSaveQuestion);
    }
    form->btn_back->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stores, 0);
    EXPECT_EQ(stored, kScheme);
    EXPECT_EQ(link(), QStringLiteral("Vertrieb/Angebote"));
  }
}

// The store refuses after the tree was edited. One counted attempt shows that saving was tried;
// the untouched text and link show that detaching waits for its success. The dialog stays open
// with the edited tree.
TEST_F(FolderEditor, ASaveThatFailsDetachesNoTemplateAndSaysSo) {
  storeFails = true;
  auto form = open();
  selectPath(*form->TreeView1, QStringLiteral("Vertrieb"));
  ScriptedMessages messages;
  messages.expect(ui::mrYes, QStringLiteral("löschen?"));
  form->Button11->click();
  messages.expect(ui::mrYes, kSaveQuestion);
  messages.expect(ui::mrOk, QStringLiteral("konnte nicht gespeichert werden"));
  form->btn_back->click();
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(stored, kScheme);
  EXPECT_EQ(link(), QStringLiteral("Vertrieb/Angebote")) << "the template keeps its folder";
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_TRUE(form->scaned->isHidden());
}

}  // namespace
}  // namespace velmora::desk
