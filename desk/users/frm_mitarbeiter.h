#pragma once

#include "database/users/user_handover.h"

#include <QDialog>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database
namespace velmora::dataset {
class DataSource;
class DBEdit;
class DBMemo;
class DatasetModel;
}  // namespace velmora::dataset

// "Benutzer": the tenant's user accounts (the session's WORKER table
// Mitarbeiter). Made for one modal showing by its caller.
//
// States, switched by the two page books together: list (the users sorted
// by name; new through the user assistant, change, delete, rights, close)
// and edit (personal data, password, lock and administrator flag; "Weiter"
// saves, "Zurück" discards). The form never reads a stored password: an
// empty password edit keeps it, a typed one replaces it, and a user without
// password exists only when "Ohne Kennwort anmelden" is chosen. The logged-
// in user and the last administrator cannot be deleted, and the last
// administrator keeps the flag. A user who owns addresses or appointments
// is removed through the assistant's handover, in one transaction.
namespace velmora::desk {

class Tfrm_mitarbeiter : public QDialog {
  Q_OBJECT

 public:
  // FormCreate.
  Tfrm_mitarbeiter(database::TSYSTEMDATA& session, database::TDATA& data, QWidget* parent = nullptr);
  ~Tfrm_mitarbeiter() override;

  QStackedWidget* area_view = nullptr;  // pages "Liste" and "Bearbeiten"
  QTableView* cxGrid1DBTableView1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *btn_nap = nullptr, *BenutzerAssistent1 = nullptr, *ndern1 = nullptr, *Lschen1 = nullptr;

  dataset::DBEdit *edt_vorname = nullptr, *edt_nachname = nullptr;
  dataset::DBEdit *DBEdit2 = nullptr, *DBEdit6 = nullptr, *DBEdit4 = nullptr, *DBEdit1 = nullptr, *DBEdit3 = nullptr;
  dataset::DBMemo* DBMemo1 = nullptr;
  QLineEdit* edit_code = nullptr;
  QCheckBox* chk_nopassword = nullptr;  // "Ohne Kennwort anmelden"
  QCheckBox *chk_edit = nullptr, *chk_new = nullptr, *chk_del = nullptr, *chk_admin = nullptr;
  QComboBox* LogInFrm = nullptr;  // "Sperren?"

  QStackedWidget* area_btn = nullptr;
  QPushButton *btn_neu = nullptr, *SpeedButton16 = nullptr, *SpeedButton3 = nullptr, *SpeedButton55 = nullptr;
  QPushButton* UserRightsBtn1 = nullptr;
  QPushButton *apl = nullptr, *SpeedButton1 = nullptr;
  dataset::DataSource* ds_datenbank = nullptr;

  // The hint bubble of the input checks (beside the control by default).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;
  // The user assistant in a mode; in mode 2 it fills the handover it
  // collected. ShowUserAssistant by default.
  std::function<bool(int mode, database::UserHandover* handover)> runUserAssistant;
  // Run whenever the form closes: the rights and the user lists read again.
  std::function<void()> usersChanged;

  bool isEditing() const;
  void done(int result) override;

 public Q_SLOTS:
  void BenutzerAssistent1Click();
  void btn_napClick();
  void SpeedButton16Click();
  void SpeedButton1Click();
  void aplClick();
  void SpeedButton3Click();
  void UserRightsBtn1Click();
  void ds_datenbankDataChange();

 private:
  void buildListPage(QWidget* page);
  void buildEditPage(QWidget* page);
  void buildButtons();
  void showPages(int page);
  bool askRevert();
  void answerConflict();
  void reopen();
  bool checkInput();
  void deleteWithoutHandover(int userId);
  void handOverAndDelete(int userId);

  database::TSYSTEMDATA& session_;
  database::TDATA& data_;
  dataset::DatasetModel* model_ = nullptr;
  QString editedLev_;  // LEV of the row as it was when its edit began
};

}  // namespace velmora::desk
