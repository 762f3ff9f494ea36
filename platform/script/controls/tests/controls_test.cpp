// Dialogs that scripts build from controls, offscreen: properties under
// their Pascal names, owner and parent, Align and Anchors, the events
// calling script routines, modal forms.
#include "platform/script/controls/controls_library.h"
#include "platform/script/controls/script_widgets.h"
#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace velmora::script {
namespace {

using namespace controls;

// A scripter with the standard and the controls library; the script's
// output and its event handlers' errors are collected.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& lib : stdlib::standardLibraries(false)) scripter.addLibrary(lib);
    scripter.addLibrary(controlsLibrary());
    scripter.addObject(QStringLiteral("Host"), &host);
    scripter.setOutputHandler([this](const QString& t) { output += t; });
    scripter.setRuntimeErrorHandler([this](const ScriptError& e) { errors.push_back(e); });
    host.resize(400, 300);
  }

  // Runs a program whose event handlers stay attached to the controls.
  void run(const char* source) {
    std::optional<CompileError> compileError;
    scripter.setCompileErrorHandler([&](const CompileError& e) { compileError = e; });
    scripter.setSourceText(QString::fromUtf8(source));
    try {
      scripter.execute();
    } catch (const ScriptError& e) {
      FAIL() << e.what() << " at " << e.row() << "," << e.col();
    }
    scripter.setCompileErrorHandler({});
    ASSERT_FALSE(compileError) << compileError->message.toStdString() << " at " << compileError->row << ","
                               << compileError->col;
  }

  template <typename T>
  T* child(const char* name) {
    return host.findChild<T*>(QString::fromLatin1(name));
  }

  QWidget host;
  Scripter scripter;
  QString output;
  std::vector<ScriptError> errors;
};

