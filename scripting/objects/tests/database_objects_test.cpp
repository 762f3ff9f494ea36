// The script objects on a real tenant: finding addresses, extra columns of
// the contact-person table, controls bound to fields (the reversed check
// box), calculated and lookup fields, and the contact person of an address.

#include "core/log/command_line.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/tests/data_module_fixture.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/tests/fake_parts.h"
#include "platform/dataset/dataset.h"
#include "platform/script/controls/controls_library.h"
#include "platform/script/db/database_library.h"
#include "platform/script/stdlib/standard_libraries.h"
#include "platform/script/tests/script_test_support.h"
#include "platform/ui/testing/scripted_messages.h"
#include "scripting/libraries/desktop_libraries.h"
#include "scripting/objects/desktop_script_objects.h"
#include "scripting/objects/person_selection_fields.h"
#include "scripting/objects/vm_db_checkbox.h"

#include <QCheckBox>

namespace velmora::scripting {
namespace {

using script::Scripter;

class DatabaseObjects : public database::testing::DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    core::setCommandLineForTesting({QStringLiteral("/nosoftstart")});
    data().ActivateDatasets(true);
    window = std::make_unique<desk::Tfrm_kdr1>(fakeSession);
    DesktopScriptContext context;
    context.mainWindow = [this] { return window.get(); };
    context.data = &data();
    context.session = &session();
    context.subSystem = &subSystem();
    setDesktopScriptContext(context);
    restoreDesktopScriptObjects();
  }
  void TearDown() override {
    setDesktopScriptContext({});
    core::setScriptDebugModeQuery({});
    window.reset();
    DataModuleFixture::TearDown();
  }

  script::testing::RunResult run(const QString& source) {
    scripter = std::make_unique<Scripter>(Scripter::Language::Pascal);
    for (auto& lib : script::stdlib::standardLibraries(false)) scripter->addLibrary(lib);
    scripter->addLibrary(script::controls::controlsLibrary());
    scripter->addLibrary(script::db::databaseLibrary());
    for (auto& lib : desktopLibraries()) scripter->addLibrary(lib);
    return script::testing::runScript(*scripter, source);
  }

  QStringList apColumn(const QString& column) const {
    return rowsOf(
        QStringLiteral("select trim(f.RDB$FIELD_NAME), fl.RDB$FIELD_PRECISION, fl.RDB$FIELD_SCALE "
                       "from RDB$RELATION_FIELDS f join RDB$FIELDS fl on fl.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE "
                       "where f.RDB$RELATION_NAME = 'AP' and f.RDB$FIELD_NAME = '%1'")
            .arg(column));
  }

  desk::testing::FakeSession fakeSession;
  std::unique_ptr<desk::Tfrm_kdr1> window;
  std::unique_ptr<Scripter> scripter;
};

TEST_F(DatabaseObjects, AddressesAreFoundByIdNameAndNumber) {
  const int first = newAddress(QStringLiteral("Albrecht GmbH"));
  const int second = newAddress(QStringLiteral("Zander KG"));
  execAsOtherUser(QStringLiteral("update ADRESSE set NUMMER = 'K-100' where ADRESS_ID = %1").arg(second));
  data().ADRESSE->Close();
  data().ADRESSE->Open();
  const auto r = run(QStringLiteral("begin\n"
                                    "  WriteLn(BoolToStr(vmDesktop.SelectAdressName('zan'), True) + ' ' + "
                                    "IntToStr(vmDatabase.GetDatabaseId('x')));\n"
                                    "  WriteLn(BoolToStr(vmDesktop.SelectAdressId(%1), True));\n"
                                    "  WriteLn(BoolToStr(vmDesktop.SelectAdressName('Nobody'), True) + "
                                    "BoolToStr(vmDesktop.SelectAdressNo('K-10'), True));\n"
                                    "  WriteLn(BoolToStr(vmDesktop.SelectAdressNo('k-100'), True));\n"
                                    "end.")
                         .arg(first));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("True -1\nTrue\nFalseFalse\nTrue\n"));
  EXPECT_EQ(data().CurrentAdressId(), second);
}

TEST_F(DatabaseObjects, RegisterFieldAddsACheckedColumnOnceThatHoldsMoney) {
  data().AP->Open();
  core::setScriptDebugModeQuery([] { return true; });
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("RegisterField"));
  const auto r =
      run(QStringLiteral("begin\n"
                         "  vmDatabase.RegisterField('UMSATZ=Umsatz im Jahr', fieldCurrency, tidPartner);\n"
                         "  vmDatabase.RegisterField('UMSATZ=Umsatz im Jahr', fieldCurrency, tidPartner);\n"
                         "  vmDatabase.RegisterField('X integer; drop table AP', fieldInteger, tidPartner);\n"
                         "  WriteLn('weiter');\n"
                         "end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("weiter\n"));  // the refused name was reported, the script went on
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("kein gültiger Feldname")));
  EXPECT_EQ(apColumn(QStringLiteral("UMSATZ")), QStringList{QStringLiteral("UMSATZ|18|-4")});
  EXPECT_NE(data().AP->findField(QStringLiteral("UMSATZ")), nullptr);  // the open dataset has the field
  const int address = newAddress(QStringLiteral("Geld AG"));
  const int person = newContactPerson(address, QStringLiteral("Eva"));
  // The contact-person dataset saves the new column (a second registration
  // left its statements alone).
  dataset::Dataset& ap = *data().AP;
  ASSERT_TRUE(data().DoSQL_AP(address, person));
  ap.Edit();
  ap.fieldByName(QStringLiteral("UMSATZ")).setValue(db::Value(1234.56));
  ap.Post();
  EXPECT_EQ(rowsOf(QStringLiteral("select UMSATZ from AP where AP_ID = %1").arg(person)),
            QStringList{QStringLiteral("1234.5600")});
}

