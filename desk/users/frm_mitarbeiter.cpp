/*
 * Shows the session's Mitarbeiter dataset as a list and as an edit page. Two stacks, area_view for
 * the content and area_btn for the buttons, are switched together by showPages. The dataset's
 * state steers the form: Insert or Edit leads to the edit page, Post or Cancel back to the list,
 * and commands on the list return early while isEditing holds. Rights, password and lock sit in
 * controls without data binding, which SpeedButton1Click writes out. Deleting goes straight
 * through or by way of a handover, depending on what still belongs to the user.
 */
#include "desk/users/frm_mitarbeiter.h"

#include "core/agent/merlin.h"
#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/users/user_account_rules.h"
#include "database/users/velm_user.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/masterdata/form_pages.h"
#include "desk/users/qa_user.h"
#include "desk/users/user_rights_editor.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/dataset/widgets/db_memo.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::desk {

namespace {

// One index serves both stacks, so area_view and area_btn must get their pages in this order, list
// first.
constexpr int kListPage = 0;
constexpr int kEditPage = 1;

// For texts the user sees. Column names go through field() instead, because a translated column
// name would no longer match the dataset.
QString text(const char* source) { return ui::translate(source); }
QString field(const char* name) { return QLatin1String(name); }

// Typing is capped at length characters. The edit writes to the current row of source, so it
// follows the dataset without code in the form.
dataset::DBEdit* boundEdit(QWidget* parent, const char* name, dataset::DataSource* source, const char* column,
                           int length) {
  auto* edit = new dataset::DBEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setDataSource(source);
  edit->setDataField(field(column));
  edit->setMaxLength(length);
  return edit;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
  auto* box = new QCheckBox(text(caption), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

}  // namespace

// Builds the pages and buttons first, then connects to the dataset and opens it. The form works on
// the session's own dataset and keeps references to session and centralData, so both must outlive
// it.
Tfrm_mitarbeiter::Tfrm_mitarbeiter(database::TSYSTEMDATA& session, database::TDATA& centralData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session),
      data_(centralData) {
  setObjectName(QStringLiteral("frm_mitarbeiter"));
  setWindowTitle(text("Benutzer"));
  ds_datenbank = new dataset::DataSource(session_.Mitarbeiter, this);
  ds_datenbank->setObjectName(QStringLiteral("ds_datenbank"));
  model_ = new dataset::DatasetModel(session_.Mitarbeiter, this);
  // Kept as a function object that may be empty: the callers test it first, and without it input
  // is still refused, just without the hint.
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) ShowBubbleBesideControl(*at, title, message);
  };
  runUserAssistant = [](int mode, database::UserHandover* handover) { return ShowUserAssistant(mode, handover); };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  area_view = new QStackedWidget(this);
  area_view->setObjectName(QStringLiteral("area_view"));
  core::logFailures(" Tfrm_mitarbeiter.FormCreate", [this] {
    buildListPage(addFormPage(area_view, "Liste"));
    buildEditPage(addFormPage(area_view, "Bearbeiten"));
  });
  column->addWidget(area_view, 1);
  buildButtons();
  column->addWidget(area_btn);
  resize(640, 440);

  // Connected after pages and buttons exist, because the slot uses SpeedButton16, ndern1 and the
  // other controls without a null check.
  connect(ds_datenbank, &dataset::DataSource::refreshControls, this, &Tfrm_mitarbeiter::ds_datenbankDataChange);
  core::logFailures(" Tfrm_mitarbeiter.FormCreate", [this] {
    // The dataset belongs to the session and may already be open; then it is used as it stands.
    if (!session_.Mitarbeiter->Active()) session_.Mitarbeiter->Open();
  });
  showPages(kListPage);
  // Sets the buttons once by hand, since a dataset that was already open need not send a signal
  // here.
  ds_datenbankDataChange();
}

Tfrm_mitarbeiter::~Tfrm_mitarbeiter() = default;

