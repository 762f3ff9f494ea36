// The script objects without a database: the registered merge fields, the
// package values and events through the script manager, the registry
// methods, the selection fields and the script mode.

#include "platform/registry/registry.h"
#include "platform/script/controls/controls_library.h"
#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"
#include "scripting/libraries/desktop_libraries.h"
#include "scripting/objects/desktop_script_objects.h"
#include "scripting/objects/output_fields.h"
#include "scripting/objects/script_host_access.h"

#include <gtest/gtest.h>

namespace velmora::scripting {
namespace {

using script::Scripter;

// The script manager as the objects see it: packages in memory, events recorded.
class FakeHost : public ScriptHostAccess {
 public:
  QHash<QString, QStringList> packages;
  QStringList properties;
  QStringList calls;
  bool scriptMode = true;

  bool LoadScript(const QString& name) override {
    calls << QStringLiteral("load ") + name;
    if (!packages.contains(name)) return false;
    properties = packages.value(name);
    return true;
  }
  QStringList& scriptProperties() override { return properties; }
  void SaveScript(const QString& name) override {
    calls << QStringLiteral("save ") + name;
    packages[name] = properties;
  }
  bool FetchScript(const QString& file) override {
    calls << QStringLiteral("fetch ") + file;
    return true;
  }
  bool StoreScript(const QString& file) override {
    calls << QStringLiteral("store ") + file;
    return false;
  }
  void PrepareScripter() override { calls << QStringLiteral("prepare"); }
  bool ExecuteEvent(const QString& object, const QString& event) override {
    calls << object + QLatin1Char('/') + event;
    return true;
  }
  bool GetvmExec() const override { return scriptMode; }
  void LoadDesignedForm() override { calls << QStringLiteral("designed form"); }
  QString ScriptFolder() const override { return QStringLiteral("/nirgends/"); }
};

class ScriptObjects : public ::testing::Test {
 protected:
  ScriptObjects() {
    DesktopScriptContext context;
    context.scripts = &host;
    setDesktopScriptContext(context);
    desktopScriptObjects().outputFields->Clear();
    restoreDesktopScriptObjects();
  }
  ~ScriptObjects() override { setDesktopScriptContext({}); }

  script::testing::RunResult run(const QString& source, Scripter::Language language = Scripter::Language::Pascal) {
    scripter = std::make_unique<Scripter>(language);
    for (auto& lib : script::stdlib::standardLibraries(language == Scripter::Language::Basic))
      scripter->addLibrary(lib);
    scripter->addLibrary(script::controls::controlsLibrary());
    for (auto& lib : desktopLibraries()) scripter->addLibrary(lib);
    return script::testing::runScript(*scripter, source);
  }

