#include "database/session/progress_window.h"

#include "core/forms/qd_start.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace velmora::database {

namespace {

QPointer<core::Tqd_start>& progressWindow() {
  static QPointer<core::Tqd_start> window;
  return window;
}

}  // namespace

void ShowProgressWindow(int max) {
  CloseProgressWindow();
  auto* window = new core::Tqd_start();
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->wait->setMaximum(max);
  window->wait->setValue(0);
  window->show();
  window->repaint();
  progressWindow() = window;
}

void StepProgressWindow(int step, const QString& info) {
  core::Tqd_start* window = progressWindow();
  if (window == nullptr) return;
  window->wait->setValue(window->wait->value() + step);
  window->infotext->setText(info);
  QCoreApplication::processEvents();
}

void HideProgressWindow() {
  if (core::Tqd_start* window = progressWindow()) window->hide();
}

void ReshowProgressWindow() {
  if (core::Tqd_start* window = progressWindow()) window->show();
}

void CloseProgressWindow() {
  if (core::Tqd_start* window = progressWindow()) {
    progressWindow() = nullptr;
    window->hide();
    delete window;
  }
}

bool IsProgressWindowShown() { return progressWindow() != nullptr; }

int ProgressWindowPosition() {
  core::Tqd_start* window = progressWindow();
  return window ? window->wait->value() : 0;
}

QString ProgressWindowInfo() {
  core::Tqd_start* window = progressWindow();
  return window ? window->infotext->text() : QString();
}

}  // namespace velmora::database
