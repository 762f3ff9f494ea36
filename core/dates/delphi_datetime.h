#pragma once

#include "platform/datetime/delphi_datetime.h"

// The system's date values live in platform/datetime, where the script
// engine reaches them too; the core keeps its names for them.
namespace velmora::core {

using datetime::checkedDate;
using datetime::dateTimeToDelphi;
using datetime::delphiEpoch;
using datetime::delphiToDateTime;
using datetime::encodeDate;

}  // namespace velmora::core
