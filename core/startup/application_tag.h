#pragma once

// The application tag: one integer that steers the program's start.
//
//   0    go on (set at the beginning and again before the main window)
//   15   abandon the start: the remaining steps are skipped and the program
//        ends without a message loop
//   17   automation start (given by the start add-on): the session module,
//        the language step, the login and the stage-1 services are skipped
//   any other value  go on (the start add-on gives -1 when there is none)
//
// State machine: from any value the tag may move to any other, except that
// 15 is final: once the start is abandoned, every later set is ignored, so
// no step can take back a decision to end (a second instance, a missing
// database server, a cancelled login).
namespace velmora::core {

class ApplicationTag {
 public:
  static constexpr int kGoOn = 0;
  static constexpr int kAbandon = 15;
  static constexpr int kAutomation = 17;

  int value() const { return value_; }
  void set(int value);
  bool abandoned() const { return value_ == kAbandon; }

  // Tag 15 and termination requested.
  void abandonStart();

  // Tests only: back to 0, also after 15.
  void resetForTesting() { value_ = kGoOn; }

 private:
  int value_ = kGoOn;
};

// The program's tag.
ApplicationTag& applicationTag();

// Ends the program as soon as the code running it lets it: windows that
// would wait for the user are no longer shown (platform/ui), a running
// event loop quits, and the start-up runs no event loop at all.
void requestProgramTermination();

}  // namespace velmora::core
