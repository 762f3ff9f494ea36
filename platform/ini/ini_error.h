#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::ini {

// A file that cannot be read or written, or a name or value that cannot be
// stored in an INI file. The message is German, for the user.
class IniError : public std::runtime_error {
 public:
  explicit IniError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace velmora::ini
