/*
 * Runs a paged dialog that either creates a user account or collects the choices needed before one
 * is removed. setMode picks the start page, then nextClick and backClick act on the page shown in
 * scr and switch through showPage. The creating path ends in createUser, which writes through the
 * session's user manager; the removal path only fills handover_ and accepts. closingLock_ ties
 * setMode, done, closeEvent and createUser together, so the lock has to be released before the
 * dialog can accept. ShowUserAssistant makes the dialog, sets its mode, shows it and copies the
 * result out.
 */
#include "desk/users/qa_user.h"

#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/strings/lookup_lists.h"
#include "database/users/user_account_rules.h"
#include "database/users/velm_user.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_module.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

QString text(const char* source) { return ui::translate(source); }

QLineEdit* lineEdit(QWidget* parent, const char* name, bool masked = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  if (masked) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(text(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// The start page of each mode.
constexpr int kStartPage[] = {Tqa_user::Neu_Name, Tqa_user::Choose_Profil, Tqa_user::Choose_Worker, Tqa_user::WChange2,
                              Tqa_user::Neu_Name};

}  // namespace

// The order matters: the current row of the users table is read first, because the list filling
// leaves that user out. buildPages must come before the filling, since it creates userlist3, and
// before setMode, which uses btn_cancel, btn_back and scr.
Tqa_user::Tqa_user(database::TSYSTEMDATA& session, database::TDATA& centralData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session),
      data_(centralData) {
  setObjectName(QStringLiteral("qa_user"));
  setWindowTitle(text("Benutzer Assistent"));
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) ShowBubbleAtControl(*at, title, message);
  };
  core::logFailures(" Tqa_user.FormCreate", [this] {
    dataset::Dataset& users = *session_.Mitarbeiter;
    // With a closed or empty table removedUser_ stays -1 and removedName_ stays empty.
    if (users.Active() && !users.IsEmpty()) {
      removedUser_ = int(users.fieldByName(QStringLiteral("MITARBEITER_ID")).asInteger());
      removedName_ = users.fieldByName(QStringLiteral("MitarbeiterInfo")).asString();
    }
  });
  buildPages();
  core::logFailures(" Tqa_user.FormCreate", [this] {
    // Without a transaction the substitute list stays empty; substitute() then gives -1 and
    // "Weiter" on Choose_Worker does nothing.
    if (session_.IBOTransaction() == nullptr) return;
    for (const auto& item : database::GetWorkerList(*session_.IBOTransaction())) {
      // A user cannot take over their own addresses.
      if (item.info.Id == removedUser_) continue;
      auto* entry = new QListWidgetItem(item.text, userlist3);
      // The id travels with the entry, so substitute() does not depend on the row number or on the
      // text being unique.
      entry->setData(Qt::UserRole, item.info.Id);
    }
    // Preselecting the first entry gives substitute() a result even when the user clicks nothing,
    // which mode 3 relies on because it never shows this list.
    if (userlist3->count() > 0) userlist3->setCurrentRow(0);
  });
  userlist2->setText(removedName_);
  setMode(4);
}

Tqa_user::~Tqa_user() = default;

// Every page gets a QVBoxLayout here, and the static_casts in buildPages depend on that. The
// explanation may be null, in which case the page has a heading only.
QWidget* Tqa_user::newPage(const char* name, const char* title, const char* explanation) {
  auto* page = new QWidget(scr);
  page->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(page);
  // The bold tag makes the label read its text as rich text, so the translated title is escaped to
  // keep characters such as & or < literal.
  auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(text(title).toHtmlEscaped()), page);
  layout->addWidget(heading);
  if (explanation != nullptr) {
    auto* hint = new QLabel(text(explanation), page);
    hint->setWordWrap(true);
    layout->addWidget(hint);
  }
  // addWidget appends, so the page's index in scr is its position in the sequence of newPage
  // calls.
  scr->addWidget(page);
  return page;
}

