#pragma once

// The soft start: while it is on, the start-up makes a short pause at a few
// points so that windows can paint. The switch "/nosoftstart" turns it off;
// the main window's start reads the same flag.
namespace velmora::core {

// True when "/nosoftstart" was given (read once by the start-up).
bool NoSoftStart();
void setNoSoftStart(bool noSoftStart);

// Unless NoSoftStart(): processes pending events, sleeps 250 ms and
// processes pending events again. Never raises.
void softPause();

}  // namespace velmora::core