TEST_F(DatabaseObjects, SelectionFieldsOfTheContactPersonTableBecomeSearchFieldsOfTheirColumnType) {
  data().AP->Open();
  const auto r =
      run(QStringLiteral("var S: TSelectionField;\n"
                         "begin\n"
                         "  vmDatabase.RegisterField('UMSATZ', fieldCurrency, tidPartner);\n"
                         "  S := TSelectionField.Create; S.FieldName := 'Umsatz'; S.TableId := tidPartner;\n"
                         "  vmDatabase.SetSelectionField(S);\n"
                         "  S := TSelectionField.Create; S.FieldName := 'UMSATZ'; S.TableId := tidPartner;\n"
                         "  vmDatabase.SetSelectionField(S);\n"
                         "  S := TSelectionField.Create; S.FieldName := 'GEBURTSTAG'; S.TableId := tidPartner;\n"
                         "  vmDatabase.SetSelectionField(S);\n"
                         "  S := TSelectionField.Create; S.FieldName := 'AKTIV'; S.TableId := tidOrders;\n"
                         "  vmDatabase.SetSelectionField(S);\n"
                         "end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  const auto fields = personSelectionFieldsOf(*desktopScriptObjects().databases, desktopScriptContext());
  ASSERT_EQ(fields.size(), 2u) << "one field per column of the contact-person table";
  EXPECT_EQ(fields[0].name, "UMSATZ");
  EXPECT_EQ(fields[0].label, "Umsatz");
  EXPECT_EQ(fields[0].type, querybuilder::FieldType::Currency);
  EXPECT_EQ(fields[1].name, "GEBURTSTAG");
  EXPECT_EQ(fields[1].type, querybuilder::FieldType::Date);
}

TEST_F(DatabaseObjects, ControlsBindToFieldsAndTheScriptCheckboxIsReversed) {
  const int address = newAddress(QStringLiteral("Bindung GmbH"));
  newContactPerson(address, QStringLiteral("Udo"));
  execAsOtherUser(QStringLiteral("update AP set PRIOR = '0' where ADRESS_ID = %1").arg(address));
  ASSERT_TRUE(data().DoSQL_AP(address, intOf(QStringLiteral("select max(AP_ID) from AP"))));
  const auto r =
      run(QStringLiteral("var F: TForm; B: TvmDBCheckbox; L: TField;\n"
                         "begin\n"
                         "  F := TForm.Create(nil);\n"
                         "  B := TvmDBCheckbox.Create(F); B.Parent := F; B.Caption := 'Hauptkontakt';\n"
                         "  vmDatabase.SetField('PRIOR', B, tidPartner);\n"
                         "  vmDatabase.SetField('GIBTSNICHT', B, tidPartner);\n"
                         "  vmDatabase.CreateAggregateField('SUMME', fieldCurrency, 0, tidPartner);\n"
                         "  L := vmDatabase.CreateLookupField('FIRMA_LK', fieldString, tidPartner, tidOrders, "
                         "'ADRESS_ID', 'ADRESS_ID', 'ORDER_ID');\n"
                         "  WriteLn(BoolToStr(B.Checked, True) + ' ' + L.FieldName + ' '\n"
                         "    + BoolToStr(vmDatabase.CreateLookupField('FIRMA_LK', fieldString, tidPartner, tidOrders, "
                         "'ADRESS_ID', 'ADRESS_ID', 'ORDER_ID') = L, True));\n"
                         "  F.Free;\n"
                         "end."));
  ASSERT_FALSE(r.compileError) << r.compileError->message.toStdString();
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("True FIRMA_LK True\n"));
  EXPECT_NE(data().AP->findField(QStringLiteral("SUMME")), nullptr);
}

TEST_F(DatabaseObjects, ThePartnerInfoOfAnAddress) {
  const int address = newAddress(QStringLiteral("Partner OHG"));
  newContactPerson(address, QStringLiteral("Karin"), QStringLiteral("1"));
  const auto r = run(QStringLiteral("var P: TPartner;\n"
                                    "begin\n"
                                    "  P := vmDesktop.GetPartnerInfo(%1, 1);\n"
                                    "  WriteLn(P.vorname + ' ' + P.nachname + ' ' + "
                                    "BoolToStr(Assigned(vmDesktop.GetPartnerInfo(%1, 2)), True));\n"
                                    "end.")
                         .arg(address));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("Karin Muster False\n"));
}

TEST_F(DatabaseObjects, ASwitchToAnUnknownTenantIsRefusedThroughTheAssistant) {
  ui::testing::ScriptedMessages boxes;
  boxes.expect(ui::mrOk, QStringLiteral("Customizing Fehler. Verbindungsinformation nicht gefunden."));
  const auto r = run(QStringLiteral("begin vmDatabase.ChangeDatabase(99, False); WriteLn('weiter'); end."));
  ASSERT_FALSE(r.runtimeError) << r.runtimeError->message().toStdString();
  EXPECT_EQ(r.output, QStringLiteral("weiter\n"));
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_TRUE(session().IBODatabase.connected());
}

}  // namespace
}  // namespace velmora::scripting