void Tfrm_mitarbeiter::buildListPage(QWidget* list) {
  cxGrid1DBTableView1 = new QTableView(list);
  cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
  cxGrid1DBTableView1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The column names do not tell what is shown: TELEFAX holds the e-mail address, here and on the
  // edit page.
  showDatasetGrid(*cxGrid1DBTableView1, *model_,
                  {{field("MitarbeiterInfo"), text("Vor- und Nachname")},
                   {field("ABTEILUNG"), text("Abteilung")},
                   {field("ADRESSE"), text("Anschrift")},
                   {field("TELEFAX"), text("eMail")},
                   {field("TELEFON"), text("Telefon")}});
  // Each column as wide as its names or numbers; the phone takes the rest.
  cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  btn_nap = PopupMenu1->addAction(text("Neu..."));
  btn_nap->setObjectName(QStringLiteral("btn_nap"));
  BenutzerAssistent1 = PopupMenu1->addAction(text("Benutzer Assistent..."));
  BenutzerAssistent1->setObjectName(QStringLiteral("BenutzerAssistent1"));
  ndern1 = PopupMenu1->addAction(text("Ändern / Anzeigen ..."));
  ndern1->setObjectName(QStringLiteral("ndern1"));
  Lschen1 = PopupMenu1->addAction(text("Löschen"));
  Lschen1->setObjectName(QStringLiteral("Lschen1"));
  connect(btn_nap, &QAction::triggered, this, &Tfrm_mitarbeiter::btn_napClick);
  connect(BenutzerAssistent1, &QAction::triggered, this, &Tfrm_mitarbeiter::BenutzerAssistent1Click);
  connect(ndern1, &QAction::triggered, this, &Tfrm_mitarbeiter::SpeedButton16Click);
  connect(Lschen1, &QAction::triggered, this, &Tfrm_mitarbeiter::SpeedButton3Click);
  // A scroll area reports the position in viewport coordinates, so it is the viewport that maps it
  // to the screen. Mapping from the table itself would shift the menu by the header.
  connect(cxGrid1DBTableView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(cxGrid1DBTableView1->viewport()->mapToGlobal(at)); });
  connect(cxGrid1DBTableView1, &QTableView::doubleClicked, this, &Tfrm_mitarbeiter::SpeedButton16Click);

  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cxGrid1DBTableView1);
}

void Tfrm_mitarbeiter::buildEditPage(QWidget* edit) {
  // NAME holds the first name and VORNAME the last name. checkInput relies on the same assignment,
  // so the two bindings must not be swapped to fit the column names.
  edt_vorname = boundEdit(edit, "edt_vorname", ds_datenbank, "NAME", 200);
  edt_nachname = boundEdit(edit, "edt_nachname", ds_datenbank, "VORNAME", 200);
  DBEdit2 = boundEdit(edit, "DBEdit2", ds_datenbank, "ABTEILUNG", 200);
  DBEdit6 = boundEdit(edit, "DBEdit6", ds_datenbank, "JOBTITLE", 255);
  DBEdit4 = boundEdit(edit, "DBEdit4", ds_datenbank, "TELEFAX", 200);
  DBEdit1 = boundEdit(edit, "DBEdit1", ds_datenbank, "TELEFON", 200);
  DBEdit3 = boundEdit(edit, "DBEdit3", ds_datenbank, "ADRESSE", 200);
  DBMemo1 = new dataset::DBMemo(edit);
  DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
  DBMemo1->setDataSource(ds_datenbank);
  DBMemo1->setDataField(field("ANSCHRIFT"));
  DBMemo1->setMaximumHeight(64);

  edit_code = new QLineEdit(edit);
  edit_code->setObjectName(QStringLiteral("edit_code"));
  edit_code->setEchoMode(QLineEdit::Password);
  chk_nopassword = checkBox(edit, "chk_nopassword", "Ohne Kennwort anmelden");
  // Ticking the box wipes a typed password and locks the field, so a password and "Ohne Kennwort
  // anmelden" cannot both reach SpeedButton1Click. Unticking gives back an empty field.
  connect(chk_nopassword, &QCheckBox::toggled, edit_code, [this](bool on) {
    if (on) edit_code->clear();
    edit_code->setEnabled(!on);
  });

  // The three detailed letters stay invisible; they are still loaded and saved.
  chk_edit = checkBox(edit, "chk_edit", "Ändern");
  chk_new = checkBox(edit, "chk_new", "Erstellen");
  chk_del = checkBox(edit, "chk_del", "Löschen");
  for (QCheckBox* hidden : {chk_edit, chk_new, chk_del}) hidden->setVisible(false);
  chk_admin = checkBox(edit, "chk_admin", "Der Bentutzer ist ein Administrator.");

  LogInFrm = new QComboBox(edit);
  LogInFrm->setObjectName(QStringLiteral("LogInFrm"));
  // The position is the stored value: SpeedButton1Click writes the index to USERGROUP, 0 for
  // "Nein" and 1 for the block. Reordering the entries would change the meaning of stored rows.
  LogInFrm->addItems({text("Nein"), text("Ja, nächste Anmeldung blockieren.")});

  auto* form = new QFormLayout;
  form->addRow(text("Vorname"), edt_vorname);
  form->addRow(text("Nachname"), edt_nachname);
  form->addRow(text("Abteilung"), DBEdit2);
  form->addRow(text("Position"), DBEdit6);
  form->addRow(text("eMail"), DBEdit4);
  form->addRow(text("Telefon"), DBEdit1);
  form->addRow(text("Anschrift"), DBEdit3);
  form->addRow(QString(), DBMemo1);
  form->addRow(text("Kennwort"), edit_code);
  form->addRow(QString(), chk_nopassword);
  form->addRow(text("Sperren?"), LogInFrm);
  form->addRow(QString(), chk_admin);

  auto* layout = new QVBoxLayout(edit);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addStretch();
}

