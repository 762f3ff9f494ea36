#include "desk/mainwindow/appointment_page.h"

#include "core/agent/merlin.h"
#include "core/controls/icon_holder.h"
#include "core/controls/speed_button.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "desk/appointments/appointment_items.h"
#include "desk/appointments/appointment_services.h"
#include "desk/appointments/qd_trm_setsym.h"
#include "desk/appointments/qv_old_engaging.h"
#include "desk/appointments/trm_symbole.h"
#include "desk/dialogs/not_yet_available.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/window_rules.h"
#include "platform/ui/message_service.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

const char* const kDeletedElsewhere =
    "Der/Die Termin/Adresse wurde von einem anderen Benutzer gelöscht. Die Ereignis-Liste wurde aktualisiert.";

// The commands of the page the main menu and the quick bar carry.
const char* const kWindowCommands[] = {"AlteTermineansehen1", "erminsymbolendern1", "btn_neteng"};

}  // namespace

AppointmentPage::AppointmentPage(Tfrm_kdr1& window, QVBoxLayout* column) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("AppointmentPage"));
  window_.trm_view->clear();
  window_.trm_view->addItems({text("Heute"), text("Heute+Morgen"), text("Woche"), text("Monat"), text("Auswahl..."),
                              text("Überfällige Termine")});
  buildButtons(column);
  window_.list_engaging->setIconSize(QSize(TtrmSymbole::kWidth, TtrmSymbole::kHeight));
  window_.list_engaging->setContextMenuPolicy(Qt::CustomContextMenu);
}

void AppointmentPage::buildButtons(QVBoxLayout* column) {
  auto* row = new QHBoxLayout;
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
  } buttons[] = {{&btn_trm_edit, "btn_trm_edit", "Ändern / Anzeigen..."},
                 {&btn_trm_move, "btn_trm_move", "Verlegen..."},
                 {&btn_trm_del, "btn_trm_del", "Löschen"},
                 {&btnengprint, "btnengprint", "Drucken.."}};
  for (const auto& b : buttons) {
    *b.button = new QPushButton(text(b.caption), window_.move_right_panel);
    (*b.button)->setObjectName(QLatin1String(b.name));
    (*b.button)->setEnabled(false);
    row->addWidget(*b.button);
  }
  row->addStretch();
  column->addLayout(row);
}

// After the popups exist: the handlers of the page's controls and commands.
void AppointmentPage::wire() {
  QTreeWidget* list = window_.list_engaging;
  connect(list, &QTreeWidget::itemSelectionChanged, this, &AppointmentPage::list_engagingChange);
  QAbstractItemModel* rows = list->model();
  connect(rows, &QAbstractItemModel::rowsInserted, this, &AppointmentPage::list_engagingChange);
  connect(rows, &QAbstractItemModel::rowsRemoved, this, &AppointmentPage::list_engagingChange);
  connect(rows, &QAbstractItemModel::modelReset, this, &AppointmentPage::list_engagingChange);
  connect(list, &QTreeWidget::itemDoubleClicked, this, &AppointmentPage::list_engagingDblClick);
  connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
    if (QMenu* menu = popup()) menu->popup(list->viewport()->mapToGlobal(at));
  });
  connect(btn_trm_edit, &QPushButton::clicked, this, &AppointmentPage::btn_trm_editClick);
  connect(btn_trm_move, &QPushButton::clicked, this, &AppointmentPage::btn_trm_moveClick);
  connect(btn_trm_del, &QPushButton::clicked, this, &AppointmentPage::btn_trm_delClick);
  connect(window_.trm_view, &QComboBox::activated, this, &AppointmentPage::trm_viewChange);
  connect(window_.trm_workerex, &QComboBox::activated, this, &AppointmentPage::trm_workerexChange);
  connect(window_.action(QStringLiteral("AlteTermineansehen1")), &QAction::triggered, this,
          &AppointmentPage::AlteTermineansehen1Click);
  connect(window_.action(QStringLiteral("erminsymbolendern1")), &QAction::triggered, this,
          &AppointmentPage::EditSymbols);
  if (auto* reminder = window_.findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_neteng"))) {
    connect(reminder, &core::TbnqSpeedButton::OnClick, this, &AppointmentPage::btn_netengClick);
    reminder->setVisible(false);
  }
  if (core::TIconHolder* holder = core::IconHolder())
    connect(holder, &core::TIconHolder::reminderBlinkStep, this, [this](quint8 phase) {
      auto* reminder = window_.findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_neteng"));
      const core::TIconHolder* icons = core::IconHolder();
      if (reminder == nullptr || icons == nullptr) return;
      const int picture = phase == 0 ? 1 : phase == 1 ? 0 : -1;
      reminder->setGlyph(picture >= 0 && picture < icons->btn_neteng_res.size() ? icons->btn_neteng_res.at(picture)
                                                                                : QPixmap());
    });
}

