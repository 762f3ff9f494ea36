#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::office {

// What went wrong with the word processor, so that callers can tell a
// missing program from a failed operation.
enum class OfficeErrorKind {
  NotInstalled,    // no word processor on this machine
  StartFailed,     // the program did not start or did not answer in time
  ConnectionLost,  // the program ended or stopped answering during a call
  Failed,          // the program refused an operation (a file it cannot read, an unknown printer, ...)
};

// The one exception type of the word-processor layer. The message is German
// and names the cause; where the word processor gave a reason of its own it
// follows after a colon.
class OfficeError : public std::runtime_error {
 public:
  OfficeError(OfficeErrorKind kind, const QString& message);

  OfficeErrorKind kind() const { return kind_; }
  QString message() const { return QString::fromUtf8(what()); }

 private:
  OfficeErrorKind kind_;
};

}  // namespace velmora::office
