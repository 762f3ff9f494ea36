#pragma once

#include "database/users/user_handover.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace velmora::database {
class TDATA;
class TSYSTEMDATA;
}  // namespace velmora::database

// "Benutzer Assistent": a paged assistant that either creates a user
// (pages 0 to 3: name, address, password, administrator right) or, before a
// user is removed, collects who takes that user's addresses and what
// happens to the appointments (pages 4 and 5). It writes nothing for a
// removal: its caller runs the handover as one transaction.
//
// Modes: 0 the first user of a tenant (no "Abbruch", the window cannot be
// closed until the user exists, and the user is an administrator), 1 starts
// on the rights page, 2 removes the user that was current in the session's
// users table when the assistant was made, 3 starts on the appointment
// choice, 4 a new user with "Abbruch".
namespace velmora::desk {

class Tqa_user : public QDialog {
  Q_OBJECT

 public:
  enum Page { Neu_Name, Neu_Anschrift, Neu_Berechtigung, Choose_Profil, Choose_Worker, WChange2 };

  // FormCreate: remembers the current user of the users table and lists
  // every other user as a substitute.
  Tqa_user(database::TSYSTEMDATA& session, database::TDATA& data, QWidget* parent = nullptr);
  ~Tqa_user() override;

  void setMode(int mode);
  int mode() const { return mode_; }
  // After OK in a removal mode: the user who leaves, the substitute and
  // the appointment choice.
  const database::UserHandover& handover() const { return handover_; }
  // After OK in a creating mode: the new MITARBEITER_ID.
  int createdUser() const { return createdUser_; }

  QStackedWidget* scr = nullptr;
  QLineEdit *vorname = nullptr, *nachname = nullptr;
  QPlainTextEdit* anschrift = nullptr;
  QLineEdit *telefon = nullptr, *email = nullptr;
  QLineEdit *kennwort = nullptr, *kennwort2 = nullptr;
  QCheckBox* c_nopassword = nullptr;  // "Ohne Kennwort anmelden"
  QLabel* username = nullptr;
  QCheckBox* c_admin = nullptr;  // "Ja"
  QCheckBox *c_Edit = nullptr, *c_create = nullptr, *c_del = nullptr;
  QLabel* rightsHint = nullptr;
  QLineEdit* userlist2 = nullptr;    // the user to be removed
  QListWidget* userlist3 = nullptr;  // the substitutes
  QRadioButton *rb_handover = nullptr, *rb_delete = nullptr;
  QPushButton *btn_back = nullptr, *btn_next = nullptr, *btn_cancel = nullptr;

  // The hint bubble of the input checks (at the field by default).
  std::function<void(QWidget* at, const QString& title, const QString& text)> bubble;

  void done(int result) override;

 public Q_SLOTS:
  void nextClick();
  void backClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* newPage(const char* name, const char* title, const char* explanation);
  void buildPages();
  void showPage(int page);
  bool checkNames();
  bool checkPasswords();
  void createUser();
  // The substitute chosen in userlist3; -1 when none.
  int substitute() const;
  void chooseSubstitute();

  database::TSYSTEMDATA& session_;
  database::TDATA& data_;
  int mode_ = 4;
  int removedUser_ = -1;
  QString removedName_;
  bool closingLock_ = false;
  int createdUser_ = -1;
  database::UserHandover handover_;
};

// Creates the assistant with the main window as owner, sets the mode and
// shows it modally; true unless it ended with Cancel. In a removal mode a
// given handover receives what the user chose.
bool ShowUserAssistant(int Mode, database::UserHandover* handover = nullptr);

}  // namespace velmora::desk