  FakeHost host;
  std::unique_ptr<Scripter> scripter;
};

TEST_F(ScriptObjects, OutputFieldsListByTableAndIndex) {
  const auto r = run(QStringLiteral(
      "function Field(Caption, Name: string; Table: Integer; Person: Boolean): TOutPutField;\n"
      "begin\n"
      "  Result := TOutPutField.Create;\n"
      "  Result.DisplayName := Caption; Result.FieldName := Name; Result.TableId := Table;\n"
      "  Result.PersonRelatedField := Person;\n"
      "end;\n"
      "var F1, F2, F3: TOutPutField; L: TStringList;\n"
      "begin\n"
      "  F1 := Field('Auftrag', 'ORDERNR', tidOrders, False);\n"
      "  F2 := Field('Hobby', 'HOBBY', tidPartner, True);\n"
      "  F3 := Field('Position', 'POSITION', tidPartner, True);\n"
      "  vmOutPutFields.RegisterField(F1); vmOutPutFields.RegisterField(F2); vmOutPutFields.RegisterField(F3);\n"
      "  WriteLn(IntToStr(vmOutPutFields.Count) + ' ' + vmOutPutFields.GetDisplayColumnList);\n"
      "  WriteLn(vmOutPutFields.GetFieldNameList('') + ' | ' + vmOutPutFields.GetFieldNameList('AP'));\n"
      "  WriteLn(vmOutPutFields.RegTables.CommaText + ' ' + vmOutPutFields.GetByTable(tidPartner).CommaText);\n"
      "  WriteLn(vmOutPutFields.Fields[1] + vmOutPutFields.FieldTable[0] + "
      "BoolToStr(vmOutPutFields.FieldPersonRelated[2], True)\n"
      "    + '[' + vmOutPutFields.Fields[3] + ']' + BoolToStr(vmOutPutFields.FieldBreak[-1], True));\n"
      "  vmOutPutFields.Clear;\n"
      "  WriteLn(IntToStr(vmOutPutFields.Count) + BoolToStr(Assigned(vmOutPutFields.GetDisPlayNameList), True)\n"
      "    + BoolToStr(Assigned(vmOutPutFields.GetByTable(0)), True) + '[' + vmOutPutFields.GetDisplayColumnList + "
      "']');\n"
      "end."));
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("3 Auftrag;Hobby;Position\n"
                                     "ORDERNR,HOBBY,POSITION | HOBBY,POSITION\n"
                                     "ORDERS,AP HOBBY,POSITION\n"
                                     "HOBBYORDERSTrue[]False\n"
                                     "0FalseFalse[]\n"));
}

TEST_F(ScriptObjects, PackageValuesReplaceTheFirstLineThatHoldsTheName) {
  host.packages[QStringLiteral("Desktop")] = {QStringLiteral("Execute=Activ"), QStringLiteral("parameters=alt"),
                                              QStringLiteral("Language=pascal")};
  const auto r = run(QStringLiteral(
      "begin\n"
      "  vmGlobals.SetValue('Desktop', 'param', 'neu');\n"  // "param" sits inside "parameters"
      "  vmGlobals.SetValue('Desktop', 'Farbe', 'rot');\n"
      "  vmGlobals.SetValue('Fehlt', 'Farbe', 'blau');\n"
      "  WriteLn(vmGlobals.GetValue('Desktop', 'a') + ' ' + vmGlobals.GetValue('Desktop', 'Farbe') + ' ['\n"
      "    + vmGlobals.GetValue('Fehlt', 'Farbe') + ']');\n"
      "  WriteLn(BoolToStr(vmGlobals.SyncFromRepository('Desktop'), True) + "
      "BoolToStr(vmGlobals.SyncToRepository('Desktop'), True));\n"
      "end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(host.packages.value(QStringLiteral("Desktop")),
            (QStringList{QStringLiteral("Execute=Activ"), QStringLiteral("param=neu"),
                         QStringLiteral("Language=pascal"), QStringLiteral("Farbe=rot")}));
  EXPECT_FALSE(host.packages.contains(QStringLiteral("Fehlt")));
  // The last line holding "a" is "Farbe=rot".
  EXPECT_EQ(r.output, QStringLiteral("rot rot []\nTrueFalse\n"));
  EXPECT_TRUE(host.calls.contains(QStringLiteral("fetch Desktop.vmf")));
  EXPECT_TRUE(host.calls.contains(QStringLiteral("store Desktop.vmf")));
}

TEST_F(ScriptObjects, EventsRunOnTheEnginesScripterAndTheDesktopOnlyWithAWindow) {
  const auto r = run(QStringLiteral(
      "begin WriteLn(BoolToStr(vmGlobals.ExecuteDatabaseOnInit, True)); vmGlobals.ExecuteAdressOnBrowse; "
      "vmForms.LoadPartnerForm; vmForms.LoadSelectForm; end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(host.calls, (QStringList{QStringLiteral("prepare"), QStringLiteral("DATABASE/OnDatabaseInit"),
                                     QStringLiteral("prepare"), QStringLiteral("DATABASE/OnAdressBrowse"),
                                     QStringLiteral("designed form")}));
}

TEST_F(ScriptObjects, WithoutTheScriptManagerItsMembersRaise) {
  setDesktopScriptContext({});
  const auto r = run(QStringLiteral("begin vmGlobals.GetValue('Desktop', 'x'); end."));
  ASSERT_TRUE(r.runtimeError);
  EXPECT_EQ(r.runtimeError->message(),
            QStringLiteral("vmGlobals.GetValue: Die Skriptverwaltung ist noch nicht verfügbar."));
}

TEST_F(ScriptObjects, RegistryMethodsOnTheCurrentUser) {
  const auto r =
      run(QStringLiteral("const K = 'Software\\korrand\\Skripte';\n"
                         "procedure Try1(Kind: Integer);\n"
                         "begin\n"
                         "  try\n"
                         "    case Kind of\n"
                         "      0: vmGlobals.RegReadInteger('Software\\Fehlt', 'Zahl');\n"
                         "      1: vmGlobals.RegReadBool(K, 'Fehlt');\n"
                         "      2: vmGlobals.RegReadInteger(K, 'Text');\n"
                         "    end;\n"
                         "  except\n"
                         "    WriteLn(ExceptionMessage);\n"
                         "  end;\n"
                         "end;\n"
                         "begin\n"
                         "  WriteLn(IntToStr(vmGlobals.RegCreateKey(K + '\\Unter', 'Vorgabe')));\n"
                         "  vmGlobals.RegWriteInteger(K, 'Zahl', 42);\n"
                         "  vmGlobals.RegWriteBool(K, 'Schalter', True);\n"
                         "  vmGlobals.RegWriteString(K, 'Text', 'Hallo');\n"
                         "  WriteLn(IntToStr(vmGlobals.RegReadInteger(K, 'Zahl')) + BoolToStr(vmGlobals.RegReadBool(K, "
                         "'Schalter'), True)\n"
                         "    + vmGlobals.RegReadString(K, 'Text') + '[' + vmGlobals.RegReadString(K, 'Zahl') + "
                         "vmGlobals.RegReadString('Software\\Fehlt', 'x') + ']');\n"
                         "  WriteLn(BoolToStr(vmGlobals.RegHasSubKeys(K), True) + BoolToStr(vmGlobals.RegHasSubKeys(K "
                         "+ '\\Unter'), True)\n"
                         "    + BoolToStr(vmGlobals.RegDeleteEntry(K, 'Zahl'), True) + "
                         "BoolToStr(vmGlobals.RegDeleteEntry(K, 'Zahl'), True));\n"
                         "  Try1(0); Try1(1); Try1(2);\n"
                         "end."));
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("0\n42TrueHallo[]\nTrueFalseTrueFalse\n"
                                     "Unable to open key \"Software\\Fehlt\" for read\n"
                                     "Unable to open key \"Software\\korrand\\Skripte\" and access value \"Fehlt\"\n"
                                     "Unable to open key \"Software\\korrand\\Skripte\" and access value \"Text\"\n"));
  registry::Registry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\korrand\\Skripte\\Unter")));
  EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("Vorgabe"));
}

