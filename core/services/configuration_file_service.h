#pragma once

#include <QString>
#include <memory>

#include "core/services/std_sys_service.h"

namespace velmora::core {

class TvelmXML;

// The service "ix": the configuration file configure.zxml of the System
// folder (TvelmXML), loaded when the service is created. Enabled, stage 0;
// its run state is the file service's own.
class ConfigurationFileService : public StdSysService {
 public:
  explicit ConfigurationFileService(const QString& systemFolder);
  ~ConfigurationFileService() override;

  TvelmXML& xml() const { return *xml_; }

  bool GetIsEnabled() const override;
  int GetStartStage() const override;
  void Start() override;
  void Stop() override;

 private:
  std::unique_ptr<TvelmXML> xml_;
};

}  // namespace velmora::core
