#include "desk/mainwindow/frm_kdr1.h"

#include "core/agent/merlin.h"
#include "core/controls/shell_open.h"
#include "core/controls/speed_button.h"
#include "core/log/command_line.h"
#include "core/log/velmconsole.h"
#include "core/options/velm_options.h"
#include "core/startup/soft_start.h"
#include "database/rights/common_user_rights.h"
#include "database/rights/system_rights.h"
#include "database/rights/withheld_controls.h"
#include "database/session/progress_window.h"
#include "desk/dialogs/placeholder_text.h"
#include "desk/helpers/list_dialogs.h"
#include "desk/mainwindow/address_card_host.h"
#include "desk/mainwindow/appointment_page.h"
#include "desk/mainwindow/desktop_session.h"
#include "desk/mainwindow/form_placement.h"
#include "desk/mainwindow/main_menu_plan.h"
#include "desk/mainwindow/main_window_scripts.h"
#include "desk/mainwindow/pending_commands.h"
#include "desk/mainwindow/popup_commands.h"
#include "desk/mainwindow/popups_system.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/rights_table.h"
#include "desk/mainwindow/telephony_events.h"
#include "desk/mainwindow/window_rules.h"
#include "desk/masterdata/show_address_types.h"
#include "desk/telephony/tapi_services.h"
#include "desk/telephony/telephony_addon.h"
#include "desk/telephony/telephony_window.h"
#include "platform/os/folders.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <exception>

namespace velmora::desk {

namespace {

QString text(const char* caption) { return ui::translate(caption); }

QString desktopSection(const QString& workstationKey) { return workstationKey + QStringLiteral("\\Desktop"); }

// Runs one step of the start data; an exception is logged with the step's
// prefix and the start goes on.
void guardedStep(const char* prefix, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    core::ConsoleLog(QLatin1String(prefix) + QString::fromUtf8(e.what()), 1);
  }
}

void addMenuEntries(QMenu* menu, const std::vector<MenuNode>& entries) {
  for (const MenuNode& node : entries) {
    if (QLatin1String(node.caption) == QLatin1String("-")) {
      menu->addSeparator()->setObjectName(QLatin1String(node.name));
      continue;
    }
    if (!node.children.empty() || QLatin1String(node.name) == QLatin1String("Briefschreiben1") ||
        QLatin1String(node.name) == QLatin1String("Kundeninformation12") ||
        QLatin1String(node.name) == QLatin1String("Kundenlisten1") ||
        QLatin1String(node.name) == QLatin1String("Briefvorlage1") ||
        QLatin1String(node.name) == QLatin1String("GruppezurAnsichthinzufgen1")) {
      // Submenus; the five named ones are filled by the template, data-field,
      // data-field group and address-list builders.
      QMenu* sub = menu->addMenu(text(node.caption));
      sub->setObjectName(QLatin1String(node.name) + QStringLiteral("Menu"));
      sub->menuAction()->setObjectName(QLatin1String(node.name));
      addMenuEntries(sub, node.children);
      continue;
    }
    QAction* entry = menu->addAction(text(node.caption));
    entry->setObjectName(QLatin1String(node.name));
    entry->setCheckable(node.checkable);
  }
}

}  // namespace

Tfrm_kdr1::Tfrm_kdr1(DesktopSession& session, AddressCardHost* card, QWidget* parent)
    : QMainWindow(parent), session_(session), card_(card) {
  setObjectName(QStringLiteral("frm_kdr1"));
  setWindowTitle(QStringLiteral("Velmora"));
  vmSystemRightsDesktop = new database::TvmSystemRights(this);
  vmSystemRightsDesktop->setObjectName(QStringLiteral("vmSystemRightsDesktop"));
  buildMenus();
  buildPanels();
  telephonyEvents_ = new TelephonyEvents(*this);
  new Tpopups_system(*this, *appointmentPage_);
  appointmentPage_->setServices(nullptr);
  buildStatusBar();
  markPendingCommands();
  wireCommands();
  RegisterRights();
  // The menu "Sprache" is hidden; "Customize" only with script customizing.
  action(QStringLiteral("Sprache1"))->setVisible(false);
  action(QStringLiteral("Customize2"))->setVisible(session_.options().CMode == 1);
  MainMenu1Change();
  updateMinimumSize();
  // The telephony service asks the window whether its telephony is ready.
  setTelephonyReadyCheck([this] { return InitTelephony(false); });
  startTelephony();
  // The assistant stands beside this window's appointment list and points
  // at its buttons, from the greeting of the start data on.
  core::setMerlinMainWindow(this);
  placement_ = new FormPlacement(*this);
  placeWindow();
  InitialData();
  scripts_ = new MainWindowScripts(*this);
  scripts_->runStartScripts();
}

// The page goes first: it follows the list, which reports its rows as it goes.
Tfrm_kdr1::~Tfrm_kdr1() {
  setTelephonyReadyCheck({});
  delete appointmentPage_;
}

void Tfrm_kdr1::setAddressCard(AddressCardHost* card) {
  card_ = card;
  updateMinimumSize();
  updateCardCommands();
  UpdateStatusBar();
}

// A remembered child counts while it exists and keeps the name it was found by.
QObject* Tfrm_kdr1::knownChild(const char* kind, const QString& name) const {
  const auto known = knownChildren_.constFind(QLatin1String(kind) + QLatin1Char(':') + name);
  if (known == knownChildren_.cend() || known->object == nullptr) return nullptr;
  return known->object->objectName() == known->name ? known->object.data() : nullptr;
}

