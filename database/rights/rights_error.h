#pragma once

#include <QString>

#include <stdexcept>

namespace velmora::database {

// A guarded form's list of rights is not usable as built (no rights
// component, a missing entry or control, a kind of object that cannot be
// enabled).
class RightsError : public std::runtime_error {
 public:
  explicit RightsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace velmora::database
