#include "core/services/configuration_file_service.h"

#include "core/config/velm_xml.h"

namespace velmora::core {

ConfigurationFileService::ConfigurationFileService(const QString& systemFolder)
    : xml_(std::make_unique<TvelmXML>(systemFolder)) {}

ConfigurationFileService::~ConfigurationFileService() = default;

bool ConfigurationFileService::GetIsEnabled() const { return xml_->GetIsEnabled(); }

int ConfigurationFileService::GetStartStage() const { return xml_->GetStartStage(); }

void ConfigurationFileService::Start() {
  xml_->Start();
  Run = xml_->Run;
}

void ConfigurationFileService::Stop() {
  xml_->Stop();
  Run = xml_->Run;
}

}  // namespace velmora::core