// The newPage calls must stay in the order of the Page enum: Neu_Name becomes index 0,
// Choose_Worker 4 and WChange2 5. A page inserted or moved here without the same change in the
// enum would make showPage and the switches in nextClick and backClick address the wrong page.
void Tqa_user::buildPages() {
  scr = new QStackedWidget(this);
  scr->setObjectName(QStringLiteral("scr"));

  QWidget* name =
      newPage("Neu_Name", "Ein Benutzerprofil erstellen.", "Gib den Vor- und den Nachnamen des neuen Benutzers ein.");
  vorname = lineEdit(name, "vorname");
  nachname = lineEdit(name, "nachname");
  auto* names = new QFormLayout;
  names->addRow(text("Vorname"), vorname);
  names->addRow(text("Nachname"), nachname);
  static_cast<QVBoxLayout*>(name->layout())->addLayout(names);

  QWidget* address = newPage("Neu_Anschrift", "Erweiterte Benutzerinformation",
                             "Anschrift, Telefon und eMail des Benutzers (optional).");
  anschrift = new QPlainTextEdit(address);
  anschrift->setObjectName(QStringLiteral("anschrift"));
  telefon = lineEdit(address, "telefon");
  email = lineEdit(address, "email");
  auto* details = new QFormLayout;
  details->addRow(text("Anschrift"), anschrift);
  details->addRow(text("Telefon"), telefon);
  details->addRow(text("eMail"), email);
  static_cast<QVBoxLayout*>(address->layout())->addLayout(details);

  QWidget* security = newPage("Neu_Berechtigung", "Sicherheit",
                              "Das Kennwort schützt die Anmeldung des Benutzers. Gib es zweimal ein.");
  username = new QLabel(security);
  username->setObjectName(QStringLiteral("username"));
  kennwort = lineEdit(security, "kennwort", true);
  kennwort2 = lineEdit(security, "kennwort2", true);
  c_nopassword = checkBox(security, "c_nopassword", "Ohne Kennwort anmelden");
  // Clearing both edits along with disabling them keeps them equal, so the comparison in
  // checkPasswords passes. Unticking enables them again but does not bring the old text back.
  connect(c_nopassword, &QCheckBox::toggled, this, [this](bool on) {
    for (QLineEdit* edit : {kennwort, kennwort2}) {
      if (on) edit->clear();
      edit->setEnabled(!on);
    }
  });
  auto* passwords = new QFormLayout;
  passwords->addRow(QString(), username);
  passwords->addRow(text("Kennwort"), kennwort);
  passwords->addRow(text("Kennwort bestätigen"), kennwort2);
  passwords->addRow(QString(), c_nopassword);
  static_cast<QVBoxLayout*>(security->layout())->addLayout(passwords);

  QWidget* rights = newPage("Choose_Profil", "Benutzerrechte", "Ist dieser Benutzer ein Administrator?");
  c_admin = checkBox(rights, "c_admin", "Ja");
  c_admin->setChecked(true);
  // The detailed letters are never offered; a new user is an administrator or has none.
  c_Edit = checkBox(rights, "c_Edit", "Ändern/Ansehen");
  c_create = checkBox(rights, "c_create", "Erstellen");
  c_del = checkBox(rights, "c_del", "Löschen");
  // The boxes are in no layout but still exist, because createUser reads their state for the
  // rights string.
  for (QCheckBox* hidden : {c_Edit, c_create, c_del}) hidden->setVisible(false);
  // clicked fires on user action only, so the setChecked(true) in nextClick does not run this.
  connect(c_admin, &QCheckBox::clicked, this, [this] {
    for (QCheckBox* box : {c_Edit, c_create, c_del}) box->setChecked(false);
  });
  rightsHint = new QLabel(text("Du kann diesem Benutzer auch einzelne Benutzerrechte zuweisen. Das lässt sich in der "
                               "Benutzerverwaltung (Stammdaten/Benutzer) vornehmen."),
                          rights);
  rightsHint->setObjectName(QStringLiteral("rightsHint"));
  rightsHint->setWordWrap(true);
  // Stays hidden until nextClick comes from the password page; mode 1, which starts on this page,
  // shows it without the hint.
  rightsHint->setVisible(false);
  rights->layout()->addWidget(c_admin);
  rights->layout()->addWidget(rightsHint);

  QWidget* worker = newPage("Choose_Worker", "Benutzerwechsel durchführen.",
                            "Wähle den Benutzer, der die Adressen des zu entfernenden Benutzers übernimmt. Achtung! "
                            "Die Übergabe der Adressen an einen anderen Benutzer lässt sich nicht rückgängig machen.");
  userlist2 = lineEdit(worker, "userlist2");
  userlist2->setReadOnly(true);
  userlist3 = new QListWidget(worker);
  userlist3->setObjectName(QStringLiteral("userlist3"));
  worker->layout()->addWidget(userlist2);
  worker->layout()->addWidget(userlist3);

  QWidget* appointments = newPage("WChange2", "Benutzerwechsel durchführen",
                                  "Was soll mit den Terminen des Benutzers geschehen? Achte bitte darauf, dass sich "
                                  "dieser Schritt nicht rückgängig machen lässt.");
  // Has no caption yet: chooseSubstitute writes it each time WChange2 is shown. Both radio buttons
  // share one parent, which makes them exclude each other.
  rb_handover = new QRadioButton(appointments);
  rb_handover->setObjectName(QStringLiteral("rb_handover"));
  rb_handover->setChecked(true);
  rb_delete = new QRadioButton(text("Termine löschen "), appointments);
  rb_delete->setObjectName(QStringLiteral("rb_delete"));
  appointments->layout()->addWidget(rb_handover);
  appointments->layout()->addWidget(rb_delete);

  // The stretch has to be the last item to push the content to the top, so it is added only after
  // all pages are filled.
  for (int page = 0; page < scr->count(); ++page) static_cast<QVBoxLayout*>(scr->widget(page)->layout())->addStretch();

  btn_cancel = ui::button(this, "btn_cancel", "Abbruch");
  btn_back = ui::button(this, "btn_back", "Zurück");
  btn_next = ui::button(this, "btn_next", "Weiter");
  btn_next->setDefault(true);
  connect(btn_cancel, &QPushButton::clicked, this, &Tqa_user::reject);
  connect(btn_back, &QPushButton::clicked, this, &Tqa_user::backClick);
  connect(btn_next, &QPushButton::clicked, this, &Tqa_user::nextClick);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_cancel);
  buttons->addStretch();
  buttons->addWidget(btn_back);
  buttons->addWidget(btn_next);

  auto* column = new QVBoxLayout(this);
  column->addWidget(scr, 1);
  column->addLayout(buttons);
  resize(460, 360);
}

