#include "core/startup/settings_damage_report.h"

#include "core/log/velmconsole.h"
#include "platform/registry/diagnostics.h"
#include "platform/ui/message_service.h"

#include <QCoreApplication>
#include <QThread>

namespace velmora::core {

namespace {

void showWarning(const QString& report) { ui::messageDlg(report, ui::MessageKind::Warning, ui::Button::Ok); }

void report(const QString& message) {
  ConsoleLogWarning(message);
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  if (QThread::currentThread() == application->thread()) {
    showWarning(message);
    return;
  }
  QMetaObject::invokeMethod(
      application, [message] { showWarning(message); }, Qt::QueuedConnection);
}

}  // namespace

SettingsDamageReport::SettingsDamageReport() { registry::setDiagnosticSink(report); }

SettingsDamageReport::~SettingsDamageReport() { registry::setDiagnosticSink({}); }

}  // namespace velmora::core