QObject* Tfrm_kdr1::remembered(const char* kind, const QString& name, QObject* found) const {
  if (found != nullptr)
    knownChildren_.insert(QLatin1String(kind) + QLatin1Char(':') + name, {found, found->objectName()});
  return found;
}

QObject* Tfrm_kdr1::component(const QString& name) const {
  if (QObject* known = knownChild("component", name)) return known;
  if (QAction* found = action(name)) return remembered("component", name, found);
  return remembered("component", name, findChild<QObject*>(name));
}

QAction* Tfrm_kdr1::action(const QString& name) const {
  if (QObject* known = knownChild("action", name)) return static_cast<QAction*>(known);
  return static_cast<QAction*>(remembered("action", name, findChild<QAction*>(name)));
}

QMenu* Tfrm_kdr1::menu(const QString& name) const {
  if (QObject* known = knownChild("menu", name)) return static_cast<QMenu*>(known);
  QMenu* found = findChild<QMenu*>(name);
  if (found == nullptr) found = findChild<QMenu*>(name + QStringLiteral("Menu"));
  return static_cast<QMenu*>(remembered("menu", name, found));
}

void Tfrm_kdr1::enableComponent(QObject* component, bool enabled) {
  if (component == nullptr || pendingCommandOwner(component->objectName()) != nullptr) return;
  database::setEnabledUnlessWithheld(component, enabled);
}

void Tfrm_kdr1::enableComponent(const QString& name, bool enabled) { enableComponent(component(name), enabled); }

// ---- building -------------------------------------------------------------

void Tfrm_kdr1::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  for (const MenuNode& top : mainMenuPlan()) {
    QMenu* topMenu = bar->addMenu(text(top.caption));
    topMenu->setObjectName(QLatin1String(top.name) + QStringLiteral("Menu"));
    topMenu->menuAction()->setObjectName(QLatin1String(top.name));
    addMenuEntries(topMenu, top.children);
  }
  for (const MenuNode& popupNode : popupMenuPlan()) {
    auto* popup = new QMenu(text(popupNode.caption), this);
    popup->setObjectName(QLatin1String(popupNode.name));
    addMenuEntries(popup, popupNode.children);
  }
}

void Tfrm_kdr1::buildQuickBar(QWidget* parent) {
  PanelQuickBar1 = new QWidget(parent);
  PanelQuickBar1->setObjectName(QStringLiteral("PanelQuickBar1"));
  QuickBar = new QScrollArea(PanelQuickBar1);
  QuickBar->setObjectName(QStringLiteral("QuickBar"));
  QuickBar->setWidgetResizable(true);
  QuickBar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QuickBar->setFrameShape(QFrame::NoFrame);
  ToolBar1 = new QWidget;
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  auto* row = new QHBoxLayout(ToolBar1);
  row->setContentsMargins(2, 2, 2, 2);
  for (const ButtonNode& node : quickBarPlan()) {
    auto* button = new core::TbnqSpeedButton(ToolBar1);
    button->setObjectName(QLatin1String(node.name));
    button->setCaption(text(node.caption));
    button->setFlat(true);
    if (node.icon != nullptr) {
      button->setGlyph(
          QPixmap(QDir(os::programFolder()).filePath(QStringLiteral("Icons/") + QLatin1String(node.icon))));
      button->setGlyphLayout(core::blGlyphTop);
      button->setSpacing(1);
    }
    button->setMinimumSize(76, 40);
    row->addWidget(button);
  }
  row->addStretch();
  QuickBar->setWidget(ToolBar1);
  auto* layout = new QVBoxLayout(PanelQuickBar1);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(QuickBar);
  PanelQuickBar1->setFixedHeight(52);
}

void Tfrm_kdr1::buildCardButtons(QWidget* parent) {
  auto* row = new QHBoxLayout;
  for (const ButtonNode& node : cardButtonPlan()) {
    auto* button = new core::TbnqSpeedButton(parent);
    button->setObjectName(QLatin1String(node.name));
    button->setCaption(text(node.caption));
    button->setMinimumSize(node.name == QLatin1String("btn_print") ? 90 : 32, 26);
    // Navigation buttons hide at the ends of the walk without moving the others.
    QSizePolicy keepPlace = button->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    button->setSizePolicy(keepPlace);
    row->addWidget(button);
  }
  btn_scr = new QStackedWidget(parent);
  btn_scr->setObjectName(QStringLiteral("btn_scr"));
  const struct {
    const char* page;
    const char* first[2];
    const char* second[2];
  } pages[] = {{"Vorgabe", {"btn_insert", "Neue Adresse"}, {"btn_edit", "Adresse ändern"}},
               {"post", {"btn_post", "Adresse speichern"}, {"btn_cancel", "Adresse verwerfen"}}};
  for (const auto& page : pages) {
    auto* widget = new QWidget(btn_scr);
    widget->setObjectName(QLatin1String(page.page));
    auto* pageRow = new QHBoxLayout(widget);
    pageRow->setContentsMargins(0, 0, 0, 0);
    for (const auto* button : {page.first, page.second}) {
      auto* b = new core::TbnqSpeedButton(widget);
      b->setObjectName(QLatin1String(button[0]));
      b->setCaption(text(button[1]));
      b->setMinimumSize(130, 26);
      pageRow->addWidget(b);
    }
    btn_scr->addWidget(widget);
  }
  row->addWidget(btn_scr);
  row->addStretch();
  auto* layout = qobject_cast<QVBoxLayout*>(parent->layout());
  layout->addLayout(row);
}

