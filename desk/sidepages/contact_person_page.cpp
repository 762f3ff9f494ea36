/*
 * Adds buttons and a popup to the contact-person tab and lets them work on the current row of
 * SQL_AP, which the card's grid selects. Commands whose implementation is registered elsewhere
 * (the editor, the move command, the contact person operations) are enabled by two conditions: the
 * implementation is there, and the list has a row where one is needed. The handlers check their
 * conditions again, since a double click reaches them without passing a button. After a change the
 * list is loaded again or the button states are refreshed through ds_apDataChange.
 */
#include "desk/sidepages/contact_person_page.h"

#include "database/datamodule/contact_person_delete.h"
#include "database/datamodule/data_module.h"
#include "database/rights/withheld_controls.h"
#include "database/session/system_data.h"
#include "desk/addresscard/address_card.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/masterdata/dataset_grid.h"
#include "desk/sidepages/contact_person_editor.h"
#include "desk/sidepages/page_commands.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

// The entries of the popup that work on the current person.
constexpr const char* kRowEntries[] = {"Nachrichtschreiben1", "EMailschreiben1", "Verschieben1", "AlsAdressehinzufgen1",
                                       "ndernAnzeigen1",      "Prioritt1",       "Lschen1"};

}  // namespace

// Buttons and popup are built first, because the later steps and the connected slots use them. The
// grid belongs to the card and may be null; the page then works through its buttons, sort box and
// dataset signals alone.
ContactPersonPage::ContactPersonPage(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data)
    : QObject(&window), window_(window), card_(card), data_(data), grid_(card.cxGrid1DBTableView1) {
  setObjectName(QStringLiteral("ContactPersonPage"));
  buildButtons();
  buildPopup();
  if (grid_ != nullptr) {
    // Ties the grid's selection to SQL_AP in both directions, so the handlers can read the
    // selected person from the dataset.
    followCurrentRow(*grid_, *data_.SQL_AP);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &ContactPersonPage::btn_ap_editClick);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
      pop_AnsprechpartnerPopup();
      pop_Ansprechpartner->popup(grid_->viewport()->mapToGlobal(at));
    });
  }
  connect(window_.ap_sort, &QComboBox::activated, this, &ContactPersonPage::ap_sortChange);
  connect(data_.SQL_AP, &dataset::Dataset::reset, this, &ContactPersonPage::ds_apDataChange);
  connect(data_.SQL_AP, &dataset::Dataset::rowsRemoved, this, &ContactPersonPage::ds_apDataChange);
  ds_apDataChange();
}

void ContactPersonPage::buildButtons() {
  // The tab has to exist before this object is built.
  QWidget* page = window_.findChild<QWidget*>(QStringLiteral("tab_ansprechpartner"));
  auto* layout = qobject_cast<QBoxLayout*>(page->layout());
  // An existing box layout is kept and gets the button row appended; a tab without a layout gets a
  // vertical one.
  if (layout == nullptr) layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  auto button = [&](const char* name, const char* caption) {
    auto* created = new QPushButton(text(caption), page);
    created->setObjectName(QLatin1String(name));
    row->addWidget(created);
    return created;
  };
  Button1 = button("Button1", "Neuer Partner...");
  btn_ap_edit = button("btn_ap_edit", "Ändern / Anzeigen...");
  btn_ap_del = button("btn_ap_del", "Löschen");
  row->addStretch();
  layout->addLayout(row);
  acAPDel = new QAction(text("Löschen"), this);
  acAPDel->setObjectName(QStringLiteral("acAPDel"));
  connect(acAPDel, &QAction::triggered, this, &ContactPersonPage::acAPDelExecute);
  // The button goes through acAPDel, while the popup entry calls acAPDelExecute directly. That
  // method checks acAPDel's state itself, so both ways obey the same rule.
  connect(btn_ap_del, &QPushButton::clicked, acAPDel, &QAction::trigger);
  connect(btn_ap_edit, &QPushButton::clicked, this, &ContactPersonPage::btn_ap_editClick);
  connect(Button1, &QPushButton::clicked, this, &ContactPersonPage::Button1Click);
  for (QObject* command :
       {static_cast<QObject*>(Button1), static_cast<QObject*>(btn_ap_edit), static_cast<QObject*>(btn_ap_del)})
    addPageCommand(window_, command);
}

