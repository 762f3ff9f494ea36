/*
 * Shows the stored address lists in a modal dialog with two pages, an overview grid and an edit
 * page, both working on the session's one AKTION dataset. New and edit put the dataset into an
 * insert or edit state, which isEditing reads as the dialog's own mode; saving posts it, going
 * back cancels it. The two bulk actions collect the list's address keys, drop the pending edit,
 * and run a function member that reports its steps to the progress bar. The exit code and the
 * chosen id tell the caller whether a list is to be opened.
 */
#include "contacts/listmanager/qv_kdrliste.h"

#include "contacts/campaigns/list_work_helpers.h"
#include "contacts/listmanager/list_address_keys.h"
#include "core/log/logged_call.h"
#include "core/log/velmconsole.h"
#include "database/datamodule/data_module.h"
#include "database/session/concurrent_change.h"
#include "database/session/system_data.h"
#include "database/strings/lookup_lists.h"
#include "desk/helpers/bubble_helpers.h"
#include "desk/masterdata/dataset_grid.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/dataset/widgets/db_check_box.h"
#include "platform/dataset/widgets/db_edit.h"
#include "platform/db/database_error.h"
#include "platform/ui/message_service.h"
#include "platform/ui/named_button.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace velmora::contacts {

namespace {

QString text(const char* source) { return ui::translate(source); }

using ui::button;

const QString kId = QStringLiteral("AKTION_ID");
const QString kName = QStringLiteral("AKTION_NAME");

}  // namespace

Tqv_kdrliste::Tqv_kdrliste(database::TSYSTEMDATA& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("qv_kdrliste"));
  setWindowTitle(text("Adressliste(n)"));
  source_ = new dataset::DataSource(session_.AKTION, this);
  model_ = new dataset::DatasetModel(session_.AKTION, this);
  bubble = [](QWidget* at, const QString& title, const QString& message) {
    if (at) desk::ShowBubbleBesideControl(*at, title, message);
  };
  removeCampaign = [](int AktionId, const std::vector<int>& keys, std::function<void(bool&)> step) {
    return RemovePhoneCampaign(AktionId, keys, std::move(step));
  };
  deleteAddresses = [](const std::vector<int>& keys, std::function<void(bool&)> step) {
    return DeleteListAddresses(keys, std::move(step));
  };
  buildLayout();
  core::logFailures(" Tqv_kdrliste.FormCreate", [this] {
    // The dataset belongs to the session and may be open already; closing it first makes Open read
    // the rows afresh.
    lists().Close();
    lists().Open();
  });
  showPage(OverviewPage);
  updateButtons();
}

Tqv_kdrliste::~Tqv_kdrliste() = default;

dataset::Dataset& Tqv_kdrliste::lists() const { return *session_.AKTION; }

QWidget* Tqv_kdrliste::buildEditPage() {
  auto* page = new QWidget(pages_);
  AKTION_NAME = new dataset::DBEdit(page);
  AKTION_NAME->setObjectName(QStringLiteral("AKTION_NAME"));
  AKTION_NAME->setDataSource(source_);
  AKTION_NAME->setDataField(kName);
  AKTION_NAME->setMaxLength(80);
  // Not bound to the dataset: the edit and new handlers select the entry, and mitarbeiterChange
  // writes the user's choice back.
  mitarbeiter = new QComboBox(page);
  mitarbeiter->setObjectName(QStringLiteral("mitarbeiter"));
  created = new QLabel(page);
  created->setObjectName(QStringLiteral("created"));
  updated = new QLabel(page);
  updated->setObjectName(QStringLiteral("updated"));
  aklist = new dataset::DBCheckBox(page);
  aklist->setObjectName(QStringLiteral("aklist"));
  aklist->setText(text("Aktionsliste (wird im Startdialog eingeblendet, wenn die Liste Adressen enthält) "));
  // The stored value is inverted: 0 ticks the box and 1 clears it, so the 1 set for a new list
  // means not ticked.
  aklist->setValueChecked(QStringLiteral("0"));
  aklist->setValueUnchecked(QStringLiteral("1"));
  aklist->setDataSource(source_);
  aklist->setDataField(QStringLiteral("AKLIST"));
  campaignText = new QLabel(text("Diese Adressliste wurde als Telefonaktion erstellt. Sie können die Telefonaktion "
                                 "löschen, wenn Sie diese nicht mehr benötigen."),
                            page);
  campaignText->setWordWrap(true);
  Button1 = button(page, "Button1", "Telefonaktion Verknüpfungen entfernen");
  Button2 = button(page, "Button2", "Alle Adresen dieser Liste löschen");
  auto* form = new QFormLayout(page);
  form->addRow(text("Bezeichnung der Zielgruppe"), AKTION_NAME);
  form->addRow(text("Betreuer der Zielgruppe (optional, z.B. für Telefonaktionen)"), mitarbeiter);
  form->addRow(text("Liste wurde erstellt am"), created);
  form->addRow(text("Zuletzt verwendet am"), updated);
  form->addRow(aklist);
  form->addRow(campaignText);
  form->addRow(Button1);
  form->addRow(Button2);
  return page;
}

