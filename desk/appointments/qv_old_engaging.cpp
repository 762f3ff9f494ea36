/*
 * Runs a modal dialog with two pages, overdue appointments and due address lists, of which one at
 * most is visible. The view is created first, then filled with addDueList, and only then passed to
 * ShowOverdueAppointments, because prepare looks at the number of due lists to choose the page.
 * The delete and move commands take appointment ids from the rows, hand them to the services and
 * finish with reload. The refilled tree reports its changes through model signals, and these keep
 * the buttons up to date.
 */
#include "desk/appointments/qv_old_engaging.h"

#include "core/log/velmconsole.h"
#include "desk/appointments/appointment_items.h"
#include "desk/appointments/appointment_services.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(text(caption), parent);
  b->setObjectName(QLatin1String(name));
  // Push buttons in a dialog are auto-default unless told otherwise. Without this, Enter on a
  // focused delete button would press it instead of the default BtnControl.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

Tqv_old_engaging::Tqv_old_engaging(AppointmentServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
  setObjectName(QStringLiteral("qv_old_engaging"));
  try {
    setWindowTitle(text("Startdialog"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(text("Überfällige Termine und fällige Aktionslisten"), this);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);

    TabTermine = new QTabWidget(this);
    TabTermine->setObjectName(QStringLiteral("TabTermine"));
    old_englist = new QTreeWidget;
    old_englist->setObjectName(QStringLiteral("old_englist"));
    old_englist->setRootIsDecorated(false);
    old_englist->setSelectionBehavior(QAbstractItemView::SelectRows);
    old_englist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    old_englist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    old_englist->setHeaderLabels({text("Art"), text("Datum"), text("Uhrzeit"), text("Kunde"), text("Betreff")});
    for (const auto& [column, width] : {std::pair{0, 45}, {1, 70}, {2, 60}, {3, 150}, {4, 190}})
      old_englist->setColumnWidth(column, width);
    TabTermine->addTab(old_englist, text("Überfällige Termine"));
    layout->addWidget(TabTermine, 1);

    TabAktionListen = new QTabWidget(this);
    TabAktionListen->setObjectName(QStringLiteral("TabAktionListen"));
    AktionsListe = new QListWidget;
    AktionsListe->setObjectName(QStringLiteral("AktionsListe"));
    TabAktionListen->addTab(AktionsListe, text("Fällige Aktionslisten"));
    layout->addWidget(TabAktionListen, 1);

    auto* buttons = new QHBoxLayout;
    btn_alldel = button("btn_alldel", "Alle löschen", this);
    btn_del = button("btn_del", "Löschen", this);
    btn_move = button("btn_move", "Verlegen...", this);
    btn_showlist = button("btn_showlist", "Liste anzeigen", this);
    BtnControl = button("BtnControl", "Schließen", this);
    BtnControl->setDefault(true);
    for (QPushButton* b : {btn_alldel, btn_del, btn_move, btn_showlist}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnControl);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(BtnControl, &QPushButton::clicked, this, &Tqv_old_engaging::BtnControlClick);
    connect(btn_alldel, &QPushButton::clicked, this, &Tqv_old_engaging::btn_alldelClick);
    connect(btn_del, &QPushButton::clicked, this, &Tqv_old_engaging::btn_delClick);
    connect(btn_move, &QPushButton::clicked, this, &Tqv_old_engaging::btn_moveClick);
    connect(btn_showlist, &QPushButton::clicked, this, &Tqv_old_engaging::btn_showlistClick);
    connect(AktionsListe, &QListWidget::itemActivated, this, &Tqv_old_engaging::AktionsListeLinkClick);
    connect(AktionsListe, &QListWidget::itemSelectionChanged, this, &Tqv_old_engaging::updateButtons);
    // The services fill the tree without telling the dialog, so its model is watched instead.
    // Added rows arrive as rowsInserted, while clear() on the tree is reported as modelReset;
    // without that connection the buttons would stay enabled over an empty list.
    QAbstractItemModel* rows = old_englist->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &Tqv_old_engaging::updateButtons);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &Tqv_old_engaging::updateButtons);
    connect(rows, &QAbstractItemModel::modelReset, this, &Tqv_old_engaging::updateButtons);
    updateButtons();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" Tqv_old_engaging.FormCreate"));
  }
}

// The lists empty themselves while the dialog's widgets are freed; their
// signals must not reach the handlers of a dialog already half gone.
Tqv_old_engaging::~Tqv_old_engaging() {
  // Two calls are needed because the row signals come from the tree's model, while AktionsListe
  // sends its signals itself.
  old_englist->model()->disconnect(this);
  AktionsListe->disconnect(this);
}

// Passing AktionsListe to the item appends it and makes the list its owner. The id in UserRole is
// what both ways of opening a list read back.
void Tqv_old_engaging::addDueList(int aktionId, const QString& line) {
  auto* item = new QListWidgetItem(line, AktionsListe);
  item->setData(Qt::UserRole, aktionId);
}

