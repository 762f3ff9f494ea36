#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;

namespace velmora::core {
class TbnqSpeedButton;
}
namespace velmora::database {
class TvmSystemRights;
}

// The main window: the frame the address card, the entry frames, the side
// pages and the desktops live in. It builds its main menu, quick bar, card
// buttons and popup menus, registers the rights of its commands, runs its
// start data, keeps its status bar and runs the commands of the window
// itself; the address card plugs in through AddressCardHost.
//
// Card mode: 2 browse at start; 1 edit by "Adresse ändern"; 0 new. Serial
// job idle goes from false to true when the start data end their batch
// progress; a serial run started from the card sets it false until the run
// ends (EndBatchProgress) or is stopped (StopSerialJob).
namespace velmora::desk {

class AddressCardHost;
class AppointmentPage;
class DesktopSession;
class FormPlacement;
class MainWindowScripts;
class TelephonyEvents;

class Tfrm_kdr1 : public QMainWindow {
  Q_OBJECT

 public:
  enum CardMode { kNew = 0, kEdit = 1, kBrowse = 2 };
  static constexpr int kStatusPanels = 6;

  // FormCreate: builds the window, registers the rights, runs the start
  // data. The card may come later (setAddressCard).
  explicit Tfrm_kdr1(DesktopSession& session, AddressCardHost* card = nullptr, QWidget* parent = nullptr);
  ~Tfrm_kdr1() override;

  void setAddressCard(AddressCardHost* card);
  DesktopSession& session() const { return session_; }
  // The appointment page: its list, buttons, popups, reminders and symbols.
  AppointmentPage& appointmentPage() const { return *appointmentPage_; }
  MainWindowScripts& scripts() const { return *scripts_; }
  // The telephony pictures, the add-on's events and the call commands.
  TelephonyEvents& telephonyEvents() const { return *telephonyEvents_; }

  // A component of the window (its menu items and controls by name).
  QObject* component(const QString& name) const;
  QAction* action(const QString& name) const;
  QMenu* menu(const QString& name) const;

  // The one enabling rule of the window: never enables a component withheld
  // by the rights (tag 3) or a command that waits for its part.
  void enableComponent(QObject* component, bool enabled);
  void enableComponent(const QString& name, bool enabled);

  // Adds a component created later (side pages, appointment list) to its
  // right from the rights table and applies the rights again; false for a
  // component no right guards.
  bool guardComponent(QObject* component);

  // Public operations of the window.
  void InitialData();
  void ShowStartupReminders();
  void UpdateStatusBar();
  void RegisterRights();
  void ChangeUser();
  void SetRefreshActive(bool active);
  void SetSearchResultActive(bool active);
  void SetInputMode();
  void SetReadOnlyMode();
  void RefreshMenus();
  void BeginBatchProgress(const QString& Caption, const QString& Info, int Max);
  void StepBatchProgress(int Step, const QString& Info);
  void EndBatchProgress(bool RefreshReminders);
  // The serial job of the window (serial_job.cpp): a run started from the
  // card marks it running; EndBatchProgress or StopSerialJob end it.
  void setSerialJobRunning(bool running) { serialJobIdle_ = !running; }
  void StopSerialJob();
  // The close question while the serial job runs: Yes stops the job and
  // gives true, No gives false (the window stays open). True when idle.
  bool mayCloseDuringSerialJob();
  void ShowWordNotReady();
  // Direction 0 next, 1 prior, 2 last, 3 first; false when the card does
  // not walk a search result (the caller moves the address dataset).
  bool NavigateSearchResult(int Direction);
  // The navigation buttons and entries by the current address.
  void UpdateNavigation();
  // The card's commands and the navigation after a change of the current
  // address (the card's refresh runs it): rows that came or went enable or
  // disable what works on an address.
  void AddressDataChanged();

  // Starts the telephony over the registered add-on; true when its line is
  // open. Unless Force, nothing is tried (false) while the option UseCTI is
  // off or the telephony service is missing. A line that did not open
  // without a configured line offers the set-up assistant; an error offers
  // one more try.
  bool InitTelephony(bool Force);
  // The add-on was registered for this window (after the window was made):
  // the telephony is started as at the window's creation, and the error
  // picture follows the result.
  void telephonyAddonAttached();
  // Discards a pending new or edited address after the card's question;
  // true when no input is pending afterwards.
  bool CancelInput(bool Ask);

  // State.
  bool searchResultActive() const { return searchResultActive_; }
  int cardMode() const { return cardMode_; }
  bool serialJobIdle() const { return serialJobIdle_; }
  bool onlyOwnCampaigns() const { return campaignFlags_[0]; }
  bool teamCampaigns() const { return campaignFlags_[1]; }
  // The options dialog's OK hands over the changed campaign options.
  void setCampaignFlags(bool onlyOwn, bool team) {
    campaignFlags_[0] = onlyOwn;
    campaignFlags_[1] = team;
  }
  int typeBeforeEdit() const { return typeBeforeEdit_; }
  bool addressTypesReloaded = false;
  int lastAddressList = -1;
  bool documentRefreshSuppressed = false;

