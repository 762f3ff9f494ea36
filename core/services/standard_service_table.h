#pragma once

#include "core/servicebase/std_sys_service.h"

namespace velmora::core::detail {

// Whether a standard service takes part in the stage walks.
enum class StandardEnabled { Yes, No, WhenCtiOn };

// One row of the standard services: key, the debug line written before it
// is created (null for none), whether its service is enabled (the service
// of the key answers it; the stand-in never is) and its start stage.
struct StandardServiceRow {
  const char* key = nullptr;
  const char* debugLine = nullptr;
  StandardEnabled enabled;
  int stage;
};

// The thirteen rows in registration order. "SCRIPTER" comes before "ix":
// the configuration file service takes its folder from the script manager.
inline constexpr StandardServiceRow kStandardServices[] = {
    {"DIA", "Service DIA", StandardEnabled::Yes, 0},
    {"TM", "Service TM", StandardEnabled::No, 0},
    {"ECACHE", "Service CACHE", StandardEnabled::Yes, 0},
    {"TAO", "Service Tapi", StandardEnabled::WhenCtiOn, 0},
    {"DM", "Service DM", StandardEnabled::Yes, 0},
    {"HRY", nullptr, StandardEnabled::No, 0},
    {"SCRIPTER", nullptr, StandardEnabled::Yes, 0},
    {"TOOLMNG", nullptr, StandardEnabled::Yes, 0},
    {"ix", nullptr, StandardEnabled::Yes, 0},
    {"s4r", nullptr, StandardEnabled::Yes, 1},
    {"s4s", nullptr, StandardEnabled::Yes, 1},
    {"s4f", nullptr, StandardEnabled::Yes, 1},
    {"s4m", nullptr, StandardEnabled::Yes, 2},
};

// The stand-in of a standard key whose subsystem is not part of the
// program (yet): registered in its row, so that the order and the indices of
// the registry stay, but never enabled and never running; the getters of
// velm_services.h answer null for it, so a caller sees "not available"
// rather than an object that does nothing.
class UnavailableService : public StdSysService {
 public:
  explicit UnavailableService(const StandardServiceRow& row) : row_(row) {}

  const char* key() const { return row_.key; }
  int GetStartStage() const override { return row_.stage; }

 private:
  StandardServiceRow row_;
};

}  // namespace velmora::core::detail
