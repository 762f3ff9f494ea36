#include "desk/windowtools/tenant_manager_command.h"

#include "core/subsystem/velm_subsystem.h"
#include "database/logindialogs/database_manager.h"
#include "platform/ui/translate.h"

#include <QFileDialog>

#include <memory>

namespace velmora::desk {

namespace {
constexpr int kNewTenantPanel = 1;
}  // namespace

TenantManagerSteps programTenantManagerSteps(core::TvelmSubSystem& subSystem) {
  TenantManagerSteps steps;
  steps.showManager = [&subSystem](QWidget* owner) {
    return database::ShowDatabaseManager(kNewTenantPanel, owner, &subSystem);
  };
  steps.askConfigFile = [](QWidget* owner) {
    QFileDialog dialog(owner, ui::translate("Konfigurationsdatei öffnen..."));
    dialog.setNameFilter(ui::translate("Konfigurationsdatei") + QStringLiteral(" (*.INI *.ini)"));
    dialog.setDefaultSuffix(QStringLiteral("INI"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };
  steps.doLoginAction = [&subSystem](std::unique_ptr<core::TLoginInfo> login, core::TDBOperation action) {
    subSystem.DoLoginAction(std::move(login), action);
  };
  return steps;
}

void RunTenantManager(const TenantManagerSteps& steps, QWidget* owner) {
  const core::TDBOperation action = steps.showManager(owner);
  if (action == core::TDBOperation::cancel) return;
  auto login = std::make_unique<core::TLoginInfo>();
  if (action == core::TDBOperation::loadfromini) login->FileName = steps.askConfigFile(owner);
  steps.doLoginAction(std::move(login), action);
}

}  // namespace velmora::desk
