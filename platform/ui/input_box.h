#pragma once

#include <QString>

#include <memory>
#include <optional>

// The one service through which the program asks the user for a line of
// text (the input boxes of scripts). The program uses a Qt input dialog; a
// test installs its own answers. Main thread only.
namespace velmora::ui {

class InputService {
 public:
  virtual ~InputService() = default;
  // The text entered, or nullopt when the user cancelled.
  virtual std::optional<QString> ask(const QString& caption, const QString& prompt, const QString& value) = 0;
};

// The installed service; the Qt dialog while none is installed.
InputService& inputService();
std::unique_ptr<InputService> setInputService(std::unique_ptr<InputService> service);

class ScopedInputService {
 public:
  explicit ScopedInputService(std::unique_ptr<InputService> service);
  ~ScopedInputService();
  ScopedInputService(const ScopedInputService&) = delete;
  ScopedInputService& operator=(const ScopedInputService&) = delete;

 private:
  std::unique_ptr<InputService> previous_;
};

// The text entered, or nullopt when cancelled.
std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& value);
// The text entered, or `defaultValue` when cancelled.
QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue);

}  // namespace velmora::ui
