#pragma once

#include "core/controls/df_frame.h"
#include "desk/addresssave/address_input.h"
#include "desk/addresssave/address_save_sequence.h"
#include "desk/mainwindow/address_card_host.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QTimer;

namespace velmora::core {
class TBandBar;
class TvelmOptions;
}  // namespace velmora::core
namespace velmora::dataset {
class DataSource;
class DatasetModel;
}  // namespace velmora::dataset
namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// The address card: the current address of TDATA.ADRESSE in its company or
// private-person frame, with its kind, address type, responsible user,
// sales planning, dates and contact persons. It follows every change of the
// current address while refresh is active, switches between display and
// input, and runs new, save, discard and delete.
//
// The card keeps the count of worker threads it started; closing the main
// window waits for them (retrying every 500 ms) after a pending input was
// discarded.
namespace velmora::desk {

class AddressEntryFrame;
class TFrame_Corp;
class TFrame_PrivatePerson;
class Tfrm_kdr1;

class TAddressCard : public QWidget, public AddressCardHost, public AddressInput {
  Q_OBJECT

 public:
  TAddressCard(database::TDATA& addressData, database::TSYSTEMDATA& session, core::TvelmOptions& options,
               QWidget* parent = nullptr);
  ~TAddressCard() override;

  // Puts the card into the window's left panel and its contact persons on
  // the page "Ansprechpartner", and plugs it in as the window's card.
  void attachTo(Tfrm_kdr1& window);

  // Controls (the system's component names).
  QWidget* Panel_ADR_Main = nullptr;
  QRadioButton *rdn_corp = nullptr, *rdn_mr = nullptr, *rdn_mrs = nullptr;
  QComboBox* kdr_adrart = nullptr;
  QLineEdit* kdr_adrart2 = nullptr;
  QComboBox* kdr_worker = nullptr;
  QLineEdit* kdr_worker2 = nullptr;
  QComboBox* kdrForecast = nullptr;
  QLabel* DBText4 = nullptr;
  QProgressBar* sofortinfo = nullptr;  // "Beziehungsgrad"
  QScrollArea* ScrollBox1 = nullptr;
  core::TBandBar* CoolBar1 = nullptr;       // the bands of the address and of the data-field groups
  core::Tdf_frame* addressFrame = nullptr;  // the address band: company or private-person frame
  TFrame_Corp* Frame_Corp1 = nullptr;
  TFrame_PrivatePerson* Frame_PrivatePerson1 = nullptr;
  QWidget* Panel_ADR_Bottom = nullptr;
  QLabel *kdr_erfassdatum = nullptr, *kdr_update = nullptr, *DBText1 = nullptr;
  QTableView* cxGrid1DBTableView1 = nullptr;
  dataset::DataSource* Ds_Kdr = nullptr;

  AddressSaveSequence& saving() { return *saving_; }
  // Shows the bubble of input checks (the hint bubble by default; tests record).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // The contact-person entry for a new contact person (not set: a new
  // company is saved without the question for one).
  std::function<void()> newContactPerson;
  // The data-field groups follow the card: the current address shown again
  // (refresh on, browsing), and a new address begun.
  std::function<void()> addressShown;
  std::function<void()> newAddressBegun;
  // The relation figures: StartRelationValueTimer empties the gauge and
  // (re)arms a one-shot timer of 1000 ms, whose tick runs this (not set:
  // nothing), so that quick moves over the addresses start no work.
  std::function<void()> relationTimerTick;
  void StartRelationValueTimer();

  // The call command of the frame of the current address's kind for
  // TELEFON or HANDY ("Festnetz anrufen", "Handy anrufen").
  // The entry frame of the current address's kind.
  AddressEntryFrame* currentEntryFrame() const;
  void dialField(const QString& field);
  // The frames' call buttons dial through the telephony service while it is
  // enabled; without it they are disabled.
  void updateCallButtons();

  bool IsPrivatePerson() const;
  bool IsCompany() const;
  void Ds_KdrDataChange();
  // The address types, users and industries of the combos, read again.
  void RefreshLookupLists();
  // Worker threads of the card.
  void workerStarted();
  void workerEnded();
  int runningWorkers() const { return runningWorkers_; }

  // AddressCardHost.
  bool addressDataActive() const override;
  int addressCount() const override;
  bool isBrowsing() const override;
  void moveAddress(AddressMove move) override;
  bool atFirstAddress() override;
  bool atLastAddress() override;
  int currentType() const override;
  void beginEdit() override;
  void newAddress() override;
  void saveAddress() override;
  void cancelInput() override;
  void deleteAddress() override;
  void setInputMode() override { SetInputMode(); }
  void setReadOnlyMode() override { SetReadOnlyMode(); }
  void setRefreshActive(bool active) override { SetRefreshActive(active); }
  QString webAddress() const override;
  int marketingLock() const override;
  void setAddressLock(int mode) override;

  // AddressInput.
  AddressCardState& cardState() override { return state_; }
  void SetRefreshActive(bool active) override;
  void refreshPagesOnly() override;
  void SetInputMode() override;
  void SetReadOnlyMode() override;
  int checkedType() const override;
  void checkType(int typ) override;
  TFrame_Corp& companyFrame() override { return *Frame_Corp1; }
  TFrame_PrivatePerson& personFrame() override { return *Frame_PrivatePerson1; }
  QWidget* addressTypeField() override;
  QString addressTypeText() const override;
  int chosenUser() const override;
  void showUser(int userId) override;
  void showBubble(QWidget* at, const QString& title, const QString& text) override;
  void resetForNewAddress() override;
  void SpeedLoad_APs(bool load) override;
  void editNewContactPerson() override;
  bool hasContactPersonEntry() const override { return static_cast<bool>(newContactPerson); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Scope { Full, Head, Pages };

  void buildHead();
  void attachAddressTypesMenu(QMenu* types);
  void attachTelephony(Tfrm_kdr1& window);
  void buildBottom();
  void buildContactGrid();
  void typeClicked();
  void showHead();
  void showPersonFromOwnRow();
  void showDates();
  void setInputControls(bool input);
  // The close of the main window: false keeps it open.
  bool mayCloseWindow();

  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  core::TvelmOptions& options_;
  std::unique_ptr<AddressSaveSequence> saving_;
  dataset::DatasetModel* apModel_ = nullptr;
  AddressCardState state_;
  bool refreshActive_ = false;
  Scope scope_ = Scope::Full;
  int runningWorkers_ = 0;
  QTimer* waitTimer_ = nullptr;
  QTimer* relationTimer_ = nullptr;
  Tfrm_kdr1* window_ = nullptr;
};

}  // namespace velmora::desk
