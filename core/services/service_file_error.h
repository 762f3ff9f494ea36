#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::core {

// A service file could not be read or written; what() is the German text
// (UTF-8).
class ServiceFileError : public std::runtime_error {
 public:
  explicit ServiceFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace velmora::core