void Tfrm_mitarbeiter::buildButtons() {
  // Pages are added in the same order as in area_view, because showPages sets one index on both.
  area_btn = new QStackedWidget(this);
  area_btn->setObjectName(QStringLiteral("area_btn"));
  QWidget* list = addFormPage(area_btn, "Liste");
  btn_neu = ui::button(list, "btn_neu", "Neu...");
  SpeedButton16 = ui::button(list, "SpeedButton16", "Ändern / Anzeigen...");
  SpeedButton3 = ui::button(list, "SpeedButton3", "Löschen");
  UserRightsBtn1 = ui::button(list, "UserRightsBtn1", "Berechtigungen bearbeiten");
  SpeedButton55 = ui::button(list, "SpeedButton55", "Schließen");
  layOutListButtons(list, {btn_neu, SpeedButton16, SpeedButton3, UserRightsBtn1}, SpeedButton55);

  QWidget* edit = addFormPage(area_btn, "Bearbeiten");
  apl = ui::button(edit, "apl", "Zurück");
  SpeedButton1 = ui::button(edit, "SpeedButton1", "Weiter");
  layOutEditButtons(edit, {apl, SpeedButton1});
  // Holds the strip at the height of one button; area_view, added with stretch 1, takes the
  // remaining space.
  area_btn->setFixedHeight(btn_neu->sizeHint().height());

  // The "Neu..." button starts the assistant, whereas the menu entry of the same name runs
  // btn_napClick and opens an empty edit page.
  connect(btn_neu, &QPushButton::clicked, this, &Tfrm_mitarbeiter::BenutzerAssistent1Click);
  connect(SpeedButton16, &QPushButton::clicked, this, &Tfrm_mitarbeiter::SpeedButton16Click);
  connect(SpeedButton3, &QPushButton::clicked, this, &Tfrm_mitarbeiter::SpeedButton3Click);
  connect(UserRightsBtn1, &QPushButton::clicked, this, &Tfrm_mitarbeiter::UserRightsBtn1Click);
  // Leads to done() like the other ways of closing, so the question about unsaved changes and
  // usersChanged apply here too.
  connect(SpeedButton55, &QPushButton::clicked, this, &Tfrm_mitarbeiter::accept);
  connect(SpeedButton1, &QPushButton::clicked, this, &Tfrm_mitarbeiter::SpeedButton1Click);
  connect(apl, &QPushButton::clicked, this, &Tfrm_mitarbeiter::aplClick);
}

void Tfrm_mitarbeiter::showPages(int index) {
  area_view->setCurrentIndex(index);
  area_btn->setCurrentIndex(index);
  if (index == kEditPage) edt_vorname->setFocus();
}

