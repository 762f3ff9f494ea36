#pragma once

#include "platform/script/scripter.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace velmora::core {
class TvelmOptions;
}
namespace velmora::database {
class TDATA;
class TIBData;
class TSYSTEMDATA;
class tvelmDirectDBMRU;
}  // namespace velmora::database
namespace velmora::dataset {
class DataSource;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
}  // namespace velmora::dataset

// "Ansprechpartner": one contact person of the current address in TDATA.AP,
// new or existing. The form is made for one modal showing: BeginNew or
// BeginEdit puts AP into insert or edit state, "Weiter" saves (the priority
// rule and the birthday appointment follow the post) and closes with OK,
// "Zurück" discards after asking and closes with Cancel.
//
// The contact person's own picture follows the salutation ("mr" or "miss");
// the birthday is used while "Geburtstag" is checked (USEGEBURTSTAG 0).
// Script events of "Partner" run while the form's scripts are connected.
namespace velmora::desk {

class Tfrm_Ansprechpartner : public QDialog {
  Q_OBJECT

 public:
  Tfrm_Ansprechpartner(database::TDATA& addressData, database::TSYSTEMDATA& session, const core::TvelmOptions& options,
                       QWidget* parent = nullptr);
  ~Tfrm_Ansprechpartner() override;

  // Header.
  QLabel *img_anrede = nullptr, *lbl_name = nullptr, *lbl_firma = nullptr;
  QToolButton* btn_customize = nullptr;  // the caption button "C"
  // Person.
  dataset::DBEdit *vorname = nullptr, *nachname = nullptr;
  QComboBox* ap_anrede = nullptr;
  dataset::DBComboBox *DBComboBox1 = nullptr, *DBComboBox2 = nullptr;
  dataset::DBEdit *ap_tel = nullptr, *ap_fax = nullptr, *ap_handy = nullptr, *DBEdit6 = nullptr;
  QPushButton *btn_call_tel = nullptr, *btn_call_handy = nullptr, *btn_mail = nullptr;
  QComboBox* ap_prior = nullptr;
  QCheckBox* chkusebith = nullptr;
  dataset::DBDateEdit* birthday = nullptr;
  database::tvelmDirectDBMRU *Abteilung = nullptr, *tvelmDirectDBMRU1 = nullptr;
  QTabWidget* pages = nullptr;  // "Privat", "Vertretung", "Notiz"
  // Page "Privat".
  dataset::DBEdit *ApFirma = nullptr, *ApStr = nullptr, *ApPLZ = nullptr, *ApOrt = nullptr;
  dataset::DBComboBox* ap_adrart = nullptr;
  dataset::DBEdit *ApPrvTel = nullptr, *ApPrvFax = nullptr, *ApInternet = nullptr, *ApPrvHobby = nullptr,
                  *ApPrvEMail = nullptr;
  // Page "Vertretung".
  dataset::DBEdit *Vertreter = nullptr, *ApVStr = nullptr, *ApVPLZ = nullptr, *ApVOrt = nullptr, *ApVTel = nullptr,
                  *ApVFax = nullptr, *ApVNote = nullptr, *ApVEMail = nullptr;
  // Page "Notiz".
  dataset::DBMemo* ApMem = nullptr;
  QPushButton *btn_save = nullptr, *btn_cancel = nullptr;
  dataset::DataSource* ds_apdata = nullptr;

  // The hint bubble of the input check (beside the control by default).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // Dials a number through the telephony; unset: the phone buttons are disabled.
  std::function<void(const QString& number)> dial;
  // Writes an e-mail to the address for this person; unset: the button is disabled.
  std::function<void(const QString& email)> writeMail;

  // Prepares the controls: the caption button, the address types, the
  // department list, the button bar.
  void InitControls();
  // Puts the current row of AP into edit state and shows it.
  void BeginEdit();
  // Inserts a contact person of the current address into AP.
  void BeginNew();

  bool isEditing() const;
  // True once the person was posted.
  bool saved() const { return saved_; }
  // Fires an event of the script object "Partner"; false when the script
  // did not run. Unset: no event fires. connectScripts sets it while scripts
  // are on.
  std::function<bool(const QString& event)> scriptEvent;
  // While the script mode is on: the form's scripter becomes the current
  // one with "PartnerData" published, and the events go to the script
  // manager. Then "OnLoad" and "OnInit".
  void connectScripts();
  script::Scripter& scripter() { return scripter_; }

  void done(int result) override;

 public Q_SLOTS:
  void btn_saveClick();
  void btn_cancelClick();
  void ap_anredeChange();
  void chkusebithClick();
  void ds_apdataDataChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeader();
  QWidget* buildPersonPart();
  void buildPages();
  void buildButtons();
  dataset::DBEdit* edit(QWidget* parent, const char* name, const char* field, int length);
  // Salutation: picture and GESCHLECHT.
  void applySalutation();
  void showBirthday(bool used);
  // The dialling prefix of the other number into an empty phone or fax field.
  void offerPrefix(dataset::DBEdit* empty, const dataset::DBEdit* other);
  void fireScript(const char* event);
  void answerPostFailure();

  database::TDATA& data_;
  database::TSYSTEMDATA& session_;
  const core::TvelmOptions& options_;
  std::unique_ptr<database::TIBData> strings_;
  script::Scripter scripter_;
  bool closing_ = false;
  bool saved_ = false;
};

}  // namespace velmora::desk