void AppointmentPage::setServices(AppointmentServices* services) {
  if (services_ == nullptr && services != nullptr) wire();
  services_ = services;
  enableCommands();
  list_engagingChange();
}

void AppointmentPage::enableCommands() {
  for (const char* name : kWindowCommands) {
    QObject* command = window_.component(QLatin1String(name));
    window_.enableComponent(command, services_ != nullptr);
    setNotYetAvailableNotice(command, services_ == nullptr);
  }
}

QMenu* AppointmentPage::reminders() const { return window_.menu(QStringLiteral("pop_nem")); }
QMenu* AppointmentPage::popup() const { return window_.menu(QStringLiteral("pop_trm_lst1")); }

// ---- the list ------------------------------------------------------------------

void AppointmentPage::list_engagingChange() {
  const QTreeWidget* list = window_.list_engaging;
  const bool items = services_ != nullptr && list->topLevelItemCount() > 0;
  const bool selected = items && !list->selectedItems().isEmpty();
  for (QObject* command : std::initializer_list<QObject*>{
           btn_trm_edit, btn_trm_move, btn_trm_del, window_.action(QStringLiteral("trm_pop_Aendern")),
           window_.action(QStringLiteral("trm_pop_Verlegen")), window_.action(QStringLiteral("trm_pop_Loeschen"))})
    window_.enableComponent(command, selected);
  window_.trm_label_count->setText(appointmentCountText(services_ != nullptr ? services_->lastCount() : -1));
}

void AppointmentPage::list_engagingDblClick() {
  const QList<QTreeWidgetItem*> selected = selectedAppointments(*window_.list_engaging);
  if (services_ == nullptr || selected.isEmpty()) return;
  const ui::WaitCursor wait;
  try {
    const AddressLookup found = services_->locateAddress(addressIdOf(selected.first()), false);
    if (found == AddressLookup::NotFound) throw std::runtime_error("address not found");
    const core::TvelmOptions& options = window_.session().options();
    if (found == AddressLookup::Company && options.ViewAP)
      if (QWidget* contacts = window_.favinfo->findChild<QWidget*>(QStringLiteral("tab_ansprechpartner")))
        window_.favinfo->setCurrentWidget(contacts);
    if (options.ViewContact)
      if (QAction* contacts = window_.action(QStringLiteral("KontaktefrdiesenKundenansehen1"));
          contacts != nullptr && contacts->isEnabled())
        contacts->trigger();
  } catch (const std::exception&) {
    core::ConsoleLog(text("Adresse nicht gefunden. Bitte [Ignorieren] und [F5] drücken."), 2);
  }
}

bool AppointmentPage::openAppointment(int addressId, int appointmentId, bool cancelEnabled) {
  if (services_->locateAddress(addressId, true) == AddressLookup::NotFound) return false;
  if (!services_->locateAppointment(appointmentId)) throw std::runtime_error("dosql_terminlocate failed");
  services_->showAppointments(false, true, cancelEnabled, -1);
  return true;
}

void AppointmentPage::btn_trm_editClick() {
  const QList<QTreeWidgetItem*> selected = selectedAppointments(*window_.list_engaging);
  if (services_ == nullptr || selected.isEmpty()) return;
  try {
    const int addressId = addressIdOf(selected.first());
    const int appointmentId = appointmentIdOf(selected.first());
    openAppointment(addressId, appointmentId, true);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.btn_trm_edit"));
  }
}

