#pragma once

#include "core/optionsdialog/options_form_values.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QTabWidget;
class QGroupBox;

// The modal options dialog. It shows the options of the sub-system object
// on ten pages; OK writes every control back, applies the options that take
// effect at once and saves all options; Cancel leaves them as they are.
// What the pages reach above the core goes through OptionsDialogHooks.
namespace velmora::core {

class TvelmSubSystem;

class Tqd_options2 : public QDialog {
  Q_OBJECT

 public:
  explicit Tqd_options2(TvelmSubSystem& subSystem, QWidget* parent = nullptr);

  // Shows the pages of the index (options_page_layout.h).
  void showPages(int pageIndex);

  // The controls, by their names in the form.
  QTabWidget* PageControl1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* StdBtn = nullptr;
  // "Umgebung"
  QComboBox* faxservice = nullptr;
  QComboBox* stdprinter = nullptr;
  QCheckBox* printabsender = nullptr;
  QComboBox* land_cur = nullptr;
  QLabel* MSInfo = nullptr;
  QLabel* HTMLabel1 = nullptr;
  QLabel* CtiInfo = nullptr;
  QLabel* FaxInfo = nullptr;
  // "Verhalten"
  QListWidget* be_common = nullptr;
  QListWidget* be_contact = nullptr;
  QListWidget* be_tak = nullptr;
  QListWidget* be_fields = nullptr;
  QRadioButton* becorp = nullptr;
  QRadioButton* bemr = nullptr;
  QRadioButton* bemrs = nullptr;
  QListWidget* be_email = nullptr;
  QListWidget* be_dok = nullptr;
  QListWidget* trm_useown = nullptr;
  QLineEdit* land_curf1 = nullptr;
  QLineEdit* land_curf2 = nullptr;
  QListWidget* be_adrlst = nullptr;
  QSpinBox* fts_maxres = nullptr;
  // "Freies eMail"
  QPlainTextEdit* eMailText = nullptr;
  QCheckBox* eMailHTML = nullptr;
  // "Assistent"
  QRadioButton* rdn_merlinshow = nullptr;
  QRadioButton* rdn_merlinhide = nullptr;
  QRadioButton* rdn_merlin1 = nullptr;
  QRadioButton* rdn_merlin2 = nullptr;
  // "Dubletten Check"
  QSpinBox* DubScore = nullptr;
  // "Desktop-Schemas"
  QListWidget* ListBox1 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  // "CTI"
  QRadioButton* rdn_usecti = nullptr;
  QRadioButton* rdn_dontusecti = nullptr;
  QWidget* tapipanel = nullptr;
  QLabel* info_TapiLineName = nullptr;
  QSlider* tosel = nullptr;
  QCheckBox* cti_usev = nullptr;
  QCheckBox* chk_windowwahlp = nullptr;
  QCheckBox* cti_usetolerant = nullptr;
  QLabel* reorganiseHint = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  // "MS Office"
  QComboBox* qrtowordver = nullptr;
  QComboBox* qrtoformat = nullptr;
  QCheckBox* qrtoautoconfig = nullptr;
  QCheckBox* msoutlookstdfolder = nullptr;
  QComboBox* msoutlookmanfld = nullptr;
  // "System"
  QScrollArea* systemScroll = nullptr;
  QLabel* autoUpdateQuestion = nullptr;
  QRadioButton* auto_use = nullptr;
  QRadioButton* auto_no = nullptr;
  QLineEdit* auto_server = nullptr;
  QLineEdit* auto_user = nullptr;
  QLineEdit* auto_code = nullptr;
  QComboBox* sprachtreiber = nullptr;
  QComboBox* sorttreiber = nullptr;
  QLineEdit* cache_folder = nullptr;
  QPushButton* Button1 = nullptr;
  QRadioButton* cache_autodel = nullptr;
  QRadioButton* cache_letitbe = nullptr;
  QGroupBox* activeFaxBox = nullptr;
  QRadioButton* ActiveFaxFooter = nullptr;
  QRadioButton* ActiveFaxHeader = nullptr;
  QCheckBox* ActiveFaxVisible = nullptr;
  // "velmScript"
  QCheckBox* custommode = nullptr;
  QComboBox* runstate = nullptr;

 public Q_SLOTS:
  void FormCreate();
  void OKBtnClick();
  void StdBtnClick();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void rdn_usectiClick();
  void be_emailClick();
  void msoutlookstdfolderClick();
  void PageControl1Change();
  void HTMLabel1AnchorClick(const QString& anchor);
  void CtiInfoAnchorClick(const QString& anchor);
  void FaxInfoAnchorClick(const QString& anchor);
  void faxserviceChange();
  void SpeedButton1Click();
  void SpeedButton3Click();

 private:
  void buildPages();
  QWidget* buildEnvironmentPage();
  QWidget* buildBehaviourPage();
  QWidget* buildMailPage();
  QWidget* buildAssistantPage();
  QWidget* buildDuplicatePage();
  QWidget* buildDesktopSchemesPage();
  QWidget* buildCtiPage();
  QWidget* buildOfficePage();
  QWidget* buildSystemPage();
  QWidget* buildScriptPage();

  void showValues(const optionsdialog::OptionsFormValues& values);
  optionsdialog::OptionsFormValues collectValues() const;
  void fillDesktopSchemes();
  void renewCtiInfo();
  QString tapiLineName() const;

  TvelmSubSystem& subSystem_;
  bool ctiWasOn_ = false;                    // telephony on when the dialog opened
  optionsdialog::OptionsFormValues loaded_;  // keeps the lists the controls were filled from
};

}  // namespace velmora::core
