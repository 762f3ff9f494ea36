#include "platform/office/office_error.h"

namespace velmora::office {

OfficeError::OfficeError(OfficeErrorKind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind) {}

}  // namespace velmora::office
