#include "core/startup/sub_system_module.h"

#include "core/agent/agent_control.h"
#include "core/agent/merlin.h"
#include "core/forms/auto_update_question.h"
#include "core/forms/shared_message_boxes.h"
#include "core/log/command_line.h"
#include "core/log/exception_message.h"
#include "core/log/velmconsole.h"
#include "core/startup/application_tag.h"
#include "core/startup/database_server_step.h"
#include "core/startup/pending_update.h"
#include "core/startup/second_instance.h"
#include "core/startup/startup_modules.h"
#include "core/startup/update_reminder.h"
#include "core/startup/velmora_application.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"

namespace velmora::core {

namespace {
TSubSYSTEM*& currentModule() {
  static TSubSYSTEM* module = nullptr;
  return module;
}
}  // namespace

TSubSYSTEM::TSubSYSTEM(const StartupModules& modules, QObject* owner)
    : QObject(owner), modules_(modules), messageBoxes_(new SharedMessageBoxes(this)) {
  setObjectName(QStringLiteral("SubSYSTEM"));
  currentModule() = this;
  DataModuleCreate();
}

TSubSYSTEM::~TSubSYSTEM() {
  DataModuleDestroy();
  if (agent_ != nullptr) setMerlinAgent(nullptr);
  if (currentModule() == this) currentModule() = nullptr;
}

void TSubSYSTEM::DataModuleCreate() {
  ApplicationTag& tag = applicationTag();
  try {
    if (!HasSwitch(QStringLiteral("/nisncechkalg")) && IsAlreadyRunning()) tag.abandonStart();

    setUnhandledExceptionHandler(LogApplicationException);
    tag.set(ApplicationTag::kGoOn);

    // A second instance must not start an installer under the running one.
    if (!tag.abandoned() && !HasSwitch(QStringLiteral("/noinstallmode"))) runPendingUpdate();

    if (!tag.abandoned()) checkDatabaseServerAtStart(tag);

    if (tag.abandoned()) return;
    createSubSystem();
    runUpdateReminder();
    subSystem_->Init();
    if (modules_.detectOfficeVersions) modules_.detectOfficeVersions();
    LoadAgent();
  } catch (const std::exception& e) {
    ConsoleLog(QStringLiteral("STARTFEHLER: ") + exceptionMessage(e), 4);
  }
}

void TSubSYSTEM::runPendingUpdate() {
  try {
    if (startPendingUpdateInstallation() == PendingUpdate::Started) applicationTag().abandonStart();
  } catch (const std::exception& e) {
    ConsoleLogException(e, QStringLiteral("TSubSYSTEM.DataModuleCreate"));
  }
}

void TSubSYSTEM::createSubSystem() {
  subSystem_ = new TvelmSubSystem(this);
  multiDatabase_ = new TvelmMultiDatabase(subSystem_);
  subSystem_->MultiDatabaseObject = multiDatabase_;
  multiDatabase_->velmSubSystem = subSystem_;
  multiDatabase_->LoadFromReg();
}

void TSubSYSTEM::runUpdateReminder() {
  if (!countStartAndAskForUpdate(AskAutoUpdateQuestion)) return;
  if (!modules_.executeAutoUpdate) {
    ConsoleLog(QStringLiteral("AutoUpdate: Die automatische Programmaktualisierung ist noch nicht verfügbar; der "
                              "Start geht weiter."),
               1);
    return;
  }
  if (modules_.executeAutoUpdate()) applicationTag().abandonStart();
}

void TSubSYSTEM::DataModuleDestroy() {
  if (multiDatabase_ == nullptr) return;
  if (subSystem_ != nullptr) subSystem_->MultiDatabaseObject = nullptr;
  delete multiDatabase_;
  multiDatabase_ = nullptr;
}

void TSubSYSTEM::LoadAgent() {
  const bool wanted = subSystem_ != nullptr && subSystem_->InternalOptions().MerlinLoad;
  if (wanted) {
    if (agent_ != nullptr) {
      agent_->Show();
      return;
    }
    agent_ = new TAgentControl(this);
    setMerlinAgent(agent_);
    return;
  }
  if (agent_ == nullptr) return;
  setMerlinAgent(nullptr);
  delete agent_;
  agent_ = nullptr;
}

bool TSubSYSTEM::DatabaseServerRunning() const { return core::DatabaseServerRunning(); }

TSubSYSTEM* SubSYSTEM() { return currentModule(); }

void LogApplicationException(const std::exception& e) { ConsoleLog(exceptionMessage(e), 5); }

}  // namespace velmora::core
