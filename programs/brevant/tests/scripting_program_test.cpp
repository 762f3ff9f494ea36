// Scripts in the program as it is put together: with the script mode on,
// "customize.vmf" brands the main window while it is built, the package of
// "Desktop" adds a tab with a button whose click runs a routine of the
// package, moving to another address fires the event of the package
// "DATABASE", and a repeated "Run OnInit" reuses the compiled section.

#include "core/options/option_keys.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "database/datamodule/data_module.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "desk/mainwindow/main_window_scripts.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/brevant_modules.h"
#include "programs/brevant/tests/program_fixture.h"
#include "scripting/engine/vmcompiler.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace velmora::desk {
namespace {

using ui::testing::ScriptedMessages;

// One section of a package: numbered lines, blanks written as "|".
QByteArray section(const char* name, const QStringList& lines) {
  QString text = QLatin1Char('[') + QLatin1String(name) + QStringLiteral("]\r\n");
  for (qsizetype i = 0; i < lines.size(); ++i)
    text += QString::number(i) + QLatin1Char('=') + QString(lines[i]).replace(QLatin1Char(' '), QLatin1Char('|')) +
            QStringLiteral("\r\n");
  return text.toLatin1();
}

class ScriptingProgramTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    core::testing::setString(registry::Hive::CurrentUser, QLatin1Char('\\') + core::optionkeys::kEnv,
                             QStringLiteral("CC#"), QStringLiteral("2"));
    using core::testing::homePath;
    using core::testing::writeFile;
    writeFile(homePath("System/customize.vmf"),
              "begin\r\n  SetProductName('Kundenwelt', 'Kundenwelt CRM');\r\nend.\r\n");
    writeFile(homePath("System/Desktop.vmf.evt"), "Desktop_OnInit\r\nDesktop_OnEventInit\r\n");
    writeFile(homePath("Scripts/Desktop.vmf"),
              "[PROPERTY]\r\nTab=Skripte\r\n" +
                  section("Desktop_OnInit",
                          {"var P: TPanel; B: TButton;", "procedure Clicked(Sender: TObject);", "begin",
                           "  TButton(Sender).Caption := 'Auftrag ' + IntToStr(getid('E42'));", "end;", "begin",
                           "  P := CreateNewTab(vmGlobals.GetValue('Desktop', 'Tab'));", "  B := TButton.Create(P);",
                           "  B.Parent := P;", "  B.Name := 'btnLos';", "  B.Caption := 'Los';",
                           "  B.SetBounds(10, 10, 120, 24);", "  B.OnClick := 'Clicked';", "end."}) +
                  section("Desktop_OnEventInit", {"begin", "  SetDesktopWidth(333);", "end."}));
    writeFile(homePath("System/DATABASE.vmf.evt"), "DATABASE_OnAdressBrowse\r\n");
    writeFile(homePath("Scripts/DATABASE.vmf"),
              section("DATABASE_OnAdressBrowse", {"begin", "  WriteLn('Adresse ' + IntToStr(tidContact));", "end."}));
  }

  // The tabs of the information page control with the text.
  static QList<QWidget*> tabsNamed(const Tfrm_kdr1& window, const QString& text) {
    QList<QWidget*> tabs;
    for (int i = 0; i < window.favinfo->count(); ++i)
      if (window.favinfo->tabText(i) == text) tabs << window.favinfo->widget(i);
    return tabs;
  }
};

TEST_F(ScriptingProgramTest, PackagesReachTheMainWindowAndTheDataModule) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool ran = false;
    QString title;
    int scriptTabs = -1;
    QString captionBefore, captionAfter;
    int compiledBefore = -1, compiledAfter = -1, tabsAfterRerun = -1;
    QString databaseOutput;
  } seen;

  EXPECT_EQ(runProgram([&](Tfrm_kdr1& shown) {
              Tfrm_kdr1* window = &shown;
              seen.ran = true;
              window->resize(1280, 800);
              seen.title = window->windowTitle();

              scripting::Tvmcompiler* engine = scripting::vmcompiler();
              auto* card = window->findChild<TAddressCard*>();
              database::TDATA* data = database::DATA();
              if (engine == nullptr || card == nullptr || data == nullptr) return;

              // The information pages take input once there are addresses; moving
              // back to the first one fires the address events.
              enterCompany(*window, *card, QStringLiteral("Meier GmbH"));
              window->Speichern1Click();
              const int meier = data->CurrentAdressId();
              enterCompany(*window, *card, QStringLiteral("Schulz KG"), QStringLiteral("Hamburg"));
              window->Speichern1Click();
              engine->PascalScript()->setOutputHandler([&](const QString& text) { seen.databaseOutput += text; });
              data->GotoAdresse(meier);
              engine->PascalScript()->setOutputHandler({});

              const QList<QWidget*> tabs = tabsNamed(*window, QStringLiteral("Skripte"));
              seen.scriptTabs = static_cast<int>(tabs.size());
              if (tabs.isEmpty()) return;
              window->favinfo->setCurrentWidget(tabs.front());
              auto* button = tabs.front()->findChild<QPushButton*>(QStringLiteral("btnLos"));
              if (button == nullptr) return;
              seen.captionBefore = button->text();
              QTest::mouseClick(button, Qt::LeftButton);
              seen.captionAfter = button->text();

              seen.compiledBefore = engine->programCache().compilations();
              window->action(QStringLiteral("RunOnInit1"))->trigger();
              seen.compiledAfter = engine->programCache().compilations();
              seen.tabsAfterRerun = static_cast<int>(tabsNamed(*window, QStringLiteral("Skripte")).size());
            }),
            0);

  ASSERT_TRUE(seen.ran);
  EXPECT_TRUE(seen.title.startsWith(QStringLiteral("Kundenwelt"))) << seen.title.toStdString();
  ASSERT_EQ(seen.scriptTabs, 1);
  EXPECT_EQ(seen.captionBefore, QStringLiteral("Los"));
  EXPECT_EQ(seen.captionAfter, QStringLiteral("Auftrag 42"));
  EXPECT_EQ(seen.tabsAfterRerun, 2);
  EXPECT_EQ(seen.compiledAfter, seen.compiledBefore) << "the libraries of a run are the same objects each time";
  EXPECT_TRUE(seen.databaseOutput.contains(QStringLiteral("Adresse 4"))) << seen.databaseOutput.toStdString();
}

}  // namespace
}  // namespace velmora::desk