TEST_F(ScriptObjects, SelectionFieldsCountOnlyWithTheScriptMode) {
  const QString source = QStringLiteral(
      "var F: TForm; E: TEdit; C: TCheckBox; S: TSelectionField; LE: TLabeledEdit; CB: TComboBox;\n"
      "begin\n"
      "  F := TForm.Create(nil);\n"
      "  E := TEdit.Create(F); E.Parent := F;\n"
      "  C := TCheckBox.Create(F); C.Parent := F;\n"
      "  S := TSelectionField.Create; S.Control := E; S.FieldName := 'ORT'; S.TableId := tidPartner;\n"
      "  vmDatabase.SetSelectionField(S);\n"
      "  S := TSelectionField.Create; S.Control := C; S.FieldName := 'AKTIV'; S.TableId := tidOrders;\n"
      "  vmDatabase.SetSelectionField(S);\n"
      "  LE := TLabeledEdit.Create(F); LE.Parent := F;\n"
      "  S := TSelectionField.Create; S.Control := LE; S.TableId := tidContact; vmDatabase.SetSelectionField(S);\n"
      "  CB := TComboBox.Create(F); CB.Parent := F; CB.Style := csDropDownList; CB.Items.Add('A'); CB.Items.Add('B');\n"
      "  S := TSelectionField.Create; S.Control := CB; S.TableId := tidEmployee; vmDatabase.SetSelectionField(S);\n"
      "  E.Text := 'Köln'; C.Checked := True; CB.ItemIndex := 1;\n"
      "  Write(BoolToStr(vmDatabase.CheckSelection(tidPartner), True) + "
      "BoolToStr(vmDatabase.CheckSelection(tidOrders), True)\n"
      "    + BoolToStr(vmDatabase.CheckSelection(tidContact), True) + "
      "BoolToStr(vmDatabase.CheckSelection(tidEmployee), True));\n"
      "  vmDatabase.ClearSelection;\n"
      "  WriteLn(' [' + E.Text + ']' + BoolToStr(C.Checked, True) + IntToStr(CB.ItemIndex));\n"
      "end.");
  host.scriptMode = false;
  auto r = run(source);
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("FalseFalseFalseFalse [Köln]True1\n"));
  host.scriptMode = true;
  r = run(source);
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("TrueTrueFalseTrue []False-1\n"));
}

TEST_F(ScriptObjects, ScriptsMayReplaceAGlobalObjectButTheProgramKeepsItsOwn) {
  const auto r = run(QStringLiteral("var Mine: TOutPutFields; F: TOutPutField;\n"
                                    "begin\n"
                                    "  Mine := TOutPutFields.Create; vmOutPutFields := Mine;\n"
                                    "  F := TOutPutField.Create; F.FieldName := 'X';\n"
                                    "  vmOutPutFields.RegisterField(F);\n"
                                    "  WriteLn(vmOutPutFields.GetFieldNameList('') + ' ' + "
                                    "vmDatabase.GetTableName(tidSQLPartner) + vmDatabase.GetTableName(tidPartner));\n"
                                    "  vmOutPutFields := nil;\n"
                                    "end."),
                     Scripter::Language::Pascal);
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("X AP\n"));
  EXPECT_EQ(desktopScriptObjects().outputFields->GetCount(), 0);
}

}  // namespace
}  // namespace velmora::scripting
