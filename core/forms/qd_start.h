#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The splash window "Wird geladen..." that long operations show with a
// progress bar and a line of text: borderless, above the other windows and
// centred on its parent window, or on the screen without one. Showing,
// stepping and closing it belong to the callers; the window only lays
// itself out.
namespace velmora::core {

class Tqd_start : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_start(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* infotext = nullptr;
  QProgressBar* wait = nullptr;

 public Q_SLOTS:
  // Puts the picture "SPLASH" into the image; a missing picture leaves it empty.
  void FormCreate();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velmora::core
