#pragma once

namespace velmora::core {
class TDataBaseInfo;
class TvelmSubSystem;
}  // namespace velmora::core

// A throw-away connection to a tenant, to see whether it can be opened.
namespace velmora::database {

// True when it connects. Otherwise subSystem.LastConnectionErr gets the
// explained error, the failure is logged with the place "Try to connect
// database..." and the result is false.
bool testTenantConnection(core::TvelmSubSystem& subSystem, const core::TDataBaseInfo& info);

}  // namespace velmora::database