void Tfrm_kdr1::buildPanels() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("centralPanel"));
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  buildQuickBar(central);
  column->addWidget(PanelQuickBar1);

  auto* splitter = new QSplitter(Qt::Horizontal, central);
  move_left_panel = new QWidget(splitter);
  move_left_panel->setObjectName(QStringLiteral("move_left_panel"));
  move_left_panel->installEventFilter(this);
  auto* left = new QVBoxLayout(move_left_panel);
  buildCardButtons(move_left_panel);
  left->addStretch();

  move_right_panel = new QWidget(splitter);
  move_right_panel->setObjectName(QStringLiteral("move_right_panel"));
  auto* right = new QVBoxLayout(move_right_panel);
  right->setContentsMargins(0, 0, 0, 0);
  auto* appointments = new QHBoxLayout;
  trm_view = new QComboBox(move_right_panel);
  trm_view->setObjectName(QStringLiteral("trm_view"));
  trm_workerex = new QComboBox(move_right_panel);
  trm_workerex->setObjectName(QStringLiteral("trm_workerex"));
  trm_label_count = new QLabel(move_right_panel);
  trm_label_count->setObjectName(QStringLiteral("trm_label_count"));
  trm_datum = new QLabel(move_right_panel);
  trm_datum->setObjectName(QStringLiteral("trm_datum"));
  for (QWidget* w : std::initializer_list<QWidget*>{trm_view, trm_workerex, trm_label_count, trm_datum})
    appointments->addWidget(w);
  right->addLayout(appointments);
  list_engaging = new QTreeWidget(move_right_panel);
  list_engaging->setObjectName(QStringLiteral("list_engaging"));
  list_engaging->setRootIsDecorated(false);
  list_engaging->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_engaging->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_engaging->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_engaging->setHeaderLabels({text("Art"), text("Datum"), text("Uhrzeit"), text("Kunde"), text("Betreff")});
  // "Betreff" takes the width the others leave.
  for (const auto& [index, width] : {std::pair{0, 60}, {1, 80}, {2, 60}, {3, 120}})
    list_engaging->setColumnWidth(index, width);
  right->addWidget(list_engaging, 1);
  appointmentPage_ = new AppointmentPage(*this, right);

  favinfo = new QTabWidget(move_right_panel);
  favinfo->setObjectName(QStringLiteral("favinfo"));
  auto* contactsPage = new QWidget;
  contactsPage->setObjectName(QStringLiteral("tab_ansprechpartner"));
  ap_sort = new QComboBox(contactsPage);
  ap_sort->setObjectName(QStringLiteral("ap_sort"));
  ap_sort->addItems({text("Priorität"), text("Nachname"), text("Position")});
  favinfo->addTab(contactsPage, text("Ansprechpartner"));
  auto* campaignPage = new QWidget;
  campaignPage->setObjectName(QStringLiteral("tab_telefonaktion"));
  kdr_telaktion = new QComboBox(campaignPage);
  kdr_telaktion->setObjectName(QStringLiteral("kdr_telaktion"));
  kdr_telaktion->addItem(text("keine Telefonaktion aktiv"));
  favinfo->addTab(campaignPage, text("Telefonaktion"));
  auto* ftsPage = new QWidget;
  ftsPage->setObjectName(QStringLiteral("tab_volltext"));
  fts_keywords = new QLineEdit(ftsPage);
  fts_keywords->setObjectName(QStringLiteral("fts_keywords"));
  fts_go = new QPushButton(QStringLiteral("Go!"), ftsPage);
  fts_go->setObjectName(QStringLiteral("fts_go"));
  // The full-text search enables its button when it takes over the page.
  fts_go->setEnabled(false);
  ftsfilter = new QComboBox(ftsPage);
  ftsfilter->setObjectName(QStringLiteral("ftsfilter"));
  ftsfiltertyp = new QComboBox(ftsPage);
  ftsfiltertyp->setObjectName(QStringLiteral("ftsfiltertyp"));
  fts_label1 = new QLabel(ftsPage);
  fts_label1->setObjectName(QStringLiteral("fts_label1"));
  favinfo->addTab(ftsPage, text("Volltextsuche"));
  right->addWidget(favinfo, 1);
  column->addWidget(splitter, 1);
  setCentralWidget(central);
}

void Tfrm_kdr1::buildStatusBar() {
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  for (int i = 0; i < kStatusPanels; ++i) {
    statusPanel[i] = new QLabel(this);
    statusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    statusBar()->addWidget(statusPanel[i], i == 0 ? 1 : 0);
  }
}