void Tqv_kdrliste::buildLayout() {
  pages_ = new QStackedWidget(this);
  grid = new QTableView(pages_);
  grid->setObjectName(QStringLiteral("grid"));
  desk::showDatasetGrid(*grid, *model_,
                        {{kName, text("Bezeichnung")},
                         {QStringLiteral("CREATED"), text("Erstellt am")},
                         {QStringLiteral("UPDATED"), text("Zuletzt verwendet am")}});
  // The order of the pages here, and of the button rows below, must follow the Page values,
  // because showPage uses the value as the index of both stacks.
  pages_->addWidget(grid);
  pages_->addWidget(buildEditPage());

  buttons_ = new QStackedWidget(this);
  auto* overview = new QWidget(buttons_);
  btn_newap = button(overview, "btn_newap", "Neu...");
  btn_edit = button(overview, "btn_edit", "Ändern / Anzeigen...");
  btn_delete = button(overview, "btn_delete", "Löschen");
  btn_close = button(overview, "btn_close", "Schließen");
  auto* overviewRow = new QHBoxLayout(overview);
  overviewRow->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {btn_newap, btn_edit, btn_delete}) overviewRow->addWidget(b);
  overviewRow->addStretch();
  overviewRow->addWidget(btn_close);
  buttons_->addWidget(overview);
  auto* edit = new QWidget(buttons_);
  btn_kdropen = button(edit, "btn_kdropen", "Adressliste öffnen...");
  btn_weiter = button(edit, "Button5", "Weiter");
  btn_zurueck = button(edit, "btn_zurueck", "Zurück");
  auto* editRow = new QHBoxLayout(edit);
  editRow->setContentsMargins(0, 0, 0, 0);
  editRow->addWidget(btn_kdropen);
  editRow->addStretch();
  editRow->addWidget(btn_weiter);
  editRow->addWidget(btn_zurueck);
  buttons_->addWidget(edit);
  buttons_->setFixedHeight(btn_newap->sizeHint().height());

  progress = new QProgressBar(this);
  progress->setObjectName(QStringLiteral("ProgressBar1"));
  progress->setVisible(false);

  auto* column = new QVBoxLayout(this);
  column->addWidget(pages_, 1);
  column->addWidget(progress);
  column->addWidget(buttons_);
  resize(560, 440);

  connect(btn_newap, &QPushButton::clicked, this, &Tqv_kdrliste::btn_newapClick);
  connect(btn_edit, &QPushButton::clicked, this, &Tqv_kdrliste::btn_editClick);
  connect(btn_delete, &QPushButton::clicked, this, &Tqv_kdrliste::btn_deleteClick);
  // accept() ends in the virtual done(), so this button too passes the question about a pending
  // edit.
  connect(btn_close, &QPushButton::clicked, this, &QDialog::accept);
  connect(btn_kdropen, &QPushButton::clicked, this, &Tqv_kdrliste::btn_kdropenClick);
  connect(btn_weiter, &QPushButton::clicked, this, &Tqv_kdrliste::Button5Click);
  connect(btn_zurueck, &QPushButton::clicked, this, &Tqv_kdrliste::btn_zurueckClick);
  connect(Button1, &QPushButton::clicked, this, &Tqv_kdrliste::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &Tqv_kdrliste::Button2Click);
  // activated comes only from a choice by the user; filling the box or selecting an entry in code
  // therefore writes nothing to the record.
  connect(mitarbeiter, &QComboBox::activated, this, &Tqv_kdrliste::mitarbeiterChange);
  connect(source_, &dataset::DataSource::refreshControls, this, &Tqv_kdrliste::updateButtons);
}

