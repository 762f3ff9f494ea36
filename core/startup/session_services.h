#pragma once

// What the session module (TSYSTEMDATA) will do at its creation and
// destruction while it is not part of the program: the start-up sets up
// and frees the service registry with the standard services itself.
namespace velmora::core {

class TvelmSubSystem;

// CreateStandardServices, with the telephony service following the
// option UseCTI of the sub-system object (when there is one).
void createServicesUntilSessionModule(const TvelmSubSystem* subSystem);
void freeServicesUntilSessionModule();

}  // namespace velmora::core
