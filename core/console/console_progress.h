#pragma once

#include <QObject>
#include <QString>

#include <memory>

// The console window as a progress display of long server operations.
namespace velmora::core {

class Tqd_protocol;

// Opens the shared progress window (replacing one still open): the memo gets
// "Server Transaktion durchführen.", the bar shows only for a maximum above
// 0, the label shows the text, and only the page "Fortschritt" is offered.
// The window does not wait for the user.
void ShowSystemConsoleProgress(int maximum, const QString& text);

// Moves the shared progress window's bar: position -1 advances it by one,
// any other position is set; the label shows the last text followed by the
// position. Nothing while no progress window is open.
void StepSystemConsoleProgress(int position, int maximum);

// Hides and releases the shared progress window.
void CloseSystemConsoleProgress();

// A progress display of its own, living as long as the object.
class TvelmProgressWindow : public QObject {
  Q_OBJECT

 public:
  explicit TvelmProgressWindow(QObject* owner = nullptr);
  ~TvelmProgressWindow() override;

  // As ShowSystemConsoleProgress on this object's window, repainted at once;
  // a maximum below 0 leaves the bar's maximum as it is.
  void Show(int maximum, const QString& text);

  Tqd_protocol& window() const { return *window_; }

 private:
  std::unique_ptr<Tqd_protocol> window_;
};

}  // namespace velmora::core