void Tfrm_kdr1::markPendingCommands() {
  for (const PendingCommand* c = pendingCommandsBegin(); c != pendingCommandsEnd(); ++c) {
    QObject* target = component(QLatin1String(c->name));
    if (target == nullptr || pendingCommandOwner(target->objectName()) == nullptr) continue;
    target->setProperty("enabled", false);
    setNotYetAvailableNotice(target, true);
  }
  // The replication buttons exist only beside an installed client.
  for (const char* name : {"btn_Mirrodel", "bnqSpeedButton1"})
    if (auto* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(false);
  action(QStringLiteral("Mirrodelclient1"))->setVisible(false);
  action(QStringLiteral("ZuletztbearbeiteteAdresslisteffnen1"))->setVisible(false);
}

void Tfrm_kdr1::wireCommands() {
  const struct {
    const char* name;
    void (Tfrm_kdr1::*slot)();
  } menuCommands[] = {
      {"Benutzerwechseln1", &Tfrm_kdr1::Benutzerwechseln1Click},
      {"Aktualisieren2", &Tfrm_kdr1::Aktualisieren2Click},
      {"Sitzungbeenden1", &Tfrm_kdr1::Sitzungbeenden1Click},
      {"NeuerKunde1", &Tfrm_kdr1::NeuerKunde1Click},
      {"Speichern1", &Tfrm_kdr1::Speichern1Click},
      {"Eingabenverwerfen1", &Tfrm_kdr1::SpeedButton10Click},
      {"Kundelschen1", &Tfrm_kdr1::Kundelschen1Click},
      {"ndern1", &Tfrm_kdr1::ndern1Click},
      {"VorherigerKunde1", &Tfrm_kdr1::btn_vorClick},
      {"NchsterKunde1", &Tfrm_kdr1::btn_weiterClick},
      {"ErsterKunde1", &Tfrm_kdr1::btn_firstClick},
      {"LetzterKunde1", &Tfrm_kdr1::btn_lastClick},
      {"WebSiteffnen1", &Tfrm_kdr1::WebSiteffnen1Click},
      {"frAdresslistendeaktivieren1", &Tfrm_kdr1::frAdresslistendeaktivieren1Click},
      {"frAdresslistenaktivieren1", &Tfrm_kdr1::frAdresslistenaktivieren1Click},
      {"Lernprozesse1", &Tfrm_kdr1::Lernprozesse1Click},
      {"AdressArten1", &Tfrm_kdr1::AdressArten1Click},
      {"Adressartenbearbeiten1", &Tfrm_kdr1::AdressArten1Click},
  };
  for (const auto& command : menuCommands)
    connect(action(QLatin1String(command.name)), &QAction::triggered, this, command.slot);

  const struct {
    const char* name;
    void (Tfrm_kdr1::*slot)();
  } buttonCommands[] = {
      {"btn_insert", &Tfrm_kdr1::NeuerKunde1Click}, {"btn_edit", &Tfrm_kdr1::ndern1Click},
      {"btn_post", &Tfrm_kdr1::Speichern1Click},    {"btn_cancel", &Tfrm_kdr1::SpeedButton10Click},
      {"btn_vor", &Tfrm_kdr1::btn_vorClick},        {"btn_weiter", &Tfrm_kdr1::btn_weiterClick},
      {"btn_first", &Tfrm_kdr1::btn_firstClick},    {"btn_last", &Tfrm_kdr1::btn_lastClick},
      {"btn_bank", &Tfrm_kdr1::btn_bankClick},      {"btn_info", &Tfrm_kdr1::btn_infoClick},
      {"btn_brief", &Tfrm_kdr1::btn_briefClick},    {"btn_kdrliste", &Tfrm_kdr1::btn_kdrlisteClick},
  };
  for (const auto& command : buttonCommands)
    connect(findChild<core::TbnqSpeedButton*>(QLatin1String(command.name)), &core::TbnqSpeedButton::OnClick, this,
            command.slot);

  // The commands the parts above the desk registered.
  for (const RegisteredCommand& registered : registeredMainWindowCommands()) {
    const QString name = registered.name;
    const auto run = [this, name] {
      if (const RegisteredCommand* command = registeredMainWindowCommand(name)) command->run(*this);
    };
    if (QAction* entry = action(name))
      connect(entry, &QAction::triggered, this, run);
    else if (auto* button = findChild<core::TbnqSpeedButton*>(name))
      connect(button, &core::TbnqSpeedButton::OnClick, this, run);
  }

  connect(menu(QStringLiteral("Bearbeiten1")), &QMenu::aboutToShow, this, &Tfrm_kdr1::Bearbeiten1Click);
  connect(menu(QStringLiteral("Stammdaten1")), &QMenu::aboutToShow, this, &Tfrm_kdr1::Stammdaten1Click);
  for (QMenu* top : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
    connect(top, &QMenu::aboutToShow, this, &Tfrm_kdr1::MainMenu1Change);
}

// ---- rights ----------------------------------------------------------------

void Tfrm_kdr1::RegisterRights() {
  vmSystemRightsDesktop->SetUserRights(session_.userRights());
  for (const GuardedRight& right : mainWindowRights()) {
    database::TvmSystemRight* entry = vmSystemRightsDesktop->Add();
    entry->RightID = QLatin1String(right.rightId);
    // Commands that wait for their part join their right when the part
    // enables them (guardComponent); the others now.
    for (const char* name : right.components) {
      QObject* guarded = component(QLatin1String(name));
      if (guarded != nullptr && pendingCommandOwner(guarded->objectName()) == nullptr) entry->AddComponent(guarded);
    }
  }
}

bool Tfrm_kdr1::guardComponent(QObject* guarded) {
  if (guarded == nullptr) return false;
  bool added = false;
  for (int i = 0; i < vmSystemRightsDesktop->count(); ++i) {
    database::TvmSystemRight* entry = vmSystemRightsDesktop->entry(i);
    for (const char* name : mainWindowRights().at(static_cast<std::size_t>(i)).components) {
      if (guarded->objectName() != QLatin1String(name)) continue;
      entry->AddComponent(guarded);
      added = true;
    }
  }
  if (added && vmSystemRightsDesktop->UserRights() != nullptr) vmSystemRightsDesktop->Apply();
  return added;
}

// ---- start data and end of start --------------------------------------------

void Tfrm_kdr1::InitialData() {
  searchResultActive_ = false;
  cardMode_ = kBrowse;
  guardedStep("initialdata #01 error: ", [this] { SetRefreshActive(false); });
  QApplication::processEvents();
  guardedStep("initialdata #02 error: ", [this] {
    ap_sort->setCurrentIndex(0);
    SetReadOnlyMode();
    campaignFlags_[0] = !session_.options().TAkAll;
    campaignFlags_[1] = session_.options().TAkTeam;
    btn_scr->setCurrentIndex(0);
    EndBatchProgress(false);
    trm_view->setCurrentIndex(0);
  });
  QApplication::processEvents();
  guardedStep("initialdata #03 resize error: ", [this] { FormResize(); });
  guardedStep("initialdata #04 error: ", [this] { session_.applyCurrentUser(); });
  // The soft pause lets the window paint before the slower steps.
  if (!core::HasSwitch(QStringLiteral("/nosoftstart"))) core::pauseForPainting();
  if (ui::terminationRequested()) return;
  guardedStep("initialdata #051 error: ", [this] {
    RefreshMenus();
    session_.showGreeting();
  });
  if (ui::terminationRequested()) return;
  guardedStep("initialdata #052 error: ", [this] {
    trm_label_count->setText(appointmentCountText(session_.appointmentLastCount()));
    trm_datum->setText(QLocale(QLocale::German).toString(QDate::currentDate(), QStringLiteral("ddd, d.MM.yyyy")));
    placementKey_ = workstationKey(session_.currentUserName());
    placementActive_ = true;
    restorePlacement();
  });
  QApplication::processEvents();
}

void Tfrm_kdr1::ShowStartupReminders() {
  if (ui::terminationRequested()) return;
  // The reminders given while the user was away, before the list.
  appointmentPage_->NewAppointmentEvent();
  if (!session_.options().viewoldengaging) {
    if (renewAppointments) renewAppointments();
    return;
  }
  show();
  if (showOverdueItems) showOverdueItems();
}

// The window placement lives under the user's workstation key, section
// "Desktop" (FormPlacement), with the width of the left panel. The window's
// place and size are applied as the window is made, before the start data
// first show it: a shown window's frame is not known until the window
// manager has framed it (FormPlacement).
void Tfrm_kdr1::placeWindow() {
  const QRect area = availableArea();
  const QString section = desktopSection(workstationKey(session_.currentUserName()));
  const std::optional<WindowPlacement> kept = FormPlacement::read(section);
  placement_->apply(kept ? placementOnScreen(*kept, area) : firstStartPlacement(area, minimumSize()));
}

void Tfrm_kdr1::restorePlacement() {
  registry::Registry reg;
  if (!reg.OpenKeyReadOnly(desktopSection(placementKey_))) return;
  const QString name = QStringLiteral("move_left_panel.Width");
  const int leftWidth = reg.ValueExists(name) ? reg.ReadString(name).toInt() : -1;
  if (leftWidth > 0) move_left_panel->resize(leftWidth, move_left_panel->height());
}

void Tfrm_kdr1::savePlacement() const {
  if (!placementActive_) return;
  const QString section = desktopSection(placementKey_);
  placement_->write(section);
  registry::Registry reg;
  if (!reg.OpenKey(section, true)) return;
  reg.WriteString(QStringLiteral("move_left_panel.Width"), QString::number(move_left_panel->width()));
}

QRect Tfrm_kdr1::availableArea() const {
  const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  return shown != nullptr ? shown->availableGeometry() : QRect(0, 0, 1280, 800);
}

// The left panel takes a share of the window's width (FormResize); the
// window is never narrower than what gives the panel room for its content,
// so the card's buttons never lie over each other.
void Tfrm_kdr1::updateMinimumSize() {
  setMinimumWidth(minimumWindowWidth(move_left_panel->layout()->minimumSize().width()));
}

// ---- status bar, resize, menus -----------------------------------------------

void Tfrm_kdr1::UpdateStatusBar() {
  const AddressCountStatus status =
      addressCountStatus(addressCount(), session_.searchResultCount(), searchResultActive_);
  searchResultActive_ = status.searchResultActive;
  statusPanel[0]->setText(status.text);
  statusPanel[1]->setText(session_.tenantDescription());
  statusPanel[2]->setText(session_.currentUserName());
}

// The splitter handle and the right side's own margins.
constexpr int kSplitterAndMargins = 24;

void Tfrm_kdr1::FormResize() {
  if (ui::terminationRequested()) return;
  try {
    const bool wide =
        action(QStringLiteral("KleinerDesktop1"))->isChecked() || action(QStringLiteral("MiniDesktop1"))->isChecked();
    const int leftWidth = std::max(0, leftPanelWidth(width(), wide));
    move_left_panel->setFixedWidth(leftWidth);
    // The right side's controls follow the width the window leaves it, not
    // the side's current width: that width is itself held by these fixed
    // widths, so a window made smaller would never give them back.
    const int rightWidth = std::max(0, width() - leftWidth - kSplitterAndMargins);
    trm_workerex->setFixedWidth(std::max(0, rightWidth - trm_view->width() - 250));
    kdr_telaktion->setFixedWidth(std::max(0, rightWidth - 200));
    fts_keywords->setFixedWidth(std::max(0, rightWidth - 250));
    fts_go->move(fts_keywords->geometry().right() + 10, fts_go->y());
    const QWidget* anchor = ftsfiltertyp->currentIndex() != 0 ? static_cast<QWidget*>(ftsfiltertyp) : ftsfilter;
    fts_label1->move(anchor->geometry().right() + 10, fts_label1->y());
    ap_sort->setFixedWidth(std::max(0, rightWidth - 200));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.FormResize"));
  }
}

void Tfrm_kdr1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// Reached once nothing keeps the window open (the card refuses the close
// before it while an input is pending, a serial run goes on or its workers
// run): the placement is kept, the desktop closed, and the program ends with
// the event loop. A window without a card asks about the serial run here.
void Tfrm_kdr1::closeEvent(QCloseEvent* event) {
  if (!mayCloseDuringSerialJob()) {
    event->ignore();
    return;
  }
  try {
    savePlacement();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.FormClose"));
  }
  session_.closeDesktop();
  core::ConsoleLog(QStringLiteral("HALT Velmora"), 1);
  QMainWindow::closeEvent(event);
}

bool Tfrm_kdr1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == move_left_panel && event->type() == QEvent::MouseButtonDblClick) move_left_panelDblClick();
  return QMainWindow::eventFilter(watched, event);
}

