#pragma once

#include "core/servicebase/std_sys_service.h"

#include <QString>

#include <array>
#include <vector>

namespace velmora::core {

// The service registry: services in registration order, and 31 name slots.
// Slot i holds the key of the service registered i-th, so only the first
// 31 services can be found by key or index; later ones stay in the list
// without a key and are neither found, started nor stopped. Keys compare
// without regard to case; with two services of one key the first wins.
//
// The registry owns no service: services live until the program ends.
// Main thread only.
class StdSystemServices : public StdBasicClass {
 public:
  static constexpr int kSlotCount = 31;

  // Appends the service and gives its index in the list.
  int RegisterService(const QString& key, StdSysService* service);

  // The slot index of the key, or -1.
  int IndexOfService(const QString& key) const;
  StdSysService* GetService(const QString& key) const;
  // The service registered under the key of that slot (the first of that key).
  StdSysService* GetServiceByIndex(int index) const;

  // Starts the service when it exists and does not run.
  void StartService(const QString& key);
  void StartServiceByIndex(int index);
  // Stops the service when it exists, whether it runs or not.
  void StopService(const QString& key);
  void StopServiceByIndex(int index);

  bool IsRunning(const QString& key) const;
  bool IsRunningByIndex(int index) const;

  // Walk the services in registration order and start (stop) each enabled
  // one of that start stage, with a debug line per service. An exception is
  // logged and ends the walk; later services of the stage stay as they are.
  void StartStandardServices(int stage);
  void StopStandardServices(int stage);

  int ServiceCount() const { return static_cast<int>(services_.size()); }

 private:
  struct Slot {
    bool used = false;
    QString key;
  };

  template <typename Step>
  void walkStage(int stage, const char* debugText, const char* place, Step step);

  std::vector<StdSysService*> services_;
  std::array<Slot, kSlotCount> slots_;
};

}  // namespace velmora::core
