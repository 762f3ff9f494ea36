// The main window's letter-template menus over a real tenant: the send
// menus start the serial action with their kind of send, "Briefvorlage"
// waits for the template manager, and the module attaches the menus and
// the window's serial job to each main window.
#include "contacts/cardcommands/template_menus.h"

#include "contacts/cardcommands/card_commands_module.h"
#include "core/log/command_line.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "database/session/system_data.h"
#include "desk/cardcommands/serial_action.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "desk/mainwindow/window_attachments.h"
#include "testsupport/qt_printers.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace velmora::contacts {
namespace {

using database::testing::DataModuleFixture;
using desk::TQrtoInitData;

// The leaf entries of a menu, "~" before a disabled one.
QStringList entries(const QMenu& menu) {
  QStringList found;
  for (const QAction* action : menu.actions()) {
    if (action->menu() != nullptr)
      found << entries(*action->menu());
    else
      found << (action->isEnabled() ? QString() : QStringLiteral("~")) + action->text();
  }
  return found;
}

QAction* entry(const QMenu& menu, const QString& caption) {
  for (QAction* action : menu.actions()) {
    if (action->menu() != nullptr) {
      if (QAction* inner = entry(*action->menu(), caption)) return inner;
    } else if (action->text() == caption) {
      return action;
    }
  }
  return nullptr;
}

class TemplateMenus : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    const QString scheme = database::TSYSTEMDATA::GetLanguageScheme();
    for (const auto& [caption, standard] : {std::pair{"Angebot", 1}, {"Rundschreiben", 0}})
      execAsOtherUser(QStringLiteral("insert into DOCSVORLAGEN (BEZEICHNUNG, STD, O1, LSCHEME) values "
                                     "('%1', %2, 'Vertrieb', '%3')")
                          .arg(QLatin1String(caption))
                          .arg(standard)
                          .arg(scheme));
    execAsOtherUser(
        QStringLiteral("insert into ADRESSE (FIRMA, TYP, EMAIL, SPERRE, SPERRE_AUTHORITY) values "
                       "('Berg GmbH', 0, 'info@berg.de', 1, 0)"));
    ASSERT_TRUE(data().GotoAdresse(intOf(QStringLiteral("select max(ADRESS_ID) from ADRESSE"))));
    desk::setSerialActionRunner(
        [this](const QStringList&, const QString&, const QString&, const QString&, const TQrtoInitData& options) {
          runs.push_back(options);
          return 0;
        });
  }
  void TearDown() override {
    desk::setSerialActionRunner(nullptr);
    desk::clearMainWindowAttachments();
    desk::clearRegisteredMainWindowCommands();
    core::setCommandLineForTesting({});
    DataModuleFixture::TearDown();
  }
  int templateId(const char* caption) const {
    return intOf(
        QStringLiteral("select VORLAGE_ID from DOCSVORLAGEN where BEZEICHNUNG = '%1'").arg(QLatin1String(caption)));
  }

  desk::testing::FakeSession fakeSession;
  desk::testing::FakeCard card;
  std::vector<TQrtoInitData> runs;
};

// A standard template is sent through the dialog, a free one starts at once;
// both carry the template chosen.
TEST_F(TemplateMenus, SendMenusStartTheSerialActionWithTheChosenTemplate) {
  desk::Tfrm_kdr1 window(fakeSession, &card);
  FillWithVorlagen(window);
  for (const char* name : {"pop_vorlage", "Briefschreiben1"}) {
    QMenu* menu = window.menu(QLatin1String(name));
    ASSERT_NE(menu, nullptr) << name;
    EXPECT_EQ(entries(*menu), (QStringList{QStringLiteral("Angebot"), QStringLiteral("Rundschreiben")})) << name;
    runs.clear();
    entry(*menu, QStringLiteral("Angebot"))->trigger();
    entry(*menu, QStringLiteral("Rundschreiben"))->trigger();
    ASSERT_EQ(runs.size(), 2u) << name;
    EXPECT_TRUE(runs[0].ShowDialog && !runs[0].FreeTemplate && !runs[0].MailingAllowed) << name;
    EXPECT_EQ(runs[0].TemplateId, templateId("Angebot")) << name;
    EXPECT_TRUE(!runs[1].ShowDialog && runs[1].FreeTemplate && runs[1].AutoStart) << name;
    EXPECT_EQ(runs[1].TemplateName, QStringLiteral("Rundschreiben")) << name;
  }
}

// The contact-person popup's "Nachricht schreiben" becomes the menu of its
// templates, which are sent to the current contact person.
TEST_F(TemplateMenus, TheContactPersonsMenuSendsToTheContactPerson) {
  desk::Tfrm_kdr1 window(fakeSession, &card);
  auto* popup = new QMenu(&window);
  popup->addAction(QStringLiteral("Nachricht schreiben"))->setObjectName(QStringLiteral("Nachrichtschreiben1"));
  const int adressId = data().CurrentAdressId();
  const int person = newContactPerson(adressId, QStringLiteral("Eva"), QStringLiteral("1"));
  data().DoSQL_AP(adressId, QStringLiteral("PRIOR"));
  FillWithVorlagen(window);
  QMenu* menu = window.action(QStringLiteral("Nachrichtschreiben1"))->menu();
  ASSERT_NE(menu, nullptr);
  entry(*menu, QStringLiteral("Angebot"))->trigger();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].ContactPersonId, person);
  EXPECT_TRUE(runs[0].ShowDialog);
}

TEST_F(TemplateMenus, TemplatesForEditingWaitForTheTemplateManager) {
  desk::Tfrm_kdr1 window(fakeSession, &card);
  FillWithVorlagen(window);
  EXPECT_EQ(entries(*window.menu(QStringLiteral("Briefvorlage1"))),
            (QStringList{QStringLiteral("~Angebot"), QStringLiteral("~Rundschreiben")}));
  window.Bearbeiten1Click();
  EXPECT_FALSE(window.action(QStringLiteral("Briefvorlage1"))->isEnabled());
}

// The module's attachment fills the menus of a new window, so that the
// quick-bar button works, refills them with the window's menus, and lets
// runs of the card mark the window's serial job.
TEST_F(TemplateMenus, ModuleAttachesMenusAndSerialJobToTheWindow) {
  registerCardCommandsModule();
  fakeSession.rights.Admin = true;
  desk::Tfrm_kdr1 window(fakeSession, &card);
  desk::attachRegisteredParts(window);
  EXPECT_EQ(desk::serialJobWindow(), &window);
  EXPECT_TRUE(window.component(QStringLiteral("btn_brief"))->property("enabled").toBool());
  execAsOtherUser(QStringLiteral("insert into DOCSVORLAGEN (BEZEICHNUNG, STD, LSCHEME) values ('Mahnung', 1, '%1')")
                      .arg(database::TSYSTEMDATA::GetLanguageScheme()));
  window.RefreshMenus();
  EXPECT_TRUE(entries(*window.menu(QStringLiteral("pop_vorlage"))).contains(QStringLiteral("Mahnung")));
}

}  // namespace
}  // namespace velmora::contacts