// A mode outside 0 to 4 falls back to 4, so 7 acts like 4 and kStartPage is never read out of
// bounds. Mode 2 looks up Choose_Worker, mode 3 WChange2. What was already typed is not cleared.
void Tqa_user::setMode(int mode) {
  mode_ = (mode >= 0 && mode <= 4) ? mode : 4;
  closingLock_ = mode_ == 0;
  btn_cancel->setVisible(mode_ != 0);
  showPage(kStartPage[mode_]);
}

void Tqa_user::showPage(int page) {
  // The caption names the substitute, so it is refreshed before the page appears; in mode 3 this
  // is the first time it is set.
  if (page == WChange2) chooseSubstitute();
  scr->setCurrentIndex(page);
  btn_back->setEnabled(page != Neu_Name);
}

int Tqa_user::substitute() const {
  const QListWidgetItem* chosen = userlist3->currentItem();
  return chosen ? chosen->data(Qt::UserRole).toInt() : -1;
}

void Tqa_user::chooseSubstitute() {
  const QListWidgetItem* chosen = userlist3->currentItem();
  rb_handover->setText(text("Termine ") + (chosen ? chosen->text() : QString()) + text(" hinterlegen"));
}

// accept and reject both end here, so the lock stops "Abbruch", the Escape key and also a
// successful accept. createUser therefore clears the lock first.
void Tqa_user::done(int result) {
  if (closingLock_) return;  // the first user of a tenant must be created
  QDialog::done(result);
}