Tqv_kdrliste::Page Tqv_kdrliste::currentPage() const { return static_cast<Page>(pages_->currentIndex()); }

// The dataset's state is what tells whether an edit is pending; the dialog keeps no flag of its
// own. A path that leaves the edit page has to post or cancel first.
bool Tqv_kdrliste::isEditing() const {
  const auto state = lists().State();
  return state == dataset::DatasetState::dsEdit || state == dataset::DatasetState::dsInsert;
}

int Tqv_kdrliste::currentAktionId() const {
  // -1 covers a closed dataset, no rows and a record whose id is null. The handlers take a
  // negative id as no list selected.
  if (!lists().Active() || lists().IsEmpty()) return -1;
  const db::Value id = lists().fieldByName(kId).value();
  return id.isNull() ? -1 : id.toInt();
}

void Tqv_kdrliste::showPage(Page page) {
  pages_->setCurrentIndex(page);
  buttons_->setCurrentIndex(page);
  if (page == EditPage) AKTION_NAME->setFocus();
}

void Tqv_kdrliste::updateButtons() {
  const bool rows = lists().Active() && !lists().IsEmpty();
  btn_edit->setEnabled(rows);
  btn_delete->setEnabled(rows);
}

void Tqv_kdrliste::fillWorkers() {
  mitarbeiter->clear();
  // Index 0 is the empty entry with id -1, meaning no worker; the handlers fall back to it.
  mitarbeiter->addItem(QString(), -1);
  if (db::Transaction* transaction = session_.IBOTransaction())
    for (const database::InfListItem& worker : database::GetWorkerList(*transaction))
      mitarbeiter->addItem(worker.text, worker.info.Id);
}

void Tqv_kdrliste::showDates() {
  const QLocale german(QLocale::German);
  created->setText(
      german.toString(lists().fieldByName(QStringLiteral("CREATED")).value().toDate(), QLocale::ShortFormat));
  updated->setText(
      german.toString(lists().fieldByName(QStringLiteral("UPDATED")).value().toDate(), QLocale::ShortFormat));
}

void Tqv_kdrliste::mitarbeiterChange(int index) {
  if (!isEditing() || index < 0) return;
  lists().fieldByName(QStringLiteral("MITARBEITER")).setValue(mitarbeiter->itemData(index).toInt());
}

void Tqv_kdrliste::btn_newapClick() {
  core::logFailures("Tqv_kdrliste.btn_newapClick", [this] {
    fillWorkers();
    // The new record has not been posted yet, so there is no stored list to open.
    btn_kdropen->setEnabled(false);
    lists().Insert();
    const QDate today = QDate::currentDate();
    lists().fieldByName(QStringLiteral("CREATED")).setValue(today);
    lists().fieldByName(QStringLiteral("UPDATED")).setValue(today);
    lists().fieldByName(QStringLiteral("MITARBEITER")).setValue(-1);
    lists().fieldByName(QStringLiteral("AKLIST")).setValue(1);
    // 0 marks a list that is no campaign; btn_editClick takes 1 for a phone campaign.
    lists().fieldByName(QStringLiteral("LISTART")).setValue(0);
    mitarbeiter->setCurrentIndex(0);
    showDates();
    campaignText->setVisible(false);
    Button1->setVisible(false);
    Button2->setVisible(false);
    showPage(EditPage);
  });
}