void Tqv_old_engaging::showAppointmentButtons(bool shown) {
  for (QPushButton* b : {btn_alldel, btn_del, btn_move}) b->setVisible(shown);
  btn_showlist->setVisible(!shown);
}

// Count decides rather than the rows in old_englist, which may not be loaded yet. Count 3 with one
// due list shows the appointments and "Weiter"; Count 0 with one due list shows the lists and
// "Schließen". With neither, both pages are hidden.
void Tqv_old_engaging::prepare(int Count) {
  const bool appointments = Count > 0;
  const bool lists = AktionsListe->count() > 0;
  TabTermine->setVisible(appointments);
  TabAktionListen->setVisible(!appointments && lists);
  showAppointmentButtons(appointments);
  const bool goOn = appointments && lists;
  BtnControl->setText(text(goOn ? "Weiter" : "Schließen"));
  // The tag tells BtnControlClick what the next press does: 1 turns to the lists, 0 closes the
  // dialog. It has to change together with the caption.
  BtnControl->setProperty("tag", goOn ? 1 : 0);
  updateButtons();
}

// Sets only whether buttons are enabled; which of them are visible is up to
// showAppointmentButtons. The appointment commands depend on rows being there, not on a selection,
// so btn_delClick and btn_moveClick check the selection themselves.
void Tqv_old_engaging::updateButtons() {
  const bool rows = old_englist->topLevelItemCount() > 0;
  for (QPushButton* b : {btn_alldel, btn_del, btn_move}) b->setEnabled(rows);
  btn_showlist->setEnabled(!AktionsListe->selectedItems().isEmpty());
}

void Tqv_old_engaging::BtnControlClick() {
  if (BtnControl->property("tag").toInt() == 0) {
    accept();
    return;
  }
  showAppointmentButtons(false);
  TabTermine->setVisible(false);
  TabAktionListen->setVisible(true);
  BtnControl->setText(text("Schließen"));
  BtnControl->setProperty("tag", 0);
}

// The manager loads into old_englist while the dialog is shown.
void Tqv_old_engaging::reload() {
  // Sets the overdue query again before loading, since another view may have replaced it; loadList
  // alone would then bring in that view's rows.
  services_.buildOverdue();
  services_.loadList(true);
}

// Deletes exactly the appointments the dialog shows: the manager's query may
// have been changed meanwhile, the rows' keys have not.
void Tqv_old_engaging::btn_alldelClick() {
  if (!ui::confirm(text("Alle Termine löschen?"))) return;
  const QList<int> shown = shownAppointmentIds(*old_englist);
  {
    // The inner block ends the wait cursor before the list is reloaded.
    const ui::WaitCursor wait;
    services_.deleteAppointments(shown);
  }
  reload();
}

void Tqv_old_engaging::btn_delClick() {
  // The ids are collected before the question, so the number asked about is the number deleted:
  // three marked rows give one question with 3 in it, then three calls of deleteEngaging.
  const QList<int> selected = selectedAppointmentIds(*old_englist);
  if (selected.isEmpty()) return;
  const ui::WaitCursor wait;
  const QString question = selected.size() == 1 ? text("Möchtest Du diesen Termin löschen?")
                                                : countQuestion("Möchtest Du %d Termine löschen?", selected.size());
  if (!ui::confirm(question)) return;
  for (const int id : selected) services_.deleteEngaging(id);
  reload();
}

void Tqv_old_engaging::btn_moveClick() {
  const QList<int> selected = selectedAppointmentIds(*old_englist);
  if (selected.isEmpty()) return;
  QDate newDate;
  if (!services_.askNewDate(newDate, this)) return;
  const ui::WaitCursor wait;
  moveAppointments(services_, selected, newDate);
  // Runs even if moveAppointments stopped early, so the list shows the new state of the
  // appointments that did move.
  reload();
}

// accept() only marks the modal loop to end; exec returns after this handler does. The dialog is
// therefore hidden but still alive while the address list opens, and ShowOverdueAppointments frees
// it afterwards.
void Tqv_old_engaging::openList(int aktionId) {
  accept();
  hide();
  services_.openAddressList(aktionId);
}

void Tqv_old_engaging::btn_showlistClick() {
  const QList<QListWidgetItem*> chosen = AktionsListe->selectedItems();
  if (chosen.isEmpty()) return;
  openList(chosen.first()->data(Qt::UserRole).toInt());
}

void Tqv_old_engaging::AktionsListeLinkClick(QListWidgetItem* item) {
  if (item != nullptr) openList(item->data(Qt::UserRole).toInt());
}

Tqv_old_engaging* CreateOverdueAppointmentsView(AppointmentServices& services, QWidget* parent) {
  return new Tqv_old_engaging(services, parent);
}

// Takes over the view: the pointer is dead after this call, however the dialog was closed. A null
// view is ignored.
void ShowOverdueAppointments(Tqv_old_engaging* view, int Count) {
  if (view == nullptr) return;
  view->prepare(Count);
  view->exec();
  delete view;
}

}  // namespace velmora::desk
