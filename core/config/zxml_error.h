#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::core {

// Every failure of the tagged configuration format: a parse error (an opening
// tag without a parameter), an invalid statement, a file that cannot be read
// or written. The message is the system's text.
class ZxmlError : public std::runtime_error {
 public:
  explicit ZxmlError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace velmora::core
