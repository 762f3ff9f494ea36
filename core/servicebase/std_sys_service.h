#pragma once

// The base classes of the program's services: objects that exist once, are
// found by a short key in the service registry and are started and stopped
// in stages (std_system_services.h).
namespace velmora::core {

// The plain, empty base of the registry.
class StdBasicClass {
 public:
  virtual ~StdBasicClass() = default;
};

// The base of every service. A plain StdSysService is never enabled, starts
// in stage 0, and Start and Stop only set and clear Run.
class StdSysService {
 public:
  StdSysService() = default;
  virtual ~StdSysService() = default;
  StdSysService(const StdSysService&) = delete;
  StdSysService& operator=(const StdSysService&) = delete;

  // Read through the virtual accessor, so a service decides at each stage
  // walk whether it takes part.
  bool IsEnabled() const { return GetIsEnabled(); }

  int Tag = 0;       // free for the service
  bool Run = false;  // the service runs

  virtual bool GetIsEnabled() const { return false; }
  virtual void Start() { Run = true; }
  virtual void Stop() { Run = false; }
  virtual int GetStartStage() const { return 0; }
};

}  // namespace velmora::core
