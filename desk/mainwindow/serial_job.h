#pragma once

#include <functional>

// How a serial run in progress is stopped: the correspondence part's
// send-messages dialog registers the stopper (mark the dialog cancelled,
// stop its address source, its connecting thread and its merge objects);
// Tfrm_kdr1::StopSerialJob calls it.
namespace velmora::desk {

void setSerialRunStopper(std::function<void()> stopper);
bool hasSerialRunStopper();

}  // namespace velmora::desk