void Tfrm_kdr1::MainMenu1Change() {
  action(QStringLiteral("Fenster1"))->setVisible(true);
  action(QStringLiteral("Desktop1"))->setVisible(false);
}

void Tfrm_kdr1::Bearbeiten1Click() {
  enablePopupCommand("Briefvorlage1", menu(QStringLiteral("Briefvorlage1")),
                     browsing() && session_.hasTemplates() && serialJobIdle_);
  enablePopupCommand("Kundenlisten1", menu(QStringLiteral("Kundenlisten1")), browsing() && session_.hasCampaigns());
}

// A command that opens a menu works only while the menu offers something to
// choose; until its builder fills it, it is disabled with the notice.
void Tfrm_kdr1::enablePopupCommand(const char* name, QMenu* popup, bool enabled) {
  QObject* command = component(QLatin1String(name));
  const bool usable = popup != nullptr && hasUsableEntry(*popup);
  enableComponent(command, enabled && usable);
  setNotYetAvailableNotice(command, !usable);
}

void Tfrm_kdr1::Stammdaten1Click() {
  enableComponent(QStringLiteral("Briefvorlagen1"), serialJobIdle_);
  action(QStringLiteral("DatenfelderundGruppen1"))->setVisible(true);
}

void Tfrm_kdr1::AddressDataChanged() {
  updateCardCommands();
  Q_EMIT addressDataChanged();
}