void ContactPersonPage::buildPopup() {
  pop_Ansprechpartner = new QMenu(&window_);
  pop_Ansprechpartner->setObjectName(QStringLiteral("pop_Ansprechpartner"));
  auto entry = [this](QMenu* menu, const char* name, const char* caption) {
    QAction* created = menu->addAction(text(caption));
    created->setObjectName(QLatin1String(name));
    return created;
  };
  entry(pop_Ansprechpartner, "Nachrichtschreiben1", "Nachricht schreiben");
  connect(entry(pop_Ansprechpartner, "EMailschreiben1", "EMail schreiben..."), &QAction::triggered, this,
          &ContactPersonPage::EMailschreiben1Click);
  pop_Ansprechpartner->addSeparator();
  // "Verschieben..." is the master data's registered command of the window.
  connect(entry(pop_Ansprechpartner, "Verschieben1", "Verschieben..."), &QAction::triggered, this, [this] {
    // Looked up at the click and not while the menu is built, so a command registered later is
    // found and one removed meanwhile is not run.
    if (const RegisteredCommand* move = registeredMainWindowCommand(QStringLiteral("Verschieben1"));
        move != nullptr && hasRows())
      move->run(window_);
  });
  connect(entry(pop_Ansprechpartner, "AlsAdressehinzufgen1", "Als Adresse hinzufügen"), &QAction::triggered, this,
          &ContactPersonPage::AlsAdressehinzufgen1Click);
  pop_Ansprechpartner->addSeparator();
  connect(entry(pop_Ansprechpartner, "ndernAnzeigen1", "Ändern / Anzeigen..."), &QAction::triggered, this,
          &ContactPersonPage::btn_ap_editClick);
  QMenu* priority = pop_Ansprechpartner->addMenu(text("Priorität"));
  priority->setObjectName(QStringLiteral("Prioritt1Menu"));
  // The submenu's own action gets the entry name, so the lookups by name over kRowEntries reach it
  // like a plain entry.
  priority->menuAction()->setObjectName(QStringLiteral("Prioritt1"));
  connect(entry(priority, "N110", "1."), &QAction::triggered, this, [this] { setPriority(u'1'); });
  connect(entry(priority, "N23", "2."), &QAction::triggered, this, [this] { setPriority(u'2'); });
  connect(entry(priority, "keine1", "keine"), &QAction::triggered, this, [this] { setPriority(u'N'); });
  pop_Ansprechpartner->addSeparator();
  connect(entry(pop_Ansprechpartner, "Lschen1", "Löschen"), &QAction::triggered, this,
          &ContactPersonPage::acAPDelExecute);
  connect(pop_Ansprechpartner, &QMenu::aboutToShow, this, &ContactPersonPage::pop_AnsprechpartnerPopup);
  // Has to follow the creation of the entries, as they are found by object name. The three
  // priority levels are not in kRowEntries and are added separately.
  for (const char* name : kRowEntries) addPageCommand(window_, window_.action(QLatin1String(name)));
  for (const char* name : {"N110", "N23", "keine1"}) addPageCommand(window_, window_.action(QLatin1String(name)));
  pop_AnsprechpartnerPopup();
}

bool ContactPersonPage::hasRows() const { return data_.SQL_AP->Active() && !data_.SQL_AP->IsEmpty(); }

// Gives -1 when the list is closed or empty.
int ContactPersonPage::currentApId() const {
  return hasRows() ? data_.SQL_AP->fieldByName(QStringLiteral("AP_ID")).value().toInt() : -1;
}

void ContactPersonPage::reload() {
  card_.SpeedLoad_APs(true);
  ds_apDataChange();
}

// The card reloads the list in the order chosen.
void ContactPersonPage::ap_sortChange() { card_.Ds_KdrDataChange(); }

void ContactPersonPage::ds_apDataChange() {
  const bool rows = hasRows();
  const bool editor = hasContactPersonEditor();
  // Editing needs both a registered form and a row; the button for a new person below passes true
  // for the row condition, since it works on an empty list as well.
  enableWhenAvailable(window_, btn_ap_edit, editor, rows);
  enableWhenAvailable(window_, Button1, editor, true);
  enablePageCommand(window_, btn_ap_del, rows);
  enablePageCommand(window_, acAPDel, rows);
}

