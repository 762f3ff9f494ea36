#pragma once

// The program as it is put together, started on an embedded tenant of its
// own: the tenant script in the program folder, the tenant's file in the
// test's scratch folder, and the steps of entering a company on the card.
#include "core/options/option_keys.h"
#include "core/startup/startup_block.h"
#include "core/startup/startup_modules.h"
#include "core/startup/tests/startup_fixture.h"
#include "desk/addresscard/address_card.h"
#include "desk/appointments/appointment_services.h"
#include "desk/entryframes/frame_corp.h"
#include "desk/mainwindow/appointment_page.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/testing/temp_database.h"
#include "programs/brevant/brevant_modules.h"
#include "testsupport/test_environment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace velmora::desk::testing {

// A picture of the widget under the name in VELMORA_SCREENSHOT_DIR, when set.
inline void keepScreenshot(QWidget& widget, const char* name) {
  const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  ASSERT_TRUE(widget.grab().save(folder + QLatin1Char('/') + QLatin1String(name)));
}

class ProgramTest : public core::testing::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    db::testing::useEmbeddedEngine();
    for (const char* file : {"corebase.kdt", "xchange.zxml", "selection_model.xml", "selection_operators.xml"})
      QFile::copy(velmora::testing::sourceDir() + QStringLiteral("/runtime/System/") + QLatin1String(file),
                  core::testing::homePath(QStringLiteral("System/") + QLatin1String(file)));
    tenantFile = velmora::testing::tempDir() + QStringLiteral("/HAUPTSITZ.GDB");
    // A saved company would ask for its first contact person; the tests
    // that want the question switch it on again.
    askForContactPersonOfNewCompany(false);
  }

  static void askForContactPersonOfNewCompany(bool ask) {
    core::testing::setString(registry::HKEY_CURRENT_USER, core::optionkeys::kEnv, QStringLiteral("AskIfAPNew"),
                             ask ? QStringLiteral("1") : QStringLiteral("0"));
  }

  // Runs the program's start; once it shows the main window, no dialog is
  // open and the appointment list has been read, `work` runs on it as a user
  // would work, and then the program ends. Returns the start's exit code.
  static int runProgram(const std::function<void(Tfrm_kdr1&)>& work) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
      Tfrm_kdr1* window = MainWindow();
      if (window == nullptr || !window->isVisible() || QApplication::activeModalWidget() != nullptr) return;
      if (const AppointmentServices* list = window->appointmentPage().services(); list && list->isLoading()) return;
      poll->stop();
      poll->deleteLater();
      work(*window);
      QCoreApplication::quit();
    });
    poll->start();
    brevant::registerBrevantModules();
    return core::runStartupBlock(core::programStartupModules());
  }

  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
  }
  // A new company of the address type "Kunde", typed into the card.
  static void enterCompany(Tfrm_kdr1& window, TAddressCard& card, const QString& name,
                           const QString& place = QStringLiteral("München")) {
    window.NeuerKunde1Click();
    type(card.Frame_Corp1->kdr_name, name);
    type(card.Frame_Corp1->kdr_str, QStringLiteral("Hauptstraße 5"));
    type(card.Frame_Corp1->kdr_plz, QStringLiteral("80331"));
    type(card.Frame_Corp1->kdr_ort, place);
    card.kdr_adrart->setFocus();
    card.kdr_adrart->lineEdit()->selectAll();
    QTest::keyClicks(card.kdr_adrart->lineEdit(), "Kunde");
  }

  QString tenantFile;
};

}  // namespace velmora::desk::testing