void Tfrm_kdr1::RefreshMenus() {
  Q_EMIT menusRefreshing();
  updateCardCommands();
  appointmentPage_->FillAppointmentUsers();
  UpdateStatusBar();
}

int Tfrm_kdr1::addressCount() const {
  return card_ != nullptr && card_->addressDataActive() ? card_->addressCount() : 0;
}

bool Tfrm_kdr1::browsing() const { return card_ == nullptr || card_->isBrowsing(); }

// The card's commands by state: browse with or without rows, or input.
void Tfrm_kdr1::updateCardCommands() {
  const bool input = !browsing();
  const bool rows = addressCount() > 0;
  const bool haveCard = card_ != nullptr;
  enableComponent(QStringLiteral("NeuerKunde1"), haveCard && !input);
  enableComponent(QStringLiteral("btn_insert"), haveCard && !input);
  enableComponent(QStringLiteral("Benutzer1"), !input);
  enableComponent(QStringLiteral("Speichern1"), haveCard && input);
  enableComponent(QStringLiteral("Eingabenverwerfen1"), haveCard && input);
  enableComponent(QStringLiteral("btn_post"), haveCard && input);
  enableComponent(QStringLiteral("btn_cancel"), haveCard && input);
  const bool browseRows = !input && rows;
  for (const char* name :
       {"ndern1", "btn_edit", "Kundelschen1", "Drucken1", "Kunde1", "Navigation1", "WebSiteffnen1", "btn_vor",
        "btn_weiter", "btn_first", "btn_last", "frAdresslistendeaktivieren1", "frAdresslistenaktivieren1"})
    enableComponent(QLatin1String(name), browseRows);
  for (const RegisteredCommand& registered : registeredMainWindowCommands())
    enableComponent(registered.name, registered.enabling == CommandEnabling::Always || (haveCard && browseRows));
  telephonyEvents_->updateCommands(haveCard && browseRows);
  enablePopupCommand("btn_bank", menu(QStringLiteral("pop_business")), browseRows);
  enablePopupCommand("btn_info", infoPopup(), browseRows);
  enablePopupCommand("btn_brief", menu(QStringLiteral("pop_vorlage")), browseRows);
  enablePopupCommand("btn_kdrliste", menu(QStringLiteral("pop_kdrlists")), browseRows);
  enablePopupCommand("Kundenlisten1", menu(QStringLiteral("Kundenlisten1")), browseRows);
  enablePopupCommand("Briefschreiben1", menu(QStringLiteral("Briefschreiben1")), browseRows);
  enablePopupCommand("Kundeninformation12", menu(QStringLiteral("Kundeninformation12")), browseRows);
  favinfo->setEnabled(browseRows);
  UpdateNavigation();
  if (browseRows) {
    const bool locked = card_->marketingLock() != 0;
    action(QStringLiteral("frAdresslistendeaktivieren1"))->setVisible(locked);
    action(QStringLiteral("frAdresslistenaktivieren1"))->setVisible(!locked);
  }
}

