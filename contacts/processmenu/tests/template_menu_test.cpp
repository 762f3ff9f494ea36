#include "contacts/processmenu/menu_hry.h"
#include "database/tenantcreate/testing/temp_tenant.h"
#include "platform/db/transaction.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

namespace velmora::contacts {
namespace {

// The menu as text: "caption" for an item, "caption[...]" for a submenu,
// "~" before a disabled item.
QString outline(const QMenu& menu) {
  QStringList parts;
  for (const QAction* action : menu.actions()) {
    QString part = (action->isEnabled() ? QString() : QStringLiteral("~")) + action->text();
    if (action->menu()) part += QLatin1Char('[') + outline(*action->menu()) + QLatin1Char(']');
    parts.append(part);
  }
  return parts.join(QLatin1Char(','));
}

class TemplateMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    connection = tenant.connect();
    work = std::make_unique<db::Transaction>(connection);
  }
  void addTemplate(const char* caption, int standard, const char* o1 = "", const char* o2 = "", const char* o3 = "",
                   const char* scheme = "de") const {
    tenant.exec(
        QStringLiteral("insert into DOCSVORLAGEN (BEZEICHNUNG, STD, O1, O2, O3, LSCHEME) values "
                       "('%1', %2, nullif('%3', ''), nullif('%4', ''), nullif('%5', ''), '%6')")
            .arg(QString::fromUtf8(caption))
            .arg(standard)
            .arg(QString::fromUtf8(o1), QString::fromUtf8(o2), QString::fromUtf8(o3), QString::fromUtf8(scheme)));
  }

  database::testing::TempTenant tenant;
  db::Connection connection;
  std::unique_ptr<db::Transaction> work;
  QMenu menu;
};

TEST_F(TemplateMenu, PlacesTemplatesInTheirFoldersUpToTheFirstEmptyLevel) {
  addTemplate("Angebot", 1, "Vertrieb");
  addTemplate("Mahnung", 0, "Vertrieb", "", "Alt");  // the path ends at the empty O2
  addTemplate("Rundschreiben", 0);
  addTemplate("Preisliste", 0, "Service", "Vertrieb");  // another "Vertrieb", under Service
  addTemplate("Offer", 1, "Sales", "", "", "en");

  QStringList clicked;
  TMenuHry templates([this] { return work.get(); });
  templates.Menu = &menu;
  templates.LanguageCode = QStringLiteral("de");
  templates.Event = [&](int, const QString& caption) { clicked.append(QStringLiteral("std:") + caption); };
  templates.Event2 = [&](int, const QString& caption) { clicked.append(QStringLiteral("other:") + caption); };
  templates.AddFromDatabase();

  EXPECT_EQ(outline(menu), QStringLiteral("Vertrieb[Angebot,Mahnung],Rundschreiben,Service[Vertrieb[Preisliste]]"));
  const QAction* angebot = menu.actions().at(0)->menu()->actions().at(0);
  EXPECT_GT(angebot->data().toInt(), 0) << "the template's VORLAGE_ID";
  menu.actions().at(0)->menu()->actions().at(0)->trigger();
  menu.actions().at(1)->trigger();
  EXPECT_EQ(clicked, (QStringList{QStringLiteral("std:Angebot"), QStringLiteral("other:Rundschreiben")}));
}

TEST_F(TemplateMenu, SaysSoWhenThereAreNoTemplates) {
  TMenuHry templates([this] { return work.get(); });
  templates.Menu = &menu;
  templates.AddFromDatabase();
  EXPECT_EQ(outline(menu), QStringLiteral("~Keine Briefvorlagen angelegt."));
  EXPECT_EQ(menu.actions().at(0)->data().toInt(), -1);
}

}  // namespace
}  // namespace velmora::contacts