void Tqa_user::closeEvent(QCloseEvent* event) {
  if (closingLock_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Names are judged after trimming, so blanks alone count as empty, and createUser stores the same
// trimmed form. The first missing name ends the check; without a bubble the result is the same,
// just silent.
bool Tqa_user::checkNames() {
  if (vorname->text().trimmed().isEmpty()) {
    if (bubble) bubble(vorname, text("Vorname eingeben!"), text("Bitte geben Sie einen Vornamen ein."));
    return false;
  }
  if (nachname->text().trimmed().isEmpty()) {
    if (bubble) bubble(nachname, text("Nachname eingeben!"), text("Bitte geben Sie einen Nachnamen ein."));
    return false;
  }
  return true;
}

// Passwords are compared untrimmed, so a trailing blank makes a difference. The comparison comes
// first, which lets the rule below look at kennwort alone.
bool Tqa_user::checkPasswords() {
  if (kennwort->text() != kennwort2->text()) {
    if (bubble)
      bubble(kennwort2, text("Kennwort ungültig"),
             text("Das bestätigte Kennwort ist nicht gleich mit dem obigen Kennwort!"));
    return false;
  }
  if (database::passwordAction(true, kennwort->text(), c_nopassword->isChecked()) == database::PasswordAction::Refuse) {
    if (bubble)
      bubble(kennwort, text("Kennwort eingeben!"),
             text("Bitte geben Sie ein Kennwort ein oder wählen Sie \"Ohne Kennwort anmelden\"."));
    return false;
  }
  return true;
}

// The step depends on the page shown, not on the mode; the mode matters only after the password
// page.
void Tqa_user::nextClick() {
  switch (scr->currentIndex()) {
    case Neu_Name:
      if (!checkNames()) return;
      // Set on leaving the name page, so going back and correcting the name also updates this
      // label.
      username->setText(text("Benutzer: ") + vorname->text().trimmed() + u' ' + nachname->text().trimmed());
      showPage(Neu_Anschrift);
      return;
    case Neu_Anschrift: showPage(Neu_Berechtigung); return;
    case Neu_Berechtigung:
      if (!checkPasswords()) return;
      // The first user skips the rights page, so the administrator box is ticked here before
      // createUser reads it.
      if (mode_ == 0) {
        c_admin->setChecked(true);
        createUser();
        return;
      }
      c_admin->setEnabled(true);
      rightsHint->setVisible(true);
      showPage(Choose_Profil);
      return;
    case Choose_Profil: createUser(); return;
    case Choose_Worker: {
      const int chosen = substitute();
      if (chosen < 0) return;
      // Complete already at this point, because the appointment page may be skipped. For user 7
      // with substitute 3 and no appointments, the result is 7, 3, HandOver and the dialog
      // accepts; with five appointments WChange2 follows and fills it anew.
      handover_ = {removedUser_, chosen, database::AppointmentHandling::HandOver};
      if (data_.CountEngagingsOfUser(removedUser_) <= 0) {
        accept();
        return;
      }
      showPage(WChange2);
      return;
    }
    case WChange2: {
      const int chosen = substitute();
      if (chosen < 0) return;
      // Built from scratch, since in mode 3 the Choose_Worker step never ran.
      handover_ = {
          removedUser_, chosen,
          rb_delete->isChecked() ? database::AppointmentHandling::Delete : database::AppointmentHandling::HandOver};
      accept();
      return;
    }
    default: return;
  }
}

void Tqa_user::backClick() {
  switch (scr->currentIndex()) {
    case Neu_Anschrift: showPage(Neu_Name); return;
    case Neu_Berechtigung: showPage(Neu_Anschrift); return;
    case Choose_Profil: showPage(Neu_Berechtigung); return;
    // The removal pages have no way back to an earlier page: from WChange2, too, "Zurück" ends the
    // assistant as cancelled.
    case Choose_Worker:
    case WChange2: reject(); return;
    default: return;
  }
}

// On failure the dialog stays open with its input intact, so the user can try again; only success
// releases the lock and accepts.
void Tqa_user::createUser() {
  const QString lev = database::TvelmUser::RightsToString(c_Edit->isChecked(), c_create->isChecked(),
                                                          c_del->isChecked(), c_admin->isChecked());
  const QString first = vorname->text().trimmed();
  const QString last = nachname->text().trimmed();
  // Empty parts are kept, so an empty address gives a list with one empty line, not an empty list.
  const QStringList lines = anschrift->toPlainText().split(u'\n');
  const bool withoutPassword = c_nopassword->isChecked();
  database::TvelmUser& accounts = session_.UserManager();
  try {
    // Lives inside the try block, so it is destroyed before the catch block opens the message.
    ui::WaitCursor wait(Qt::BusyCursor);
    createdUser_ = accounts.AddUser(last, first, telefon->text(), email->text(), &lines,
                                    withoutPassword ? QString() : kennwort->text(), lev);
    // Needs the id that AddUser returned, so it cannot come earlier.
    if (withoutPassword) accounts.SetNoPassword(createdUser_);
    session_.AfterWrite();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqa_user.CreateUser"));
    // AddUser may already have returned an id when a later call throws; the reset keeps
    // createdUser() from reporting it.
    createdUser_ = -1;
    ui::messageDlg(text("Der Benutzer konnte nicht angelegt werden.") + u'\n' + QString::fromUtf8(e.what()),
                   ui::MessageKind::Error, ui::Button::Ok);
    return;
  }
  // Outside the try block, so a failure here is not reported as a failed creation and createdUser_
  // keeps the new id.
  core::logFailures("Tqa_user.CreateUser", [&] { accounts.SaveCurrentUser(first + u' ' + last, createdUser_); });
  closingLock_ = false;
  accept();
}

// A missing session or data module gives false, which the caller cannot tell from a cancel.
bool ShowUserAssistant(int Mode, database::UserHandover* handover) {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  database::TDATA* data = database::DATA();
  if (session == nullptr || data == nullptr) {
    core::ConsoleLog(QStringLiteral("ShowUserAssistant: ohne Sitzung kein Benutzer Assistent."), 1);
    return false;
  }
  Tqa_user assistant(*session, *data, MainWindow());
  assistant.setMode(Mode);
  const bool ok = assistant.exec() == QDialog::Accepted;
  // The assistant ends with this function, so its choice is copied out now. After a cancel the
  // caller's handover stays untouched.
  if (ok && handover) *handover = assistant.handover();
  return ok;
}

}  // namespace velmora::desk
