// The scan of the template folder links over a real tenant: a template
// without a folder and one in a folder of the tree stay as they are; one
// whose folder was deleted loses its link and is named; a template another
// user changed meanwhile is a conflict, and the user's answer decides
// whether the scan goes on.

#include "database/session/tests/session_fixture.h"
#include "desk/hierarchy/hry_scheme.h"
#include "desk/hierarchy/tree_text.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/testing/scripted_messages.h"

#include <QTreeWidget>

namespace velmora::desk {
namespace {

using database::testing::SessionFixture;
using ui::testing::ScriptedMessages;

const QString kConflictWarning = QStringLiteral("Die gelöschte Zuweisung einer Briefvorlage konnte nicht aktualisiert");

class ScanLinks : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ASSERT_TRUE(logIn());
    execAsOtherUser(QStringLiteral("delete from DOCSVORLAGEN"));
    fillTree(tree, QStringLiteral("Vertrieb\n\tAngebote\nService\n"));
  }

  void addTemplate(int id, const char* name, const char* o1 = nullptr, const char* o2 = nullptr) const {
    auto value = [](const char* text) {
      return text != nullptr ? QStringLiteral("'%1'").arg(QLatin1String(text)) : QStringLiteral("null");
    };
    execAsOtherUser(QStringLiteral("insert into DOCSVORLAGEN (VORLAGE_ID, BEZEICHNUNG, O1, O2, LSCHEME) "
                                   "values (%1, '%2', %3, %4, '%5')")
                        .arg(id)
                        .arg(QLatin1String(name), value(o1), value(o2), database::TSYSTEMDATA::GetLanguageScheme()));
  }
  // The templates as the session reads them now.
  void readTemplates() const { session().switchdatabases(true); }
  // "BEZEICHNUNG|O1/O2" of every template as committed.
  QStringList links() const {
    return db::testing::committedRows(tenantFile(),
                                      QStringLiteral("select BEZEICHNUNG || '|' || coalesce(O1, '') || '/' || "
                                                     "coalesce(O2, '') from DOCSVORLAGEN order by BEZEICHNUNG"));
  }

  THryScheme scheme;
  QTreeWidget tree;
};

TEST_F(ScanLinks, OnlyTemplatesFiledUnderADeletedFolderLoseTheirLink) {
  addTemplate(1, "A ohne Ordner");
  addTemplate(2, "B Angebot", "Vertrieb", "Angebote");
  addTemplate(3, "C Altlast", "Archiv", "2019");
  addTemplate(4, "D Service", "Service");
  addTemplate(5, "E Angebot alt", "Vertrieb", "Alt");
  readTemplates();
  ScriptedMessages noBoxes;
  bool conflict = true;
  const std::optional<QStringList> unlinked = scheme.ScanForWrongLinking(tree, conflict);
  ASSERT_TRUE(unlinked.has_value());
  EXPECT_EQ(*unlinked, (QStringList{QStringLiteral("C Altlast"), QStringLiteral("E Angebot alt")}));
  EXPECT_FALSE(conflict);
  EXPECT_EQ(links(), (QStringList{"A ohne Ordner|/", "B Angebot|Vertrieb/Angebote", "C Altlast|/", "D Service|Service/",
                                  "E Angebot alt|/"}));
  EXPECT_FALSE(session().DOCVORLAGEN->ControlsDisabled());
}

TEST_F(ScanLinks, AConcurrentChangeIsAConflictAndTheAnswerDecidesWhetherTheScanGoesOn) {
  const struct {
    const char* name;
    ui::ModalResult answer;
    QStringList unlinked;
    QStringList links;
  } cases[] = {
      {"OK goes on", ui::mrOk, {"C Altlast", "E Angebot alt"}, {"C Altlast|Archiv/2020", "E Angebot alt|/"}},
      {"Cancel ends the scan", ui::mrCancel, {"C Altlast"}, {"C Altlast|Archiv/2020", "E Angebot alt|Vertrieb/Alt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    execAsOtherUser(QStringLiteral("delete from DOCSVORLAGEN"));
    addTemplate(3, "C Altlast", "Archiv", "2019");
    addTemplate(5, "E Angebot alt", "Vertrieb", "Alt");
    readTemplates();
    // Another user files C elsewhere after this session read it.
    execAsOtherUser(QStringLiteral("update DOCSVORLAGEN set O2 = '2020' where VORLAGE_ID = 3"));
    ScriptedMessages messages;
    messages.expect(c.answer, kConflictWarning);
    bool conflict = false;
    const std::optional<QStringList> unlinked = scheme.ScanForWrongLinking(tree, conflict);
    ASSERT_TRUE(unlinked.has_value());
    EXPECT_TRUE(conflict);
    EXPECT_EQ(*unlinked, c.unlinked);
    EXPECT_EQ(links(), c.links);
    EXPECT_FALSE(session().DOCVORLAGEN->ControlsDisabled());
  }
}

TEST_F(ScanLinks, AnUnreadableTemplateTableGivesNoListAndIsLogged) {
  dataset::Dataset closed;
  THryScheme overClosed({[&closed] { return &closed; }, {}});
  bool conflict = true;
  EXPECT_FALSE(overClosed.ScanForWrongLinking(tree, conflict).has_value());
  EXPECT_FALSE(conflict);
  EXPECT_FALSE(closed.ControlsDisabled());
  EXPECT_TRUE(database::testing::programLog().contains(QStringLiteral("THryScheme.ScanForWrongLinking;")));
}

}  // namespace
}  // namespace velmora::desk
