#include "core/services/std_system_services.h"

#include "core/log/velmconsole.h"

namespace velmora::core {

int StdSystemServices::RegisterService(const QString& key, StdSysService* service) {
  const int index = ServiceCount();
  services_.push_back(service);
  if (index < kSlotCount) slots_[index] = Slot{true, key};
  return index;
}

int StdSystemServices::IndexOfService(const QString& key) const {
  const QString wanted = key.toUpper();
  for (int i = 0; i < kSlotCount; ++i) {
    if (slots_[i].used && slots_[i].key.toUpper() == wanted) return i;
  }
  return -1;
}

StdSysService* StdSystemServices::GetService(const QString& key) const {
  const int index = IndexOfService(key);
  return index < 0 ? nullptr : services_[index];
}

StdSysService* StdSystemServices::GetServiceByIndex(int index) const {
  if (index < 0 || index >= kSlotCount || !slots_[index].used) return nullptr;
  return GetService(slots_[index].key);
}

void StdSystemServices::StartService(const QString& key) { StartServiceByIndex(IndexOfService(key)); }

void StdSystemServices::StartServiceByIndex(int index) {
  StdSysService* service = GetServiceByIndex(index);
  if (service != nullptr && !service->Run) service->Start();
}

void StdSystemServices::StopService(const QString& key) { StopServiceByIndex(IndexOfService(key)); }

void StdSystemServices::StopServiceByIndex(int index) {
  if (StdSysService* service = GetServiceByIndex(index)) service->Stop();
}

bool StdSystemServices::IsRunning(const QString& key) const { return IsRunningByIndex(IndexOfService(key)); }

bool StdSystemServices::IsRunningByIndex(int index) const {
  const StdSysService* service = GetServiceByIndex(index);
  return service != nullptr && service->Run;
}

template <typename Step>
void StdSystemServices::walkStage(int stage, const char* debugText, const char* place, Step step) {
  try {
    for (int index = 0; index < ServiceCount(); ++index) {
      const StdSysService* service = GetServiceByIndex(index);
      if (service == nullptr || !service->IsEnabled() || service->GetStartStage() != stage) continue;
      step(index);
      ConsoleLog(QString::fromLatin1(debugText) + QString::number(index), 5);
    }
  } catch (const std::exception& e) {
    ConsoleLogException(e, QString::fromLatin1(place));
  }
}

void StdSystemServices::StartStandardServices(int stage) {
  walkStage(stage, "Started service no ", "StdSystemServices.StartStandardServices",
            [this](int index) { StartServiceByIndex(index); });
}

void StdSystemServices::StopStandardServices(int stage) {
  walkStage(stage, "Terminated service no ", "StdSystemServices.StopStandardServices",
            [this](int index) { StopServiceByIndex(index); });
}

}  // namespace velmora::core