TEST_F(ControlsTest, PropertiesUseThePascalNames) {
  run("var b: TButton; e: TEdit; c: TCheckBox; l: TLabel; p: TPanel;\n"
      "begin\n"
      "  p := TPanel.Create(Host); p.Parent := Host; p.Name := 'Rahmen'; p.Caption := 'Titel';\n"
      "  p.SetBounds(10, 20, 200, 100); p.Color := clRed;\n"
      "  b := TButton.Create(Host); b.Parent := p; b.Name := 'Ok'; b.Caption := '&OK';\n"
      "  b.Left := 5; b.Top := 6; b.Width := 80; b.Height := 25; b.Enabled := False; b.Hint := 'Speichern';\n"
      "  b.Font.Style := [fsBold]; b.Font.Size := 12;\n"
      "  e := TEdit.Create(Host); e.Parent := p; e.Name := 'Feld'; e.Text := 'abc'; e.ReadOnly := True; e.MaxLength := "
      "5;\n"
      "  c := TCheckBox.Create(Host); c.Parent := p; c.Name := 'Haken'; c.Caption := 'An'; c.Checked := True;\n"
      "  l := TLabel.Create(Host); l.Parent := p; l.Name := 'Text'; l.Caption := 'Hallo';\n"
      "  WriteLn(b.Left, ',', b.Top, ',', b.Width, ',', b.Height, ' ', b.Caption, ' ', b.Enabled, ' ', e.Text,\n"
      "          ' ', c.Checked, ' ', p.Caption, ' ', b.Parent.Name, ' ', b.Font.Size, ' ', fsBold in b.Font.Style,\n"
      "          ' ', p.Color = clRed, ' ', b is TWinControl, ' ', p.ComponentCount, ' ', Host.ComponentCount);\n"
      "end.");
  EXPECT_EQ(output, QStringLiteral("5,6,80,25 &OK False abc True Titel Rahmen 12 True True True 4 1\n"));
  auto* button = child<QPushButton>("Ok");
  ASSERT_TRUE(button);
  EXPECT_EQ(button->geometry(), QRect(5, 6, 80, 25));
  EXPECT_EQ(button->text(), QStringLiteral("&OK"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), QStringLiteral("Speichern"));
  EXPECT_TRUE(button->font().bold());
  EXPECT_EQ(button->parentWidget(), child<QWidget>("Rahmen"));
  auto* edit = child<QLineEdit>("Feld");
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_EQ(edit->maxLength(), 5);
  EXPECT_EQ(child<QWidget>("Rahmen")->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(ControlsTest, AControlWithAnOwnerAppearsOnlyWithItsParent) {
  host.show();
  run("var b: TButton;\n"
      "begin\n"
      "  b := TButton.Create(Host); b.Name := 'Spaeter';\n"
      "  WriteLn(Assigned(b.Parent), b.Visible);\n"
      "end.");
  auto* button = child<QPushButton>("Spaeter");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->isVisible());
  run("begin Host.FindComponent('Spaeter').Parent := Host; end.");
  EXPECT_TRUE(button->isVisible());
  run("var b: TButton; begin b := TButton(Host.FindComponent('Spaeter')); b.Visible := False; WriteLn(b.Visible); "
      "end.");
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(output, QStringLiteral("FalseTrue\nFalse\n"));
}

TEST_F(ControlsTest, AlignedAndAnchoredControlsFollowTheirParent) {
  run("var top, bottom, client: TPanel; b: TButton;\n"
      "begin\n"
      "  top := TPanel.Create(Host); top.Name := 'Oben'; top.Parent := Host; top.Height := 30; top.Align := alTop;\n"
      "  bottom := TPanel.Create(Host); bottom.Name := 'Unten'; bottom.Parent := Host; bottom.Height := 40; "
      "bottom.Align := alBottom;\n"
      "  client := TPanel.Create(Host); client.Name := 'Mitte'; client.Parent := Host; client.Align := alClient;\n"
      "  b := TButton.Create(Host); b.Name := 'Rechts'; b.Parent := client; b.SetBounds(300, 10, 80, 25);\n"
      "  b.Anchors := [akTop, akRight];\n"
      "end.");
  EXPECT_EQ(child<QWidget>("Oben")->geometry(), QRect(0, 0, 400, 30));
  EXPECT_EQ(child<QWidget>("Unten")->geometry(), QRect(0, 260, 400, 40));
  EXPECT_EQ(child<QWidget>("Mitte")->geometry(), QRect(0, 30, 400, 230));
  host.show();
  host.resize(600, 400);
  QApplication::sendPostedEvents();
  EXPECT_EQ(child<QWidget>("Oben")->geometry(), QRect(0, 0, 600, 30));
  EXPECT_EQ(child<QWidget>("Mitte")->geometry(), QRect(0, 30, 600, 330));
  // The button kept its distance to the right edge of its panel.
  EXPECT_EQ(child<QWidget>("Rechts")->geometry(), QRect(500, 10, 80, 25));
}

TEST_F(ControlsTest, EventsCallTheScriptRoutinesWithTheSender) {
  run("var clicks: Integer;\n"
      "procedure Clicked(Sender: TObject); begin clicks := clicks + 1; WriteLn('click ', TButton(Sender).Name, ' ', "
      "clicks); end;\n"
      "procedure Changed(Sender: TObject); begin WriteLn('change ', TEdit(Sender).Text); end;\n"
      "procedure Toggled(Sender: TObject); begin WriteLn('check ', TCheckBox(Sender).Checked); end;\n"
      "procedure Picked(Sender: TObject); begin WriteLn('pick ', TListBox(Sender).ItemIndex); end;\n"
      "procedure Entered(Sender: TObject); begin WriteLn('enter'); end;\n"
      "procedure Left(Sender: TObject); begin WriteLn('exit'); end;\n"
      "procedure Double(Sender: TObject); begin WriteLn('double'); end;\n"
      "var b: TButton; e: TEdit; c: TCheckBox; l: TListBox; p: TPanel;\n"
      "begin\n"
      "  b := TButton.Create(Host); b.Parent := Host; b.Name := 'Knopf'; b.OnClick := 'Clicked';\n"
      "  e := TEdit.Create(Host); e.Parent := Host; e.Name := 'Feld'; e.OnChange := @Changed; e.OnEnter := 'Entered'; "
      "e.OnExit := 'Left';\n"
      "  c := TCheckBox.Create(Host); c.Parent := Host; c.Name := 'Haken'; c.OnClick := 'Toggled';\n"
      "  l := TListBox.Create(Host); l.Parent := Host; l.Name := 'Liste'; l.Items.Add('a'); l.Items.Add('b');\n"
      "  l.OnClick := 'Picked'; l.ItemIndex := 0;\n"
      "  p := TPanel.Create(Host); p.Parent := Host; p.Name := 'Flaeche'; p.SetBounds(0, 100, 50, 50); p.OnDblClick := "
      "'Double';\n"
      "  clicks := 10; e.Text := 'von Skript';\n"
      "  WriteLn(b.OnClick);\n"
      "end.");
  EXPECT_EQ(output, QStringLiteral("change von Skript\nClicked\n"));
  output.clear();
  child<QPushButton>("Knopf")->click();
  child<QPushButton>("Knopf")->click();
  child<QCheckBox>("Haken")->click();
  child<QListWidget>("Liste")->setCurrentRow(1);
  QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
  QApplication::sendEvent(child<QLineEdit>("Feld"), &in);
  QApplication::sendEvent(child<QLineEdit>("Feld"), &out);
  QTest::mouseDClick(child<QWidget>("Flaeche"), Qt::LeftButton);
  EXPECT_EQ(output, QStringLiteral("click Knopf 11\nclick Knopf 12\ncheck True\npick 1\nenter\nexit\ndouble\n"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ControlsTest, HandlerErrorsGoToTheScripterAndAHandlerMayFreeItsForm) {
  run("procedure Boom(Sender: TObject); begin raise Exception.Create('im Handler'); end;\n"
      "procedure CloseIt(Sender: TObject); begin TButton(Sender).Owner.Free; WriteLn('noch da'); end;\n"
      "var f: TPanel; b, x: TButton;\n"
      "begin\n"
      "  x := TButton.Create(Host); x.Parent := Host; x.Name := 'Fehler'; x.OnClick := 'Boom';\n"
      "  f := TPanel.Create(Host); f.Parent := Host; f.Name := 'Weg';\n"
      "  b := TButton.Create(f); b.Parent := f; b.Name := 'Zu'; b.OnClick := 'CloseIt';\n"
      "end.");
  child<QPushButton>("Fehler")->click();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message(), QStringLiteral("im Handler"));
  EXPECT_EQ(errors[0].row(), 1);
  QPointer<QWidget> panel = child<QWidget>("Weg");
  child<QPushButton>("Zu")->click();
  EXPECT_EQ(output, QStringLiteral("noch da\n"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(panel.isNull());
}

TEST_F(ControlsTest, ListsMemosAndRadioGroupsHoldTheirItems) {
  run("var l: TListBox; m: TMemo; r: TRadioGroup; c: TComboBox;\n"
      "begin\n"
      "  l := TListBox.Create(Host); l.Parent := Host; l.Name := 'Liste';\n"
      "  l.Items.Add('eins'); l.Items.Add('zwei'); l.Items.Insert(0, 'null'); l.Items.Delete(2);\n"
      "  m := TMemo.Create(Host); m.Parent := Host; m.Name := 'Notiz'; m.Lines.Text := 'a'#13#10'b'; "
      "m.Lines.Add('c');\n"
      "  r := TRadioGroup.Create(Host); r.Parent := Host; r.Name := 'Wahl'; r.Caption := 'Art';\n"
      "  r.Items.CommaText := 'Firma,Privat'; r.ItemIndex := 1;\n"
      "  c := TComboBox.Create(Host); c.Parent := Host; c.Name := 'Auswahl'; c.Style := csDropDownList;\n"
      "  c.Items.Add('rot'); c.Items.Add('blau'); c.Text := 'Blau';\n"
      "  WriteLn(l.Items.Count, l.Items[1], ' ', m.Lines.Count, m.Lines[2], ' ', r.Items.Count, r.ItemIndex, ' ', "
      "c.ItemIndex, c.Text);\n"
      "end.");
  EXPECT_EQ(output, QStringLiteral("2eins 3c 21 1blau\n"));
  auto* list = child<QListWidget>("Liste");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("null"));
  EXPECT_EQ(child<QPlainTextEdit>("Notiz")->toPlainText(), QStringLiteral("a\nb\nc"));
  EXPECT_EQ(child<QGroupBox>("Wahl")->findChildren<QRadioButton*>().size(), 2);
  EXPECT_FALSE(child<QComboBox>("Auswahl")->isEditable());
}

TEST_F(ControlsTest, AModalFormClosesWithTheModalResultOfItsButton) {
  // While the form runs modally, the user presses its button.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<ScriptForm*>(w); form && form->isVisible())
        form->findChild<QPushButton*>(QStringLiteral("Ja"))->click();
  });
  run("procedure Pressed(Sender: TObject); begin WriteLn('ok geklickt'); end;\n"
      "var f: TForm; b: TButton;\n"
      "begin\n"
      "  f := TForm.Create(nil); f.Caption := 'Frage'; f.Position := poScreenCenter;\n"
      "  b := TButton.Create(f); b.Parent := f; b.Name := 'Ja'; b.Caption := 'OK'; b.ModalResult := mrOk; b.OnClick := "
      "'Pressed';\n"
      "  WriteLn(f.ShowModal = mrOk, f.ModalResult, f.Visible);\n"
      "  f.Free;\n"
      "end.");
  EXPECT_EQ(output, QStringLiteral("ok geklickt\nTrue1False\n"));
}

TEST_F(ControlsTest, ProgramWidgetsTakeScriptHandlersToo) {
  QPushButton native(QStringLiteral("Programm"), &host);
  scripter.addObject(QStringLiteral("NativeButton"), &native);
  run("procedure Hit(Sender: TObject); begin WriteLn('nativ ', TControl(Sender).Width > 0); end;\n"
      "begin NativeButton.OnClick := 'Hit'; NativeButton.Width := 90; end.");
  native.click();
  EXPECT_EQ(output, QStringLiteral("nativ True\n"));
  EXPECT_EQ(native.width(), 90);
}

}  // namespace
}  // namespace velmora::script
