#pragma once

#include "platform/datetime/convert_error.h"

namespace velmora::core {

using EConvertError = datetime::EConvertError;

}  // namespace velmora::core