void Tqv_kdrliste::btn_editClick() {
  const int id = currentAktionId();
  if (id < 0) return;
  // A list open as the running phone campaign is not edited: a no leaves everything as it was, a
  // yes closes the campaign first.
  if (database::TDATA::TelefonaktionId() == id) {
    if (!ui::confirm(text("Die Adressliste, die Du bearbeiten möchtest, ist derzeit als Telefonaktion geöffnet. Du "
                          "kann die ADressliste erst bearbeiten, wenn die Telefonaktion geschlossen ist. Möchtest Du "
                          "die Telefonaktion jetzt schließen?")))
      return;
    if (database::TDATA* module = database::DATA()) module->CloseTelefonaktion();
  }
  core::logFailures("Tqv_kdrliste.btn_editClick", [this] {
    fillWorkers();
    btn_kdropen->setEnabled(true);
    lists().Edit();
    // The date changes as part of the edit, so cancelling puts the old one back and posting stores
    // today's.
    lists().fieldByName(QStringLiteral("UPDATED")).setValue(QDate::currentDate());
    const int owner = lists().fieldByName(QStringLiteral("MITARBEITER")).value().toInt();
    const int index = mitarbeiter->findText(session_.GetUserName(owner));
    // The worker is found by name. With owner 7 and that user's name at index 3 the box shows 3;
    // owner -1, or a name not in the box (index -1), shows the empty entry at 0.
    mitarbeiter->setCurrentIndex(owner >= 0 && index >= 0 ? index : 0);
    showDates();
    const bool campaign = lists().fieldByName(QStringLiteral("LISTART")).value().toInt() == 1;
    campaignText->setVisible(campaign);
    Button1->setVisible(campaign);
    Button2->setVisible(true);
    showPage(EditPage);
  });
}

// Returns false after a failure, and by then answerConflict has cancelled the edit and closed the
// dialog, so callers must simply return.
bool Tqv_kdrliste::post() {
  try {
    lists().Post();
    session_.AfterWrite();
    return true;
  } catch (const db::ConcurrentChange&) {
    answerConflict();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_kdrliste.Button5Click"));
    answerConflict();
  }
  return false;
}

void Tqv_kdrliste::answerConflict() {
  ui::WaitCursor wait(Qt::BusyCursor);
  if (isEditing()) lists().Cancel();
  showPage(OverviewPage);
  database::answerConcurrentChange();
  // Calls the base class directly, past the override and its question; the edit is already
  // cancelled.
  QDialog::done(QDialog::Accepted);
}

void Tqv_kdrliste::Button5Click() {
  if (!isEditing()) return;
  // A name of blanks only counts as empty; the edit stays open so that the user can go on.
  if (AKTION_NAME->text().trimmed().isEmpty()) {
    if (bubble)
      bubble(AKTION_NAME, text("Bezeichung eingeben."), text("Bitte gebe eine Bezeichnung für Deine Zielgruppe ein"));
    return;
  }
  if (!post()) return;
  core::logFailures("Tqv_kdrliste.Button5Click", [this] {
    lists().Close();
    lists().Open();
  });
  showPage(OverviewPage);
  updateButtons();
}

// Returns false only when the user wants to keep the changes; then nothing has been touched. On
// true the edit is cancelled and the overview is showing. done() relies on this to stop or go on.
bool Tqv_kdrliste::askRevert() {
  if (!ui::confirm(text("Änderungen zurücksetzen?"))) return false;
  if (isEditing()) lists().Cancel();
  showPage(OverviewPage);
  updateButtons();
  return true;
}

void Tqv_kdrliste::btn_zurueckClick() { askRevert(); }

void Tqv_kdrliste::btn_deleteClick() {
  if (currentAktionId() < 0 || isEditing()) return;
  if (!ui::confirm(text("Möchstest Du die Adressliste wirklich löschen?"))) return;
  try {
    lists().Delete();
  } catch (const db::ConcurrentChange&) {
    database::answerConcurrentChange();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_kdrliste.btn_deleteClick"));
  }
  // Runs after a failure too, and switches edit and delete off when the last list has gone.
  updateButtons();
}

