#include "core/console/console_progress.h"

#include "core/console/console_window.h"
#include "platform/ui/translate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>

#include <algorithm>

namespace velmora::core {

namespace {

QPointer<Tqd_protocol>& sharedWindow() {
  static QPointer<Tqd_protocol> window;
  return window;
}

// The text of the latest progress display; steps show it with their position.
QString& rememberedText() {
  static QString text;
  return text;
}

// A negative maximum is no range a bar can take; it leaves the range alone.
void setMaximum(QProgressBar& bar, int maximum) {
  if (maximum < 0) return;
  bar.setMaximum(maximum);
}

void showProgress(Tqd_protocol& window, int maximum, const QString& text) {
  window.Memo1->appendPlainText(ui::translate("Server Transaktion durchführen."));
  setMaximum(*window.Progress, maximum);
  window.Progress->setVisible(maximum > 0);
  window.pinfo->setText(text);
  rememberedText() = text;
  const int progressTab = window.PageControl1->indexOf(window.TabSheet2);
  const int protocolTab = window.PageControl1->indexOf(window.TabSheet1);
  window.PageControl1->setTabVisible(progressTab, true);
  window.PageControl1->setCurrentIndex(progressTab);
  window.PageControl1->setTabVisible(protocolTab, false);
  window.show();
}

}  // namespace

void ShowSystemConsoleProgress(int maximum, const QString& text) {
  CloseSystemConsoleProgress();
  sharedWindow() = new Tqd_protocol;
  showProgress(*sharedWindow(), maximum, text);
}

void StepSystemConsoleProgress(int position, int maximum) {
  Tqd_protocol* window = sharedWindow();
  if (!window) return;
  QProgressBar& bar = *window->Progress;
  // The range first, so that a position within the new range is kept.
  setMaximum(bar, maximum);
  const int target = position == -1 ? bar.value() + 1 : position;
  bar.setValue(std::clamp(target, bar.minimum(), bar.maximum()));
  window->pinfo->setText(rememberedText() + QString::number(position));
  window->repaint();
}

void CloseSystemConsoleProgress() {
  Tqd_protocol* window = sharedWindow();
  if (!window) return;
  window->hide();
  delete window;
}

TvelmProgressWindow::TvelmProgressWindow(QObject* owner) : QObject(owner), window_(new Tqd_protocol) {}

TvelmProgressWindow::~TvelmProgressWindow() = default;

void TvelmProgressWindow::Show(int maximum, const QString& text) {
  showProgress(*window_, maximum, text);
  window_->repaint();
}

}  // namespace velmora::core
