/*
 * Connects the telephony service to the running program. Registration stores a factory under
 * "TAO", and the service it creates gets hooks into the session, the data module and the telephony
 * window. The session and data hooks look up their object on each call instead of keeping a
 * pointer, and answer with a fallback while it is null.
 */
#include "core/services/velm_services.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/telephony_window.h"

#include <memory>

namespace velmora::desk {

namespace {

TTapiServices::Context programContext() {
  TTapiServices::Context context;
  context.transaction = []() -> db::Transaction* {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    return session ? session->IBOTransaction() : nullptr;
  };
  context.procedures = [] { return database::db_STOREDPROC(); };
  context.tolerantMatch = [] {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    // Without a session the answer is true, the same default queryRows uses for a missing hook.
    return !session || session->ownerSubSystem().InternalOptions().CTIc21tolerant;
  };
  context.locateAddress = [](int adressId) {
    database::TDATA* data = database::DATA();
    return data && data->GotoAdresse(adressId);
  };
  context.telephonyReady = [] { return telephonyWindowReady(); };
  context.currentAdressId = [] {
    database::TDATA* data = database::DATA();
    // -1 stands for no address, matching what Dial passes when the hook itself is missing.
    return data ? data->CurrentAdressId() : -1;
  };
  context.priorityContactPerson = [](int adressId) {
    database::TDATA* data = database::DATA();
    return data ? data->GetApIdByPrior(adressId, QLatin1Char('1')) : -1;
  };
  context.canonicalDialling = [] {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    // Here a missing session means false, so numbers are dialled unconverted.
    return session && session->ownerSubSystem().InternalOptions().UseTransDail;
  };
  return context;
}

}  // namespace

void registerTapiServices() {
  core::registerServiceFactory(QStringLiteral("TAO"), [] { return std::make_unique<TTapiServices>(programContext()); });
}

// The cast gives null both without a service and for one of another class.
TTapiServices* GetTapiServices() { return dynamic_cast<TTapiServices*>(core::GetTapiService()); }

TTapiServices* ActiveTapiServices() {
  TTapiServices* service = GetTapiServices();
  // The option is asked on every call, so callers should not keep the pointer as proof that
  // telephony is still enabled.
  return service != nullptr && service->GetIsEnabled() ? service : nullptr;
}

}  // namespace velmora::desk
