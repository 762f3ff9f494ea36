// The two satellite dialogs from the running program's "Stammdaten" menu:
// "Länder" stores a country's address format in the session's tenant,
// "Nummernkreise" the customer number range.

#include "core/forms/tests/modal_helper.h"
#include "database/logindialogs/testing/scripted_tenant_creation.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/db/testing/query_rows.h"
#include "platform/ui/testing/scripted_messages.h"
#include "programs/brevant/tests/program_fixture.h"
#include "satellites/InternationalFormat4/country_record.h"
#include "satellites/InternationalFormat4/qv4_countries.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora::desk {
namespace {

using core::testing::whenModal;
using ui::testing::ScriptedMessages;

class SatellitesProgramTest : public testing::ProgramTest {};

// The number-range dialog comes from the shared library, so it is found by
// its object name rather than by its C++ type.
void whenNumberRangeDialogShown(const std::function<void(QDialog&)>& action) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != QStringLiteral("TstmDlgBusExt")) return;
    timer->stop();
    timer->deleteLater();
    action(*dialog);
  });
  timer->start();
}

TEST_F(SatellitesProgramTest, CountriesAndNumberRangesFromTheMasterDataMenu) {
  ScriptedMessages messages;
  messages.expect(ui::mrOk, QStringLiteral("Der Mandant konnte erfolgreich erstellt werden."));
  database::testing::scriptTenantCreationAndLogin(tenantFile);

  struct Seen {
    bool countriesEnabled = false, rangesEnabled = false, countriesShown = false, rangesShown = false;
  } seen;
  EXPECT_EQ(runProgram([&](Tfrm_kdr1& window) {
              QAction* countries = window.action(QStringLiteral("Lnder1"));
              QAction* ranges = window.action(QStringLiteral("Nummernkreise1"));
              if (countries == nullptr || ranges == nullptr) return;
              seen.countriesEnabled = countries->isEnabled();
              seen.rangesEnabled = ranges->isEnabled();

              whenModal<intaddrfmt::TQV4_Countries>([&seen](intaddrfmt::TQV4_Countries& dialog) {
                seen.countriesShown = true;
                dialog.NewItemClick();
                dialog.LandText->setText(QStringLiteral("Österreich"));
                dialog.AdvMemo1->setPlainText(
                    QStringLiteral("Ansprechpartner\nAdresszeile\nStrasse\nPostleitzahl "
                                   "Ort_Stadt\nLand"));
                dialog.SgDuH1->setText(QStringLiteral("Sehr geehrte Damen und Herren"));
                dialog.SgF1->setText(QStringLiteral("Sehr geehrte Frau"));
                dialog.SgH1->setText(QStringLiteral("Sehr geehrter Herr"));
                dialog.Frau1->setText(QStringLiteral("Frau"));
                dialog.Herr1->setText(QStringLiteral("Herr"));
                testing::keepScreenshot(dialog, "address-formats.png");
                dialog.CommitItemClick();
                dialog.close();
              });
              countries->trigger();

              whenNumberRangeDialogShown([&seen](QDialog& dialog) {
                seen.rangesShown = true;
                dialog.findChild<QCheckBox*>(QStringLiteral("usekdr"))->setChecked(true);
                dialog.findChild<QLineEdit*>(QStringLiteral("kdr1"))->setText(QStringLiteral("50000"));
                dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
              });
              ranges->trigger();
            }),
            0);
  EXPECT_TRUE(seen.countriesEnabled);
  EXPECT_TRUE(seen.rangesEnabled);
  EXPECT_TRUE(seen.countriesShown);
  EXPECT_TRUE(seen.rangesShown);
  const auto record = intaddrfmt::decodeCountryRecord(
      db::testing::committedValue(tenantFile, QStringLiteral("select STRDATA from STRINGS where ID = 9 and OBJECT = 58 "
                                                             "and STR1 = 'Österreich'"))
          .toBytes());
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->codedLayout, QStringLiteral("[8]\r\n[1]\r\n[2]\r\n[4] [3]\r\n[6]"));
  EXPECT_EQ(
      db::testing::committedValue(tenantFile, QStringLiteral("select STR2 from STRINGS where OBJECT = 40 and ID = 0"))
          .toString(),
      QStringLiteral("50000"));
}

}  // namespace
}  // namespace velmora::desk