void Tqv_kdrliste::btn_kdropenClick() {
  // In a pending edit the changes are saved first; if that fails, the dialog has already closed
  // with Accepted and chosen_ is left alone.
  if (isEditing() && !post()) return;
  chosen_ = currentAktionId();
  QDialog::done(OpenListResult);
}

// Locks the dialog's buttons while a bulk action runs, so that none of them can start a second
// action or an edit in between.
void Tqv_kdrliste::setBusy(bool busy) {
  for (QPushButton* b :
       {btn_newap, btn_edit, btn_delete, btn_close, btn_kdropen, btn_weiter, btn_zurueck, Button1, Button2})
    b->setEnabled(!busy);
  progress->setVisible(busy);
  // The loop above enables every button, so edit and delete must be set again by whether there are
  // rows.
  if (!busy) updateButtons();
}

// Runs the current list's stored SQL and gives its address keys. An empty vector can mean no rows,
// no transaction or a failed query; the failure is logged and shown here.
std::vector<int> Tqv_kdrliste::currentKeys() {
  const QStringList sql = lists().fieldByName(QStringLiteral("SQL")).value().toString().split(u'\n');
  db::Transaction* transaction = session_.IBOTransaction();
  if (transaction == nullptr) return {};
  try {
    return ListAddressKeys(*transaction, sql);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqv_kdrliste.ListAddressKeys"));
    ui::showMessage(QString::fromUtf8(e.what()));
    return {};
  }
}

// One call moves the bar by one. The range is set to the number of keys, so 3 keys need three
// calls to fill it. Continue is an out parameter for the running work; the dialog always answers
// true.
void Tqv_kdrliste::WorkerProgress(bool& Continue) {
  progress->setValue(progress->value() + 1);
  Continue = true;
}

void Tqv_kdrliste::Button1Click() {
  const int id = currentAktionId();
  if (id < 0 || !removeCampaign) return;
  const std::vector<int> keys = currentKeys();
  if (isEditing()) lists().Cancel();
  showPage(OverviewPage);
  setBusy(true);
  progress->setRange(0, int(keys.size()));
  progress->setValue(0);
  const ListWorkResult result = removeCampaign(id, keys, [this](bool& Continue) { WorkerProgress(Continue); });
  // CampaignRemoved
  setBusy(false);
  core::logFailures("Tqv_kdrliste.CampaignRemoved", [this] {
    lists().Close();
    lists().Open();
  });
  if (result.succeeded())
    ui::showMessage(text("Telefonaktion erfolgreich gelöscht."));
  else if (!result.error.isEmpty())
    ui::showMessage(result.error);
}

void Tqv_kdrliste::Button2Click() {
  if (currentAktionId() < 0 || !deleteAddresses) return;
  if (!ui::confirm(text("Sind Sie sich wirklich sicher, alle Adressen dieser Liste unwiederruflich zu löschen?")))
    return;
  // The second question, with the number of addresses, comes from the
  // deletion itself, over the keys read now.
  const std::vector<int> keys = currentKeys();
  if (isEditing()) lists().Cancel();
  showPage(OverviewPage);
  setBusy(true);
  progress->setRange(0, int(keys.size()));
  progress->setValue(0);
  const ListWorkResult result = deleteAddresses(keys, [this](bool& Continue) { WorkerProgress(Continue); });
  // AddressesDeleted
  setBusy(false);
  // A no to the second question leaves the dialog open on the overview; a pending edit has been
  // dropped by then.
  if (result.declined) return;
  if (!result.error.isEmpty()) ui::showMessage(result.error);
  session_.RefreshDatabases();
  QDialog::done(QDialog::Accepted);
}

// Catches the ways out that end in done(), such as the close button, Escape and the window's close
// box. With an edit pending the user is asked first: a no keeps the dialog open, a yes drops the
// edit and closes it.
void Tqv_kdrliste::done(int result) {
  if (isEditing() && !askRevert()) return;
  QDialog::done(result);
}

}  // namespace velmora::contacts
