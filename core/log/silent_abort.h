#pragma once

#include <QString>

#include <exception>
#include <string>

namespace velmora::core {

// Ends the caller's operation without a message box: handlers that catch
// exceptions to show or log them let this one pass. what() is UTF-8.
class SilentAbort : public std::exception {
 public:
  explicit SilentAbort(const QString& message) : message_(message.toStdString()) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace velmora::core
