#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

// The notice "Desktop Service benötigt": tells the user why the desktop
// cannot be used (the tenant's version cannot be read, the tenant is newer
// than the program, the database server is not running) and offers only to
// end the program. It has no close box and Escape does nothing.
namespace velmora::core {

// The kinds of notice, one page each.
enum ServiceNoticeKind : unsigned char {
  snVersionInfoInvalid = 1,
  snNewerVersion = 2,
  snServerNotRunning = 3,
};

class Tqa_update_dlg : public QDialog {
  Q_OBJECT

 public:
  explicit Tqa_update_dlg(QWidget* parent = nullptr);

  // Shows the page of the kind; a kind without a page leaves the book on an
  // empty page.
  void selectKind(unsigned char kind);

  QLabel* Image1 = nullptr;
  QStackedWidget* scr = nullptr;
  QPushButton* btn_weiter = nullptr;  // "Weiter"; hidden on every page of the notice
  QPushButton* Button2 = nullptr;     // "Beenden"

 public Q_SLOTS:
  // Abandons the start and ends the program; the notice closes without OK.
  void Button2Click();
  // The notice cannot be closed except by "Beenden".
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  QWidget* addPage(const char* name, const char* heading, const QString& text);
};

// Shows the notice of the kind modally; true only when it was closed with
// OK, which none of its pages offers.
bool ShowUpdateDialog(unsigned char Kind);

// What "abandon the start" means to the running program (the start-up sets
// its application tag); the notice calls it before it requests termination.
void setAbandonStartHandler(std::function<void()> handler);

}  // namespace velmora::core
