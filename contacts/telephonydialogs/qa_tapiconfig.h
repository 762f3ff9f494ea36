#pragma once

#include "contacts/telephonyconfig/line_settings.h"
#include "contacts/telephonyconfig/tapi_info.h"
#include "platform/telephony/line_device.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora::contacts {

class TvelmTapiAddon;

// "Telefonhardware einrichten und anpassen": the set-up wizard of the
// telephony. Four pages: choose the line, test it, adjust the settings and
// the phone, finish. It tests with a line device of its own (made from the
// stored line settings) and writes the add-on's configuration on "Fertig".
class Tqa_tapiconfig : public QDialog {
  Q_OBJECT

 public:
  // Makes the wizard's own line device (owned by the given parent).
  using LineDeviceFactory = std::function<telephony::LineDevice*(QObject* parent)>;
  // The device of the stored line settings.
  static LineDeviceFactory storedLineDevice();

  enum Page { pgDevice = 0, pgTest = 1, pgAdjust = 2, pgFinish = 3 };

  Tqa_tapiconfig(TvelmTapiAddon& addon, QWidget* parent = nullptr, LineDeviceFactory makeDevice = storedLineDevice());
  ~Tqa_tapiconfig() override;

  // Reloads the add-on's configuration and shows the pages for it: a tested
  // configuration opens on the settings page (with "Fertig"), an untested
  // one on the choice of the line.
  void prepareForConfiguration();

  // Pages: shown or hidden (their buttons), and the active one; activating
  // a page runs its page change.
  void setPageShown(int page, bool shown);
  bool pageShown(int page) const;
  void setActivePage(int page);  // refused for a hidden page
  int activePage() const;

  // Actions.
  void lineChosen(QTreeWidgetItem* item);
  void phoneChosen(int index);
  void btn_callClick();
  void btn_waitClick();
  void btn_hangUpClick();
  void btn_finishClick();
  void btn_optionsClick();
  void phoneTestsToggled(bool on);
  // Copies the settings page into the add-on's configuration; false (after
  // a message) when automatic answering has no ring count.
  bool copyControlsToConfiguration();

  // Writes the add-on's configuration; replaced in tests.
  std::function<void()> saveConfiguration;
  // The settings of the SIP account form; replaced in tests.
  std::function<void(const LineSettings&)> saveLineSettingsOf;

  telephony::LineDevice* device() const { return tapi_; }
  bool saved() const { return saved_; }
  const vmSERVICE_LIST& services() const { return services_; }
  const QString& chosenLine() const { return chosenLine_; }

  QPushButton* tab_pages[4] = {};
  QStackedWidget* pc_main = nullptr;
  // Page 1
  QTreeWidget* lv_lines = nullptr;
  // Page 2
  QTreeWidget* lv_results = nullptr;
  QPushButton* btn_call = nullptr;
  QPushButton* btn_wait = nullptr;
  QPushButton* btn_hangUp = nullptr;
  QPlainTextEdit* memo_status = nullptr;
  // Page 3
  QCheckBox* cb_autoAnswer = nullptr;
  QLineEdit* edt_rings = nullptr;
  QCheckBox* cb_hold = nullptr;
  QCheckBox* cb_hangUpBusy = nullptr;
  QPushButton* btn_options = nullptr;
  QLineEdit* edt_lineName = nullptr;
  QLineEdit* edt_version = nullptr;
  QPushButton* btn_newDevice = nullptr;
  QWidget* pnl_phone = nullptr;
  QCheckBox* cb_usePhone = nullptr;
  QComboBox* cmb_phone = nullptr;
  QCheckBox* cb_hook = nullptr;
  QCheckBox* cb_volume = nullptr;
  QCheckBox* cb_gain = nullptr;
  QCheckBox* cb_phoneButtons = nullptr;
  QLabel* lbl_phoneState = nullptr;
  QCheckBox* cb_phoneTests = nullptr;
  QPlainTextEdit* memo_phoneTest = nullptr;
  QSlider* tb_volume = nullptr;
  QSlider* tb_gain = nullptr;
  // Page 4
  QPushButton* btn_finish = nullptr;
  QPushButton* btn_info = nullptr;
  QPushButton* btn_servicePacket = nullptr;

 public Q_SLOTS:
  void done(int result) override;

 private:
  QWidget* buildDevicePage();
  QWidget* buildTestPage();
  QWidget* buildAdjustPage();
  QWidget* buildFinishPage();
  QPushButton* closeButton(QWidget* page);
  void useDevice(telephony::LineDevice* device);
  void fillDeviceLists();
  void pageChanged(int page);
  void fillAdjustPage();
  void runCompatibilityTest();
  telephony::OpenResult prepareTestLine(const QString& lineName);
  void status(const QString& text);
  void onCallState(telephony::CallState state, const QString& text);
  void onIncomingCall(int ringNumber);
  void onHook(bool offHook);
  void onKey(int mode, int button);
  void closeDevice();

  TvelmTapiAddon& addon_;
  LineDeviceFactory makeDevice_;
  telephony::LineDevice* tapi_ = nullptr;
  vmSERVICE_LIST services_;
  QString chosenLine_;
  QString chosenPhone_;
  QString phoneLine_;  // the line the chosen phone belongs to
  bool automatedVoice_ = false;
  bool interactiveVoice_ = false;
  int phoneVolume_ = 0;
  int phoneGain_ = 0;
  int phoneKind_ = 0;  // 0 handset, 1 speaker, 2 headset
  bool phoneOpen_ = false;
  bool saved_ = false;
};

}  // namespace velmora::contacts
