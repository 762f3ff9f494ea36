#pragma once

#include "core/forms/tests/modal_helper.h"
#include "database/logindialogs/database_manager.h"
#include "database/logindialogs/database_new.h"
#include "database/logindialogs/start_connection_assistant.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <functional>

// Test driver for the login dialogs: answers the start dialog, the tenant
// manager and the new-tenant dialog as a user would to create the local
// tenant "Hauptsitz" in the file with the administrator "Erika Muster"
// (password "Sicher-123"); `next` answers the start dialog that follows.
namespace velmora::database::testing {

inline void scriptTenantCreation(const QString& file, std::function<void(TStartConnectionAssistant&)> next) {
  using core::testing::whenModal;
  whenModal<TStartConnectionAssistant>([file, next](TStartConnectionAssistant& start) {
    whenModal<TvmDatabaseManager>([file, next](TvmDatabaseManager& manager) {
      whenModal<TvmDatabaseNew>([file, next](TvmDatabaseNew& create) {
        create.kind.Bez->setText(QStringLiteral("Hauptsitz"));
        create.adminName->setText(QStringLiteral("Erika"));
        create.adminVorname->setText(QStringLiteral("Muster"));
        create.adminPassword->setText(QStringLiteral("Sicher-123"));
        create.adminPassword2->setText(QStringLiteral("Sicher-123"));
        create.kind.next->click();
        create.local.directory->setText(file);
        // After the creation the loop shows the start dialog again.
        whenModal<TStartConnectionAssistant>(next);
        create.local.finish->click();
      });
      manager.BtnSetup->click();
    });
    start.BtnMandant->click();
  });
}

// The tenant's creation; the start dialog that follows logs the
// administrator in.
inline void scriptTenantCreationAndLogin(const QString& file) {
  scriptTenantCreation(file, [](TStartConnectionAssistant& again) {
    again.Username->setText(QStringLiteral("Erika Muster"));
    again.pwd->setText(QStringLiteral("Sicher-123"));
    again.databases->setCurrentText(QStringLiteral("Hauptsitz"));
    again.BtnLogin->click();
  });
}

}  // namespace velmora::database::testing
