#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;

// The two small windows of the tenant update: the welcome window that names
// the version the tenant is brought to, and the progress window that the
// update script moves while it works.
namespace velmora::scripting {

class Tassistintwel2 : public QDialog {
  Q_OBJECT

 public:
  explicit Tassistintwel2(QWidget* parent = nullptr);
  QLineEdit* inf1;
  QLineEdit* inf2;
};

class TassistDo2 : public QDialog {
  Q_OBJECT

 public:
  explicit TassistDo2(QWidget* parent = nullptr);
  QProgressBar* ProgressBar1;
};

// The script functions over the windows: the welcome window modally (true
// on "Weiter"); the progress window made, moved and released. Update and
// Free do nothing while there is no progress window.
bool ShowAssistUpdateWelcome(const QString& version, const QString& information);
void ShowAssistUpdateDoing_Create();
void ShowAssistUpdateDoing_Update(int position, int maximum);
void ShowAssistUpdateDoing_Free();
// The progress window while it exists (tests).
TassistDo2* updateProgressWindow();

}  // namespace velmora::scripting
