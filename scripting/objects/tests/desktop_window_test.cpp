// Scripts on the real main window (offscreen): a tab with a button whose
// click reaches the script, a quick-bar button, a menu command that runs a
// tool, the window's placement and branding, and the desktop's commands
// whose parts are not there yet.

#include "core/controls/speed_button.h"
#include "core/log/command_line.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/registry/registry.h"
#include "platform/script/controls/controls_library.h"
#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"
#include "scripting/libraries/desktop_libraries.h"
#include "scripting/objects/desktop_script_objects.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace velmora::scripting {
namespace {

using script::Scripter;

// What the script writes while the widget is clicked with the mouse.
QString outputOfClicks(Scripter& scripter, QWidget* widget, int times) {
  QString output;
  scripter.setOutputHandler([&output](const QString& text) { output += text; });
  for (int i = 0; i < times; ++i) QTest::mouseClick(widget, Qt::LeftButton);
  return output;
}

class DesktopWindowScripts : public ::testing::Test {
 protected:
  DesktopWindowScripts() {
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    window = std::make_unique<desk::Tfrm_kdr1>(session, &card);
    window->resize(1280, 800);
    window->show();
    DesktopScriptContext context;
    context.mainWindow = [this] { return window.get(); };
    context.runTool = [this](const QString& caption) { tools << caption; };
    setDesktopScriptContext(context);
  }
  ~DesktopWindowScripts() override { setDesktopScriptContext({}); }

  std::unique_ptr<Scripter> scripter(Scripter::Language language) {
    auto s = std::make_unique<Scripter>(language);
    for (auto& lib : script::stdlib::standardLibraries(language == Scripter::Language::Basic)) s->addLibrary(lib);
    s->addLibrary(script::controls::controlsLibrary());
    addDesktopLibraries(*s);
    addCustomizeLibraries(*s);
    return s;
  }

  desk::testing::FakeSession session;
  desk::testing::FakeCard card;
  std::unique_ptr<desk::Tfrm_kdr1> window;
  QStringList tools;
};

TEST_F(DesktopWindowScripts, AScriptAddsATabWithAButtonAndHearsItsClicks) {
  auto s = scripter(Scripter::Language::Pascal);
  const auto r =
      script::testing::runScript(*s, QStringLiteral("var Clicks: Integer; P: TPanel; B: TButton;\n"
                                                    "procedure Clicked(Sender: TObject);\n"
                                                    "begin\n"
                                                    "  Clicks := Clicks + 1;\n"
                                                    "  WriteLn(TButton(Sender).Caption + ' ' + IntToStr(Clicks));\n"
                                                    "end;\n"
                                                    "begin\n"
                                                    "  P := CreateNewTab('Extras');\n"
                                                    "  B := TButton.Create(P);\n"
                                                    "  B.Parent := P;\n"
                                                    "  B.Name := 'btnLos';\n"
                                                    "  B.Caption := 'Los';\n"
                                                    "  B.SetBounds(10, 10, 80, 24);\n"
                                                    "  B.OnClick := 'Clicked';\n"
                                                    "  SetAnchorRight(B);\n"
                                                    "  WriteLn(IntToStr(P.Align) + ' ' + IntToStr(P.BevelOuter));\n"
                                                    "end."));
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("5 0\n"));  // the panel fills its tab, without bevel

