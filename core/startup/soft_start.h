#pragma once

#include <functional>

// The soft start: while it is on, the start-up makes a short pause at a few
// points so that windows can paint. The switch "/nosoftstart" turns it off;
// the main window's start reads the same switch.
namespace velmora::core {

// True when "/nosoftstart" was given (read once by the start-up).
bool NoSoftStart();
void setNoSoftStart(bool noSoftStart);

// Unless NoSoftStart(): pauseForPainting().
void softPause();

// Processes pending events, sleeps 250 ms and processes pending events again,
// so that windows can paint. Never raises. The main window's start makes
// this pause unless "/nosoftstart" is on its command line.
void pauseForPainting();

// Tests only: each pause calls the function with its length in milliseconds
// instead of sleeping (an empty function: sleep).
using PauseSleeper = std::function<void(int milliseconds)>;
void setPauseSleeperForTesting(PauseSleeper sleeper);

}  // namespace velmora::core
