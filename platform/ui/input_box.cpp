#include "platform/ui/input_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace velmora::ui {

namespace {

class QtInputService : public InputService {
 public:
  std::optional<QString> ask(const QString& caption, const QString& prompt, const QString& value) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok) return std::nullopt;
    return text;
  }
};

std::unique_ptr<InputService>& installedService() {
  static std::unique_ptr<InputService> service;
  return service;
}

}  // namespace

InputService& inputService() {
  std::unique_ptr<InputService>& service = installedService();
  if (!service) service = std::make_unique<QtInputService>();
  return *service;
}

std::unique_ptr<InputService> setInputService(std::unique_ptr<InputService> service) {
  std::unique_ptr<InputService> previous = std::move(installedService());
  installedService() = std::move(service);
  return previous;
}

ScopedInputService::ScopedInputService(std::unique_ptr<InputService> service)
    : previous_(setInputService(std::move(service))) {}

ScopedInputService::~ScopedInputService() { setInputService(std::move(previous_)); }

std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& value) {
  return inputService().ask(caption, prompt, value);
}

QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) {
  return inputQuery(caption, prompt, defaultValue).value_or(defaultValue);
}

}  // namespace velmora::ui
