#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "core/forms/tests/modal_helper.h"
#include "database/logindialogs/database_manager.h"
#include "database/logindialogs/database_new.h"
#include "database/logindialogs/start_connection_assistant.h"

// Test driver for the login dialogs: answers the start dialog, the tenant
// manager and the new-tenant dialog as a user would to create the local
// tenant "Hauptsitz" in the file with the administrator "Erika Muster"
// (password "Sicher-123"); the start dialog that follows logs him in.
namespace velmora::database::testing {

inline void scriptTenantCreationAndLogin(const QString& file) {
  using core::testing::whenModal;
  whenModal<TStartConnectionAssistant>([file](TStartConnectionAssistant& start) {
    whenModal<TvmDatabaseManager>([file](TvmDatabaseManager& manager) {
      whenModal<TvmDatabaseNew>([file](TvmDatabaseNew& create) {
        create.kind.Bez->setText(QStringLiteral("Hauptsitz"));
        create.adminName->setText(QStringLiteral("Erika"));
        create.adminVorname->setText(QStringLiteral("Muster"));
        create.adminPassword->setText(QStringLiteral("Sicher-123"));
        create.adminPassword2->setText(QStringLiteral("Sicher-123"));
        create.kind.next->click();
        create.local.directory->setText(file);
        // After the creation the loop shows the start dialog again.
        whenModal<TStartConnectionAssistant>([](TStartConnectionAssistant& again) {
          again.Username->setText(QStringLiteral("Erika Muster"));
          again.pwd->setText(QStringLiteral("Sicher-123"));
          again.databases->setCurrentText(QStringLiteral("Hauptsitz"));
          again.BtnLogin->click();
        });
        create.local.finish->click();
      });
      manager.BtnSetup->click();
    });
    start.BtnMandant->click();
  });
}

}  // namespace velmora::database::testing