  // Where ShowStartupReminders hands over; set by the appointment parts.
  std::function<void()> renewAppointments;  // TEngagingManaging.Refresh
  std::function<void()> showOverdueItems;   // today's range, then the overdue check

  // Components the window's own rules and later parts work with.
  QWidget* move_left_panel = nullptr;
  QWidget* move_right_panel = nullptr;
  QTabWidget* favinfo = nullptr;
  QWidget* PanelQuickBar1 = nullptr;
  QScrollArea* QuickBar = nullptr;
  QWidget* ToolBar1 = nullptr;
  QStackedWidget* btn_scr = nullptr;
  QComboBox* ap_sort = nullptr;
  QComboBox* trm_view = nullptr;
  QComboBox* trm_workerex = nullptr;
  QComboBox* kdr_telaktion = nullptr;
  QComboBox* ftsfiltertyp = nullptr;
  QComboBox* ftsfilter = nullptr;
  QLineEdit* fts_keywords = nullptr;
  QPushButton* fts_go = nullptr;
  QLabel* fts_label1 = nullptr;
  QLabel* trm_label_count = nullptr;
  QLabel* trm_datum = nullptr;
  QTreeWidget* list_engaging = nullptr;  // the appointment list, filled by the appointment manager
  QLabel* statusPanel[kStatusPanels];
  database::TvmSystemRights* vmSystemRightsDesktop = nullptr;

 Q_SIGNALS:
  // After each refresh of the card (AddressDataChanged): side pages that show
  // data of the current address follow it.
  void addressDataChanged();

 public Q_SLOTS:
  void FormResize();
  void MainMenu1Change();
  void Bearbeiten1Click();
  void Stammdaten1Click();
  void Benutzerwechseln1Click();
  void Aktualisieren2Click();
  void Sitzungbeenden1Click();
  void NeuerKunde1Click();
  void Speichern1Click();
  void SpeedButton10Click();
  void Kundelschen1Click();
  void ndern1Click();
  void move_left_panelDblClick();
  void btn_vorClick();
  void btn_weiterClick();
  void btn_firstClick();
  void btn_lastClick();
  void WebSiteffnen1Click();
  void frAdresslistendeaktivieren1Click();
  void frAdresslistenaktivieren1Click();
  void Lernprozesse1Click();
  void AdressArten1Click();
  void btn_bankClick();
  void btn_infoClick();
  void btn_briefClick();
  void btn_kdrlisteClick();

 Q_SIGNALS:
  // RefreshMenus is about to set the commands: the menu builders of other
  // parts (templates, lists) fill their menus now.
  void menusRefreshing();

 public:
  // Opens the popup below the quick-bar button.
  void popupUnder(const char* buttonName, QMenu* popup);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildQuickBar(QWidget* parent);
  void buildCardButtons(QWidget* parent);
  void buildPanels();
  void buildStatusBar();
  void markPendingCommands();
  void wireCommands();
  void updateCardCommands();
  void navigate(int searchDirection, int move);
  void returnToBrowse();
  void enablePopupCommand(const char* name, QMenu* popup, bool enabled);
  QMenu* infoPopup() const;
  void startTelephony();
  void placeWindow();
  void restorePlacement();
  void savePlacement() const;
  QRect availableArea() const;
  void updateMinimumSize();
  int addressCount() const;
  bool browsing() const;
  QObject* knownChild(const char* kind, const QString& name) const;
  QObject* remembered(const char* kind, const QString& name, QObject* found) const;

  DesktopSession& session_;
  // Components found by name, per kind of look-up: the commands are looked
  // up at every move of the card, and the data-field groups put many widgets
  // into the window for a search to walk through.
  struct KnownChild {
    QPointer<QObject> object;
    QString name;
  };
  mutable QHash<QString, KnownChild> knownChildren_;
  AddressCardHost* card_ = nullptr;
  bool searchResultActive_ = false;
  int cardMode_ = kBrowse;
  bool serialJobIdle_ = false;
  bool campaignFlags_[2] = {false, false};
  int typeBeforeEdit_ = -1;
  bool refreshActive_ = false;
  bool placementActive_ = false;
  QString placementKey_;
  FormPlacement* placement_ = nullptr;
  MainWindowScripts* scripts_ = nullptr;        // child of the window
  AppointmentPage* appointmentPage_ = nullptr;  // child of the window
  TelephonyEvents* telephonyEvents_ = nullptr;  // child of the window
};

}  // namespace velmora::desk