void AppointmentPage::btn_trm_moveClick() {
  const QList<int> selected = selectedAppointmentIds(*window_.list_engaging);
  if (services_ == nullptr || selected.isEmpty()) return;
  QDate newDate;
  if (!services_->askNewDate(newDate, &window_)) return;
  const ui::WaitCursor wait;
  if (!moveAppointments(*services_, selected, newDate)) {
    services_->refresh();
    return;
  }
  services_->keepPosition();
  services_->refresh();
}

void AppointmentPage::btn_trm_delClick() {
  const QList<QTreeWidgetItem*> selected = selectedAppointments(*window_.list_engaging);
  if (services_ == nullptr || selected.isEmpty()) return;
  const ui::WaitCursor wait;
  const bool protocol = window_.session().options().AppProtocol;
  QString question;
  if (selected.size() == 1)
    question = protocol ? text("Wurde dieser Termin erledigt?")
                        : text("Möchten Sie den Termin \"%s\" wirklich löschen?")
                              .replace(QStringLiteral("%s"), selected.first()->text(4));
  else
    question = countQuestion(
        protocol ? "Möchten Sie %d Termine auf erledigt setzen?" : "Möchtest Du %d Termine löschen?", selected.size());
  const QList<int> ids = selectedAppointmentIds(*window_.list_engaging);
  if (ui::confirm(question))
    for (const int id : ids) services_->deleteEngaging(id);
  services_->keepPosition();
  services_->refresh();
}

// ---- period and user --------------------------------------------------------------

void AppointmentPage::trm_viewChange() {
  if (services_ == nullptr || services_->isLoading()) return;
  switch (window_.trm_view->currentIndex()) {
    case 0: services_->showToday(); break;
    case 1: services_->showTodayTomorrow(); break;
    case 2: services_->showWeek(); break;
    case 3: ShowCurrentMonth(); break;
    case 4: services_->chooseView(&window_); break;
    case 5: services_->showOverdue(); break;
    default: break;
  }
}

void AppointmentPage::ShowView(int index) {
  window_.trm_view->setCurrentIndex(index);
  trm_viewChange();
}

void AppointmentPage::ShowCurrentMonth() {
  if (services_ == nullptr) return;
  const QDate today = QDate::currentDate();
  services_->showMonth(today.month(), today.year());
}

void AppointmentPage::trm_workerexChange() {
  if (services_ == nullptr || window_.trm_workerex->currentIndex() < 0) return;
  services_->setUser(window_.trm_workerex->currentData().toInt());
  services_->refresh();
}

void AppointmentPage::FillAppointmentUsers() {
  if (services_ == nullptr) return;
  QComboBox* box = window_.trm_workerex;
  const QSignalBlocker quiet(box);
  try {
    box->clear();
    for (const AppointmentUser& user : services_->users()) box->addItem(user.caption, user.id);
    box->setCurrentIndex(box->findText(window_.session().currentUserName()));
  } catch (const std::exception&) {
    // The box stays as far as it was filled.
  }
}

void AppointmentPage::NewAppointment() {
  if (QAction* neu = window_.action(QStringLiteral("Neu1")); neu != nullptr && neu->isEnabled()) neu->trigger();
}

// ---- overdue appointments -----------------------------------------------------------

bool AppointmentPage::ShowOverdueItems() {
  if (services_ == nullptr) return false;
  services_->stopLoading();
  int count = 0;
  std::vector<AppointmentServices::DueList> lists;
  {
    const ui::WaitCursor wait;
    count = services_->beginOverdue();
    lists = services_->dueAddressLists();
  }
  const bool shown = count > 0 || !lists.empty();
  if (shown) {
    Tqv_old_engaging* view = CreateOverdueAppointmentsView(*services_, &window_);
    view->old_englist->setIconSize(QSize(TtrmSymbole::kWidth, TtrmSymbole::kHeight));
    services_->setListView(view->old_englist);
    services_->loadList(true);
    if (count > 0)
      core::Merlin_DoRandom_AndSay(
          {QStringLiteral("Read")},
          text("Du hast noch %s unerledigte Termine.").replace(QStringLiteral("%s"), QString::number(count)));
    for (const AppointmentServices::DueList& list : lists) view->addDueList(list.aktionId, list.line);
    // The manager leaves the dialog's list before the dialog goes.
    connect(view, &QDialog::finished, this, [this] {
      services_->stopLoading();
      services_->setListView(window_.list_engaging);
    });
    ShowOverdueAppointments(view, count);
  }
  services_->endOverdue();
  if (shown)
    services_->loadList(true);
  else
    services_->refresh();
  return shown;
}