void ContactPersonPage::btn_ap_editClick() {
  // A double click in the grid and the popup entry also end up here, so the button's state is
  // checked as the common rule.
  if (!btn_ap_edit->isEnabled() || !hasRows()) return;
  // The editor is told just that an existing person is meant; which one is settled by setting it
  // in the data module first.
  data_.AP_SetId(currentApId());
  EditContactPerson(true);
  // Runs whatever the editor returned, so the list is queried again after a cancelled edit too.
  data_.DoSQL_AP(data_.CurrentAdressId(), QStringLiteral("PRIOR"));
  ds_apDataChange();
}

void ContactPersonPage::Button1Click() {
  if (!Button1->isEnabled()) return;
  // Unlike editing, this reloads just when the form reports a saved person.
  if (EditContactPerson(false)) reload();
}

void ContactPersonPage::acAPDelExecute() {
  if (!hasRows() || !acAPDel->isEnabled()) return;
  // Id and name are taken before the question appears, so the deletion concerns the person named
  // in it.
  const int apId = currentApId();
  const QString name = data_.SQL_AP->fieldByName(QStringLiteral("APAPInfoName")).asString();
  if (!ui::confirm(text("Möchten Sie den Ansprechpartner \"%s\" und all seine Termine wirklich löschen?")
                       .replace(QStringLiteral("%s"), name)))
    return;
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  // Without a session there is no database to delete from; the command ends without a message and
  // the list stays as it is.
  if (session == nullptr) return;
  // Set after the question has been answered, so the wait cursor does not cover the dialog.
  const ui::WaitCursor wait;
  // A person another user deleted meanwhile: nothing is written, and the
  // list shows what is there now.
  database::DeleteContactPerson(session->IBODatabase, apId);
  reload();
}

// Brings the entries up to date before the menu shows, because registrations and rows may have
// changed since the last time. Entries with a separate implementation also ask for its presence;
// the remaining ones depend on the rows alone.
void ContactPersonPage::pop_AnsprechpartnerPopup() {
  const bool rows = hasRows();
  for (const char* name : kRowEntries) {
    QAction* entry = window_.action(QLatin1String(name));
    if (entry == nullptr) continue;
    if (QLatin1String(name) == QLatin1String("ndernAnzeigen1"))
      enableWhenAvailable(window_, entry, hasContactPersonEditor(), rows);
    else if (QLatin1String(name) == QLatin1String("Prioritt1"))
      for (const char* level : {"Prioritt1", "N110", "N23", "keine1"})
        enableWhenAvailable(window_, window_.action(QLatin1String(level)), bool(contactPersonOperations().setPriority),
                            rows);
    else if (QLatin1String(name) == QLatin1String("Verschieben1"))
      enableWhenAvailable(window_, entry, registeredMainWindowCommand(QLatin1String(name)) != nullptr, rows);
    else if (QLatin1String(name) == QLatin1String("AlsAdressehinzufgen1"))
      enableWhenAvailable(window_, entry, bool(contactPersonOperations().newAddressFromPerson), rows);
    else
      enablePageCommand(window_, entry, rows);
  }
}

void ContactPersonPage::setPriority(QChar priority) {
  const ContactPersonOperations& operations = contactPersonOperations();
  // The operation may be unset, and calling an empty std::function would throw.
  if (!hasRows() || !operations.setPriority) return;
  operations.setPriority(priority);
  ds_apDataChange();
}

void ContactPersonPage::AlsAdressehinzufgen1Click() {
  const ContactPersonOperations& operations = contactPersonOperations();
  if (!hasRows() || !operations.newAddressFromPerson) return;
  operations.newAddressFromPerson();
}

void ContactPersonPage::EMailschreiben1Click() {
  // writeMail is optional as well; without it the entry has no effect. It gets the person's mail
  // address together with the id.
  if (!hasRows() || !writeMail) return;
  writeMail(data_.SQL_AP->fieldByName(QStringLiteral("APEMAIL")).asString(), currentApId());
}

}  // namespace velmora::desk
