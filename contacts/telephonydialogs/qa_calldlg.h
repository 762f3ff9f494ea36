#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::contacts {

class TvelmTapiAddon;

// "Aktives Telefonat": the party of the current call (the address and its
// contact person), the candidates found for the number and the actions that
// follow a call. It shows the add-on's call record and refreshes whenever
// the add-on announces a change. An action with a result code shrinks the
// window into a small square in the corner of the work area; moving the
// mouse over its header brings it back.
class Tqa_calldlg : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 484;
  static constexpr int kHeightWithContact = 525;
  static constexpr int kHeightWithoutContact = 354;
  static constexpr int kShrunkSide = 90;

  // Binds the window to the add-on and refreshes it once.
  explicit Tqa_calldlg(TvelmTapiAddon& addon, QWidget* parent = nullptr);

  // Shows the call record (the refresh rules).
  void RefreshCallInfo();
  // The call was connected: incoming and redial panels hidden, call panel
  // shown.
  void showConnectedPanel();
  // Sets the call record's result code, shrinks the window and sends the
  // code to the add-on.
  void sendResultCode(int code);
  bool shrunk() const { return shrunk_; }
  void restoreFromShrunk();

  // The actions of the buttons.
  void btn_answerClick();
  void btn_rejectClick();
  void btn_hangUpClick();
  void btn_holdClick();
  void cancelRedialClick();  // "Auflegen" of the menu, "Abbrechen" of the redial panel
  void btn_redialNowClick();
  void btn_redialLaterClick();
  void candidateChosen(QTreeWidgetItem* item);

  QLabel* img_header = nullptr;
  QWidget* pnl_body = nullptr;
  QWidget* pnl_call = nullptr;
  QPushButton* btn_hangUp = nullptr;
  QPushButton* btn_hold = nullptr;
  QPushButton* btn_more = nullptr;
  QPushButton* btn_desktop = nullptr;
  QWidget* pnl_incoming = nullptr;
  QPushButton* btn_reject = nullptr;
  QPushButton* btn_answer = nullptr;
  QLabel* lbl_pickUp = nullptr;
  QWidget* pnl_redial = nullptr;
  QLabel* lbl_redial = nullptr;
  QPushButton* btn_redialCancel = nullptr;
  QPushButton* btn_redialNow = nullptr;
  QPushButton* btn_redialLater = nullptr;
  QGroupBox* grp_party = nullptr;
  QLabel* img_party = nullptr;
  QLabel* lbl_firma = nullptr;
  QLineEdit* edt_firma = nullptr;
  QLineEdit* edt_place = nullptr;
  QLineEdit* edt_number = nullptr;
  QLineEdit* edt_status = nullptr;
  QPushButton* btn_party = nullptr;
  QGroupBox* pnl_contact = nullptr;
  QLabel* img_contact = nullptr;
  QLineEdit* edt_contactName = nullptr;
  QLineEdit* edt_position = nullptr;
  QLineEdit* edt_represent = nullptr;
  QLineEdit* edt_note = nullptr;
  QPushButton* btn_contact = nullptr;
  QWidget* pnl_persons = nullptr;
  QTreeWidget* lv_persons = nullptr;
  QMenu* mnu_more = nullptr;
  QAction* mnu_desktop = nullptr;
  QMenu* mnu_new = nullptr;
  QAction* mnu_newAddress = nullptr;
  QAction* mnu_search = nullptr;
  QAction* mnu_volume = nullptr;
  QAction* mnu_hangUp = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closed by the window manager: the add-on closes it as for its own
  // buttons (and forgets the persons of the call).
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildActionPanels(QWidget* parent);
  void buildPartyPanels(QWidget* parent);
  void buildMenu();
  QAction* resultAction(QMenu* menu, const char* text, int code);
  void applySize();
  void closeWindow();

  TvelmTapiAddon& addon_;
  bool shrunk_ = false;
  int chosenCandidate_ = -1;  // kept selected over the refresh a choice causes
};

}  // namespace velmora::contacts
