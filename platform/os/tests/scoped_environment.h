#pragma once

#include <QByteArray>

#include <optional>

namespace velmora::os {

// Sets (or, with nullopt, removes) an environment variable for one scope and
// restores the earlier state afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<QByteArray> value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
    apply(value);
  }
  ~ScopedEnvironment() { apply(previous_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void apply(const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(name_, *value);
    } else {
      qunsetenv(name_);
    }
  }

  const char* name_ = nullptr;
  std::optional<QByteArray> previous_;
};

}  // namespace velmora::os