void Tfrm_kdr1::SetInputMode() {
  if (card_) card_->setInputMode();
  updateCardCommands();
}

void Tfrm_kdr1::SetReadOnlyMode() {
  if (card_) card_->setReadOnlyMode();
  updateCardCommands();
}

void Tfrm_kdr1::SetRefreshActive(bool active) {
  refreshActive_ = active;
  if (card_) card_->setRefreshActive(active);
}

void Tfrm_kdr1::SetSearchResultActive(bool active) {
  searchResultActive_ = active && session_.options().UseQDataSet;
  UpdateStatusBar();
}

// ---- batch progress ----------------------------------------------------------

void Tfrm_kdr1::BeginBatchProgress(const QString& Caption, const QString& Info, int Max) {
  database::CloseProgressWindow();
  database::ShowProgressWindow(Max);
  database::StepProgressWindow(0, Caption + QLatin1Char(' ') + Info);
  hide();
}

void Tfrm_kdr1::StepBatchProgress(int Step, const QString& Info) { database::StepProgressWindow(Step, Info); }

void Tfrm_kdr1::EndBatchProgress(bool RefreshReminders) {
  database::CloseProgressWindow();
  show();
  serialJobIdle_ = true;
  if (RefreshReminders && renewAppointments) renewAppointments();
  activateWindow();
  repaint();
}

// ---- commands ----------------------------------------------------------------

void Tfrm_kdr1::ChangeUser() {
  session_.rememberLogin();
  session_.runLogin();
  if (card_ == nullptr || !card_->addressDataActive()) session_.reconnectRemembered();
}

void Tfrm_kdr1::Benutzerwechseln1Click() { ChangeUser(); }

void Tfrm_kdr1::Aktualisieren2Click() {
  session_.softRestart();
  RefreshMenus();
}

void Tfrm_kdr1::Sitzungbeenden1Click() { close(); }

void Tfrm_kdr1::NeuerKunde1Click() {
  if (card_ == nullptr) return;
  card_->newAddress();
  if (browsing()) return;  // the new row could not be started
  findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_post"))->setCaption(text("Adresse speichern"));
  findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_cancel"))->setCaption(text("Adresse verwerfen"));
  cardMode_ = kNew;
  btn_scr->setCurrentIndex(1);
  updateCardCommands();
}

void Tfrm_kdr1::Speichern1Click() {
  if (card_ == nullptr) return;
  card_->saveAddress();
  if (!card_->isBrowsing()) return;  // the check kept the form open
  returnToBrowse();
}

void Tfrm_kdr1::SpeedButton10Click() {
  if (card_ == nullptr) return;
  card_->cancelInput();
  if (!card_->isBrowsing()) return;  // "Nein": the input and its buttons stay
  returnToBrowse();
}

bool Tfrm_kdr1::CancelInput(bool Ask) {
  if (browsing()) return true;
  // The card's discard asks before it drops the input.
  if (Ask) SpeedButton10Click();
  return browsing();
}

void Tfrm_kdr1::returnToBrowse() {
  cardMode_ = kBrowse;
  btn_scr->setCurrentIndex(0);
  updateCardCommands();
  UpdateStatusBar();
}

void Tfrm_kdr1::Kundelschen1Click() {
  if (card_ == nullptr || addressCount() == 0) return;
  card_->deleteAddress();
  updateCardCommands();
  UpdateStatusBar();
}

void Tfrm_kdr1::ndern1Click() {
  if (card_ == nullptr || addressCount() == 0) return;
  typeBeforeEdit_ = card_->currentType();
  addressTypesReloaded = false;
  SetRefreshActive(false);
  card_->beginEdit();
  SetInputMode();
  findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_post"))->setCaption(text("Änderung speichern"));
  findChild<core::TbnqSpeedButton*>(QStringLiteral("btn_cancel"))->setCaption(text("Änderung verwerfen"));
  btn_scr->setCurrentIndex(1);
  cardMode_ = kEdit;
  updateCardCommands();
}

void Tfrm_kdr1::move_left_panelDblClick() {
  if (addressCount() == 0) return;
  if (browsing())
    ndern1Click();
  else
    Speichern1Click();
}

void Tfrm_kdr1::navigate(int searchDirection, int move) {
  // Moving away from a row in input would post it past the save's checks.
  if (card_ == nullptr || !browsing()) return;
  if (!NavigateSearchResult(searchDirection)) card_->moveAddress(static_cast<AddressMove>(move));
  UpdateNavigation();
}