  const int tab = window->favinfo->count() - 1;
  EXPECT_EQ(window->favinfo->tabText(tab), QStringLiteral("Extras"));
  window->favinfo->setCurrentIndex(tab);
  auto* button = window->favinfo->widget(tab)->findChild<QPushButton*>(QStringLiteral("btnLos"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());

  EXPECT_EQ(outputOfClicks(*s, button, 2), QStringLiteral("Los 1\nLos 2\n"));
}

TEST_F(DesktopWindowScripts, QuickBarButtonsAreNamedByTheirCaptionOnce) {
  auto s = scripter(Scripter::Language::Basic);
  const auto r = script::testing::runScript(*s, QStringLiteral("Sub Quick(Sender)\n"
                                                               "  Print \"Quick \" & Sender.Name\n"
                                                               "End Sub\n"
                                                               "Dim B\n"
                                                               "Set B = CreateNewQuickBtn(\"Neu Export\")\n"
                                                               "B.OnClick = \"Quick\"\n"
                                                               "Try\n"
                                                               "  CreateNewQuickBtn \"Neu Export\"\n"
                                                               "Catch e\n"
                                                               "  Print e.Message\n"
                                                               "End Try\n"));
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_TRUE(r.output.contains(QStringLiteral("btnNeuExport existiert bereits"))) << r.output.toStdString();

  auto* button = window->ToolBar1->findChild<core::TbnqSpeedButton*>(QStringLiteral("btnNeuExport"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Caption(), QStringLiteral("Neu Export"));
  EXPECT_EQ(button->size(), QSize(57, 49));
  EXPECT_EQ(window->ToolBar1->findChildren<core::TbnqSpeedButton*>(QStringLiteral("btnNeuExport")).size(), 1);
  EXPECT_EQ(outputOfClicks(*s, button, 1), QStringLiteral("Quick btnNeuExport\n"));
}

TEST_F(DesktopWindowScripts, MenuCommandsPlacementAndBranding) {
  auto s = scripter(Scripter::Language::Pascal);
  const auto r =
      script::testing::runScript(*s, QStringLiteral("begin\n"
                                                    "  vmGlobals.AddCommandToMenu('Hilfe', 1, 'Import starten');\n"
                                                    "  vmGlobals.AddCommandToMenu('Kein Menü', 0, 'Nirgends');\n"
                                                    "  vmGlobals.SetFormPosition(20, 30, 700, 1100);\n"
                                                    "  SetDesktopWidth(333);\n"
                                                    "  SetProductName('Muster CRM', 'Titel');\n"
                                                    "  DisableSP;\n"
                                                    "end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();

  QMenu* help = window->menu(QStringLiteral("Merlin1"));
  ASSERT_NE(help, nullptr);
  QAction* command = help->actions().at(1);
  EXPECT_EQ(command->text(), QStringLiteral("Import starten"));
  command->trigger();
  EXPECT_EQ(tools, QStringList{QStringLiteral("Import starten")});
  for (const QAction* a : window->findChildren<QAction*>()) EXPECT_NE(a->text(), QStringLiteral("Nirgends"));

  EXPECT_EQ(window->geometry(), QRect(30, 20, 1100, 700));
  EXPECT_EQ(window->move_left_panel->width(), 333);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Muster CRM"));
  for (const char* hidden : {"VelmoraimWeb1", "N1", "QuickStartSchnelleinstieg1"})
    EXPECT_FALSE(window->action(QLatin1String(hidden))->isVisible()) << hidden;
  EXPECT_TRUE(window->action(QStringLiteral("Supportforum1"))->isVisible());
}

TEST_F(DesktopWindowScripts, DesktopCommandsWhosePartsAreMissingSaySo) {
  struct Case {
    const char* call;
    const char* named;
  } cases[] = {
      {"vmDesktop.NewContact", "NeuerKontakt1"},
      {"vmDesktop.ContactList", "KontaktefrdiesenKundenansehen1"},
      {"vmDesktop.NewPartner", "NeuerAnsprechpartner1"},
      {"vmDesktop.FullTextSearch('Meier')", "Volltextsuche"},
      {"vmLists.AddNewColumn(nil, 'Ort', 'ADRESSE.ORT', True, 80, -1)", "Adresslisten-Fenster"},
      {"LoadLogo('logo.bmp')", "Logo-Bild"},
  };
  for (const Case& c : cases) {
    auto s = scripter(Scripter::Language::Pascal);
    const auto r = script::testing::runScript(*s, QStringLiteral("begin %1; end.").arg(QLatin1String(c.call)));
    ASSERT_TRUE(r.runtimeError) << c.call;
    EXPECT_TRUE(r.runtimeError->message().contains(QLatin1String(c.named))) << r.runtimeError->message().toStdString();
    EXPECT_TRUE(r.runtimeError->message().contains(QStringLiteral("noch nicht verfügbar"))) << c.call;
  }
  // The full-text search still shows its page with the keywords.
  EXPECT_EQ(window->favinfo->currentWidget()->objectName(), QStringLiteral("tab_volltext"));
  EXPECT_EQ(window->fts_keywords->text(), QStringLiteral("Meier"));
}

TEST_F(DesktopWindowScripts, ExitAppClosesTheWindowThroughItsClosingPathAfterTheRun) {
  auto s = scripter(Scripter::Language::Pascal);
  const auto r = script::testing::runScript(*s, QStringLiteral("begin ExitApp; WriteLn('nach'); end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QString());
  EXPECT_TRUE(window->isVisible());  // the close waits for the end of the run
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(session.calls.contains(QStringLiteral("closeDesktop")));
}

TEST_F(DesktopWindowScripts, LoginNamesTheTenantAndRunsTheUserChange) {
  auto s = scripter(Scripter::Language::Pascal);
  const auto r = script::testing::runScript(*s, QStringLiteral("begin vmDatabase.Login('Filiale Nord'); end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\korrand\\velm4\\Login")));
  EXPECT_EQ(reg.ReadString(QStringLiteral("DbName")), QStringLiteral("Filiale Nord"));
  EXPECT_TRUE(session.calls.contains(QStringLiteral("login")));
}

TEST(DesktopWithoutWindow, DesktopMembersAnswerFalseOrNil) {
  setDesktopScriptContext({});
  Scripter s(Scripter::Language::Pascal);
  for (auto& lib : script::stdlib::standardLibraries(false)) s.addLibrary(lib);
  for (auto& lib : desktopLibraries()) s.addLibrary(lib);
  const auto r =
      script::testing::runScript(s, QStringLiteral("begin\n"
                                                   "  vmDesktop.NewContact;\n"
                                                   "  WriteLn(BoolToStr(vmDesktop.SelectAdressName('Muster')) + ' ' + "
                                                   "BoolToStr(Assigned(vmDesktop.GetPartnerInfo(1, 1))));\n"
                                                   "  vmGlobals.SetFormPosition(1, 2, 3, 4);\n"
                                                   "end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("0 0\n"));
}

}  // namespace
}  // namespace velmora::scripting