void AppointmentPage::AlteTermineansehen1Click() {
  if (!ShowOverdueItems())
    core::Merlin_DoRandom_AndSay({QStringLiteral("Blink")}, text("Es sind keine unerledigten Termine vorhanden."));
}

// ---- reminders --------------------------------------------------------------------

void AppointmentPage::ShowReminderButton(bool shown) {
  auto* reminder = window_.findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_neteng"));
  if (reminder == nullptr) return;
  reminder->setVisible(shown);
  if (core::TIconHolder* holder = core::IconHolder()) {
    if (shown)
      holder->btn_neteng_timer->start();
    else
      holder->btn_neteng_timer->stop();
  }
  if (shown) window_.QuickBar->horizontalScrollBar()->setValue(reminder->x());
}

void AppointmentPage::btn_netengClick() { window_.popupUnder("btn_neteng", reminders()); }

void AppointmentPage::NewAppointmentEvent() {
  QMenu* menu = reminders();
  if (services_ == nullptr || menu == nullptr) return;
  // The entry's click runs after the menu closed: opening it rebuilds the menu.
  const QPointer<AppointmentPage> self(this);
  const int count = services_->fillReminderMenu(menu, [self](QAction* chosen) {
    const QPointer<QAction> entry(chosen);
    QMetaObject::invokeMethod(
        self,
        [self, entry] {
          if (self && entry) self->ReminderItemClick(entry);
        },
        Qt::QueuedConnection);
  });
  if (count == 0) {
    ShowReminderButton(false);
    menu->clear();
    return;
  }
  ShowReminderButton(true);
  services_->refresh();
  core::Merlin_Alternate({QStringLiteral("Suggest"), QStringLiteral("Acknowledge")},
                         text("Es sind ungelesene Erinnerungen vorhanden..."));
}

void AppointmentPage::ReminderItemClick(QAction* entry) {
  if (services_ == nullptr || entry == nullptr) return;
  const QVariantList keys = entry->data().toList();
  if (keys.size() < 2) return;
  const int appointmentId = keys.at(0).toInt();
  const int addressId = keys.at(1).toInt();
  bool found = false;
  try {
    found = services_->locateAddress(addressId, true) != AddressLookup::NotFound &&
            services_->locateAppointment(appointmentId);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.ReminderItemClick"));
  }
  if (!found) {
    NewAppointmentEvent();
    ui::messageDlg(text(kDeletedElsewhere), ui::MessageKind::Information, ui::Button::Ok);
    return;
  }
  QMenu* menu = reminders();
  if (menu->actions().size() < 2) ShowReminderButton(false);
  menu->removeAction(entry);
  entry->deleteLater();
  services_->showAppointments(false, true, false, -1);
}

// ---- symbols -------------------------------------------------------------------------

void AppointmentPage::LoadSymbols() {
  QList<QPixmap> pictures;
  if (window_.session().options().UseOwnSymbols) {
    TtrmSymbole own;
    try {
      own.LoadFromIni();
    } catch (const std::exception& e) {
      core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.LoadSymbols"));
    }
    pictures = own.AddToImageList();
    core::ConsoleLog(QStringLiteral("info: use own symbols"), 5);
  } else {
    if (const core::TIconHolder* holder = core::IconHolder()) pictures = holder->trm_images;
    core::ConsoleLog(QStringLiteral("info: use std symbols"), 5);
  }
  symbolImages_.clear();
  for (const QPixmap& picture : pictures) symbolImages_ << QIcon(picture);
  Q_EMIT symbolsChanged();
}

void AppointmentPage::EditSymbols() {
  const bool own = window_.session().options().UseOwnSymbols;
  AppointmentServices* services = services_;
  EditAppointmentSymbols(
      own,
      [services](bool on) {
        if (services) services->storeUseOwnSymbols(on);
      },
      &window_);
  LoadSymbols();
  if (services_ != nullptr) services_->refresh();
}

}  // namespace velmora::desk