// "Nächster Kunde" shows unless the walk stands at its last address,
// "Vorheriger Kunde" unless at its first; "Letzter Kunde" and "Erster Kunde"
// follow them. The walk is the search result while it is open and the
// option UseQDataSet is on, else the address dataset. The buttons keep
// their place while hidden; the menu entries are disabled instead.
void Tfrm_kdr1::UpdateNavigation() {
  bool atFirst = true;
  bool atLast = true;
  if (session_.options().UseQDataSet && session_.searchResultCount() >= 0) {
    atFirst = session_.searchResultAtFirst();
    atLast = session_.searchResultAtLast();
  } else if (card_ != nullptr && card_->addressDataActive()) {
    atFirst = card_->atFirstAddress();
    atLast = card_->atLastAddress();
  }
  const bool browseRows = browsing() && addressCount() > 0;
  const struct {
    const char* button;
    const char* entry;
    bool shown;
  } steps[] = {{"btn_vor", "VorherigerKunde1", !atFirst},
               {"btn_first", "ErsterKunde1", !atFirst},
               {"btn_weiter", "NchsterKunde1", !atLast},
               {"btn_last", "LetzterKunde1", !atLast}};
  for (const auto& step : steps) {
    if (auto* button = findChild<QWidget*>(QLatin1String(step.button))) button->setVisible(step.shown);
    enableComponent(QLatin1String(step.entry), browseRows && step.shown);
  }
}

void Tfrm_kdr1::btn_vorClick() { navigate(1, static_cast<int>(AddressMove::Prior)); }
void Tfrm_kdr1::btn_weiterClick() { navigate(0, static_cast<int>(AddressMove::Next)); }
void Tfrm_kdr1::btn_firstClick() { navigate(3, static_cast<int>(AddressMove::First)); }
void Tfrm_kdr1::btn_lastClick() { navigate(2, static_cast<int>(AddressMove::Last)); }

void Tfrm_kdr1::WebSiteffnen1Click() {
  if (card_ == nullptr) return;
  const QString address = card_->webAddress();
  if (address.isEmpty() || !core::IsWebAddress(address)) return;
  core::OpenWebSite(address, this);
}

void Tfrm_kdr1::frAdresslistendeaktivieren1Click() {
  if (card_) card_->setAddressLock(1);
  updateCardCommands();
}

void Tfrm_kdr1::frAdresslistenaktivieren1Click() {
  if (card_) card_->setAddressLock(0);
  updateCardCommands();
}

void Tfrm_kdr1::Lernprozesse1Click() { ShowAbout(); }

// The editor reloads the card's address-type list when it closes.
void Tfrm_kdr1::AdressArten1Click() { ShowAddressTypes(); }

// ---- telephony -------------------------------------------------------------------

bool Tfrm_kdr1::InitTelephony(bool Force) {
  TelephonyAddon* addon = telephonyAddon();
  if (addon == nullptr) return false;
  try {
    if (addon->LineOpen()) return true;
    if (!Force && (!session_.options().UseCTI || GetTapiServices() == nullptr)) return false;
    const bool opened = addon->OpenLine();
    statusPanel[5]->setText(addon->HasCallerId() ? text("Ruferkennung") : text("Keine Ruferk."));
    if (!opened && addon->ConfiguredLineName().isEmpty()) {
      if (ui::messageDlg(text("Die Telefon-Unterstützung wurde noch nicht eingerichtet. Möchten Sie die "
                              "Einstellungen jetzt vornehmen?"),
                         ui::MessageKind::Information, ui::Button::Yes | ui::Button::No) == ui::mrYes)
        addon->ShowConfigAssistant(this);
      return false;
    }
    return addon->LineOpen();
  } catch (const std::exception&) {
    if (ui::messageDlg(text("Das Telefon ist im Moment nicht bereit den angeforderten Vorgang durchzuführen. Klicken "
                            "Sie auf [Ignorieren] und probieren Sie es damit gleich nocheinmal."),
                       ui::MessageKind::Error, ui::Button::Abort | ui::Button::Ignore) == ui::mrIgnore)
      return InitTelephony(false);
    return false;
  }
}

// With the option UseCTI on, the telephony starts with the window; the
// error picture tells when it could not.
void Tfrm_kdr1::startTelephony() {
  if (!session_.options().UseCTI) return;
  telephonyEvents_->cti_tapierror->setVisible(!InitTelephony(false));
}

void Tfrm_kdr1::telephonyAddonAttached() {
  startTelephony();
  updateCardCommands();
}

// ---- quick-bar popups ----------------------------------------------------------

void Tfrm_kdr1::popupUnder(const char* buttonName, QMenu* popup) {
  auto* button = findChild<QWidget*>(QLatin1String(buttonName));
  if (button == nullptr || popup == nullptr) return;
  QuickBarGeometry g;
  g.windowTopLeft = geometry().topLeft();
  g.panelTop = PanelQuickBar1->y();
  g.buttonTopLeft = button->pos();
  g.buttonHeight = button->height();
  g.scrollPosition = QuickBar->horizontalScrollBar()->value();
  popup->popup(quickBarPopupPosition(g));
}

void Tfrm_kdr1::btn_bankClick() { popupUnder("btn_bank", menu(QStringLiteral("pop_business"))); }

// Without data fields the data-field popup holds nothing to choose: the
// popup for creating one opens instead.
QMenu* Tfrm_kdr1::infoPopup() const {
  QMenu* kdrinfo = menu(QStringLiteral("pop_kdrinfo"));
  return kdrinfo->actions().isEmpty() ? menu(QStringLiteral("pop_info_edit")) : kdrinfo;
}

void Tfrm_kdr1::btn_infoClick() { popupUnder("btn_info", infoPopup()); }

void Tfrm_kdr1::btn_briefClick() { popupUnder("btn_brief", menu(QStringLiteral("pop_vorlage"))); }

void Tfrm_kdr1::btn_kdrlisteClick() { popupUnder("btn_kdrliste", menu(QStringLiteral("pop_kdrlists"))); }

}  // namespace velmora::desk