// True from Insert or Edit until Post or Cancel. It covers a new row as well as a changed one.
bool Tfrm_mitarbeiter::isEditing() const {
  const auto state = session_.Mitarbeiter->State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

// Runs when the dataset reports a refresh and once from the constructor. With a closed or empty
// dataset the commands that need a current row are disabled; creating a user stays possible.
void Tfrm_mitarbeiter::ds_datenbankDataChange() {
  const dataset::Dataset& users = *session_.Mitarbeiter;
  const bool rows = users.Active() && !users.IsEmpty();
  for (QWidget* w : {static_cast<QWidget*>(SpeedButton16), static_cast<QWidget*>(SpeedButton3)}) w->setEnabled(rows);
  for (QAction* a : {ndern1, Lschen1}) a->setEnabled(rows);
  // The rights button also needs a registered editor. Registration is looked up here, so an editor
  // registered later shows up with the next refresh.
  UserRightsBtn1->setEnabled(rows && hasUserRightsEditor());
}

// accept() and reject() both end here. During an edit the user is asked first, and a "no" returns
// without closing.
void Tfrm_mitarbeiter::done(int result) {
  if (isEditing() && !askRevert()) return;
  {
    ui::WaitCursor wait(Qt::BusyCursor);
    core::logFailures("Tfrm_mitarbeiter.FormClose", [this] {
      // Called on both outcomes, with OK or cancelled, and without checking whether a user was in
      // fact changed.
      if (usersChanged) usersChanged();
    });
  }
  QDialog::done(result);
}

// ---- commands --------------------------------------------------------------

void Tfrm_mitarbeiter::BenutzerAssistent1Click() {
  if (isEditing()) return;
  // Mode 4 is called without a handover, unlike mode 2 in handOverAndDelete. The list is read
  // again when the assistant reports success, so that a new user appears in it.
  if (runUserAssistant && runUserAssistant(4, nullptr)) core::logFailures("Tfrm_mitarbeiter.Neu", [this] { reopen(); });
}

void Tfrm_mitarbeiter::btn_napClick() {
  if (isEditing()) return;
  core::logFailures("Tfrm_mitarbeiter.btn_napClick", [this] {
    // Puts the dataset into dsInsert, the state by which SpeedButton1Click later recognises a new
    // user.
    session_.Mitarbeiter->Insert();
    // A new row has no earlier rights; without this the letters of the user edited before would
    // remain.
    editedLev_.clear();
    edit_code->clear();
    chk_nopassword->setChecked(false);
    LogInFrm->setCurrentIndex(0);
    for (QCheckBox* box : {chk_del, chk_edit, chk_new}) box->setChecked(false);
    showPages(kEditPage);
  });
}

void Tfrm_mitarbeiter::SpeedButton16Click() {
  dataset::Dataset& users = *session_.Mitarbeiter;
  if (!users.Active() || users.IsEmpty() || isEditing()) return;
  core::logFailures("Tfrm_mitarbeiter.SpeedButton16Click", [&] {
    users.Edit();
    // USERGROUP 1 selects the second entry, another value such as 0 the first.
    LogInFrm->setCurrentIndex(users.fieldByName(field("USERGROUP")).asInteger() == 1 ? 1 : 0);
    // The stored password is not shown. What an empty field means on saving is decided by
    // passwordAction.
    edit_code->clear();
    chk_nopassword->setChecked(false);
    // Keeps the letters as they were before the edit; SpeedButton1Click compares them with the new
    // ones to notice a removed administrator right.
    editedLev_ = users.fieldByName(field("LEV")).asString();
    bool r = false, w = false, d = false, a = false;
    // Splits the letters into the four flags; RightsToString joins them again on saving, in the
    // same order: edit, new, delete, administrator.
    database::TvelmUser::StringToRights(editedLev_, r, w, d, a);
    chk_edit->setChecked(r);
    chk_new->setChecked(w);
    chk_del->setChecked(d);
    chk_admin->setChecked(a);
    showPages(kEditPage);
  });
}

// Tests the dataset's values, not the text of the edits. Spaces alone count as empty: "  " is
// trimmed to "" and refused. On false the row stays in edit, so the user can go on typing.
bool Tfrm_mitarbeiter::checkInput() {
  dataset::Dataset& users = *session_.Mitarbeiter;
  if (users.fieldByName(field("NAME")).asString().trimmed().isEmpty()) {
    if (bubble) bubble(edt_vorname, text("Vorname eingeben."), text("Bitte gebe dem Mitarbeiter einen Vornamen."));
    return false;
  }
  if (users.fieldByName(field("VORNAME")).asString().trimmed().isEmpty()) {
    if (bubble) bubble(edt_nachname, text("Nachname eingeben."), text("Bitte gebe dem Mitarbeiter einen Nachnamen."));
    return false;
  }
  return true;
}

// Saves the edit page. The checks come before the first write, so a refusal leaves the row in edit
// and the page open. After that come the row, then the password, then the way back to the list.
void Tfrm_mitarbeiter::SpeedButton1Click() {
  dataset::Dataset& users = *session_.Mitarbeiter;
  if (!isEditing() || !checkInput()) return;
  const bool newUser = users.State() == dataset::DatasetState::dsInsert;
  const QString lev = database::TvelmUser::RightsToString(chk_edit->isChecked(), chk_new->isChecked(),
                                                          chk_del->isChecked(), chk_admin->isChecked());
  database::TvelmUser& accounts = session_.UserManager();
  // Example: with one administrator, unticking chk_admin on that user would leave none, so saving
  // stops with the warning. A new user skips this, having no right to lose.
  if (!newUser && database::takesLastAdministratorFlag(editedLev_, lev, accounts.CountAdmins())) {
    ui::messageDlg(text("Der Benutzer ist der einzige Administrator. Er behält das Administratorrecht, bis ein "
                        "anderer Benutzer Administrator ist."),
                   ui::MessageKind::Warning, ui::Button::Ok);
    // Ticked again so that the next "Weiter" passes the check instead of ending in the same
    // warning.
    chk_admin->setChecked(true);
    return;
  }
  const QString password = edit_code->text();
  const database::PasswordAction passwordAction =
      database::passwordAction(newUser, password, chk_nopassword->isChecked());
  // Decided before Post, so a missing password does not leave a stored user behind.
  if (passwordAction == database::PasswordAction::Refuse) {
    if (bubble)
      bubble(edit_code, text("Kennwort eingeben."),
             text("Bitte gebe dem Mitarbeiter ein Kennwort oder wähle \"Ohne Kennwort anmelden\"."));
    return;
  }
  try {
    users.fieldByName(field("USERGROUP")).setValue(LogInFrm->currentIndex());
    // Without rights the column gets an empty db::Value instead of an empty string.
    users.fieldByName(field("LEV")).setValue(lev.isEmpty() ? db::Value() : db::Value(lev));
    users.Post();
    session_.AfterWrite();
    // Read after Post, because the password calls address the stored user by id.
    const int userId = int(users.fieldByName(field("MITARBEITER_ID")).asInteger());
    if (passwordAction == database::PasswordAction::Set) accounts.SetPassword(userId, password);
    if (passwordAction == database::PasswordAction::SetNone) accounts.SetNoPassword(userId);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_mitarbeiter.SpeedButton1Click"));
    answerConflict();
    return;
  }
  // Clears the typed password from the field, which lives on with the form.
  edit_code->clear();
  showPages(kListPage);
}

// The post failed (another user was first): the shared message, the
// session's data read again, and the form closes.
void Tfrm_mitarbeiter::answerConflict() {
  ui::WaitCursor wait(Qt::BusyCursor);
  // Cancel must come before accept(): done() would otherwise still find an open edit and ask
  // whether to revert it. If the failure came after Post, there is nothing to cancel.
  if (isEditing()) session_.Mitarbeiter->Cancel();
  showPages(kListPage);
  database::answerConcurrentChange();
  accept();
}

// The answer can be ignored: on "yes" askRevert has already switched to the list, on "no" the edit
// page simply stays.
void Tfrm_mitarbeiter::aplClick() { askRevert(); }

// Shared by "Zurück" and by closing the form. The question comes even if nothing was typed, since
// it goes by no comparison of values. True means the edit is dropped and the list is showing.
bool Tfrm_mitarbeiter::askRevert() {
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return false;
  if (isEditing()) session_.Mitarbeiter->Cancel();
  edit_code->clear();
  showPages(kListPage);
  return true;
}

// Checks whether the user may go at all, then asks, then chooses the way to delete. The id is
// taken from the row at the start and passed on, so later steps do not depend on the current row.
void Tfrm_mitarbeiter::SpeedButton3Click() {
  dataset::Dataset& users = *session_.Mitarbeiter;
  if (!users.Active() || users.IsEmpty() || isEditing()) return;
  const int userId = int(users.fieldByName(field("MITARBEITER_ID")).asInteger());
  const QString lev = users.fieldByName(field("LEV")).asString();
  database::TvelmUser& accounts = session_.UserManager();
  // Decided before the confirmation, so nobody is asked about a deletion that would then be
  // refused.
  switch (database::removalRefusal(userId, lev, accounts.User(), accounts.CountAdmins())) {
    case database::RemovalRefusal::LoggedInUser:
      core::Merlin_Alternate({QStringLiteral("Surprised")},
                             text("Der angemeldete Benutzer kann nicht entfernt werden."));
      return;
    case database::RemovalRefusal::LastAdministrator:
      core::Merlin_Alternate({QStringLiteral("Wave")},
                             text("Der Administrator kann nicht gelöscht werden, da es nur einen Administrator gibt."));
      return;
    case database::RemovalRefusal::None: break;
  }
  const QString name = users.fieldByName(field("MitarbeiterInfo")).asString();
  // A translation has to keep the %s, or the question appears without the name.
  if (!ui::confirm(text("Soll der Mitarbeiter \"%s\" gelöscht werden?").replace(QStringLiteral("%s"), name))) return;
  // One remaining item is enough for the handover: 0 addresses and 3 engagings go to
  // handOverAndDelete, 0 and 0 are deleted directly.
  if (data_.CountAdressesOfUser(userId) <= 0 && data_.CountEngagingsOfUser(userId) <= 0)
    deleteWithoutHandover(userId);
  else
    handOverAndDelete(userId);
}

// For a user without addresses and engagings. A failure ends in answerConflict, which closes the
// form, while a failed handover leaves it open.
void Tfrm_mitarbeiter::deleteWithoutHandover(int userId) {
  try {
    session_.UserManager().DeleteUser(userId);
    session_.AfterWrite();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_mitarbeiter.SpeedButton3Click"));
    answerConflict();
    return;
  }
  // Outside the try block: the deletion is already done, so trouble in reading the list again must
  // not be answered as a conflict.
  core::logFailures("Tfrm_mitarbeiter.SpeedButton3Click", [this] { reopen(); });
}

// The assistant collects the substitute and what happens to the
// appointments; the handover and the deletion then run as one transaction.
void Tfrm_mitarbeiter::handOverAndDelete(int userId) {
  database::UserHandover handover;
  handover.userId = userId;
  // Nothing has been written up to here, so leaving the assistant without a result simply ends the
  // command.
  if (!runUserAssistant || !runUserAssistant(2, &handover)) return;
  // The assistant got the structure by pointer and may have changed it. Setting the id again makes
  // sure the confirmed user is the one deleted.
  handover.userId = userId;
  // Carries the outcome out of the block, so the wait cursor is gone before the warning asks for a
  // click.
  bool done = false;
  {
    ui::WaitCursor wait(Qt::BusyCursor);
    try {
      database::handOverAndDeleteUser(session_.IBODatabase, handover);
      session_.AfterWrite();
      done = true;
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("Tfrm_mitarbeiter.SpeedButton3Click"));
    }
  }
  if (!done) {
    ui::messageDlg(text("Der neue Mitarbeiter konnte mindestens einer Adresse nicht zugewiesen werden, deshalb wurde "
                        "der Vorgang zurückgesetzt. Aktualisieren Sie die Datenbank und wiederholen Sie den Vorgang. "
                        "Der Mitarbeiter wurde nicht gelöscht."),
                   ui::MessageKind::Warning, ui::Button::Ok);
    return;
  }
  core::logFailures("Tfrm_mitarbeiter.SpeedButton3Click", [this] {
    // Here the whole session is refreshed instead of calling reopen(), because the handover
    // changed addresses and appointments as well as the user list.
    ui::WaitCursor wait(Qt::BusyCursor);
    // The addresses on the card and the appointment list show the new owner.
    session_.RefreshDatabases();
    if (data_.hooks.refreshAppointmentList) data_.hooks.refreshAppointmentList();
  });
}

// The editor works on rows outside this dataset, so the list is not read again and the returned
// result is not used.
void Tfrm_mitarbeiter::UserRightsBtn1Click() {
  const dataset::Dataset& users = *session_.Mitarbeiter;
  if (!users.Active() || users.IsEmpty() || isEditing()) return;
  EditUserRights(int(users.fieldByName(field("MITARBEITER_ID")).asInteger()),
                 users.fieldByName(field("MitarbeiterInfo")).asString());
}

// Reads the list anew by closing and opening. Closing during an edit would put the typed values at
// risk; the commands that lead here have returned early in that case.
void Tfrm_mitarbeiter::reopen() {
  session_.Mitarbeiter->Close();
  session_.Mitarbeiter->Open();
}

}  // namespace velmora::desk
