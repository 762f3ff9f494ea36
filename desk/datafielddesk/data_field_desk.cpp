#include "desk/datafielddesk/data_field_desk.h"

#include "core/agent/merlin.h"
#include "core/controls/band_bar.h"
#include "core/controls/speed_button.h"
#include "core/log/velmconsole.h"
#include "database/datafields/sql_datenfelder.h"
#include "database/datamodule/data_module.h"
#include "database/rights/common_user_rights.h"
#include "database/session/system_data.h"
#include "database/users/velm_user.h"
#include "desk/addresscard/address_card.h"
#include "desk/datafieldforms/frm_eigenschaft.h"
#include "desk/datafieldforms/qv_datenfelder.h"
#include "desk/datafieldforms/qv_kdrinfo.h"
#include "desk/datafields/datenfeld_gruppe.h"
#include "desk/datafields/group_frames.h"
#include "desk/datafields/group_manager.h"
#include "desk/datafields/group_menu.h"
#include "desk/datafields/gruppen.h"
#include "desk/desktops/active_desktops.h"
#include "desk/desktops/layout_documents.h"
#include "desk/dialogs/not_yet_available.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/window_rules.h"
#include "desk/quicksearch/quick_search.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/widgets/data_source.h"
#include "platform/ui/message_service.h"
#include "platform/ui/termination.h"
#include "platform/ui/translate.h"
#include "platform/ui/wait_cursor.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>

#include <stdexcept>

namespace velmora::desk {

namespace {

// Up to this many customer-information fields get an entry each; more go
// into "Alle...".
constexpr int kMenuFields = 32;

}  // namespace

TDataFieldDesk::TDataFieldDesk(Tfrm_kdr1& window, TAddressCard& card, database::TDATA& data,
                               database::TSYSTEMDATA& session, database::TvmCommonUserRights* rights,
                               const QString& collation)
    : QObject(&window), window_(window), card_(card), data_(data), session_(session), rights_(rights) {
  const auto work = [&session] { return session.IBOTransaction(); };
  sql_ = std::make_unique<database::TSQLDatenfelder>(work, collation);
  sql_->AfterWrite = [&session] { session.AfterWrite(); };
  database::setSQLDatenfelder(sql_.get());
  strings_.setTransactionSource(work);
  // Every open, switch or refresh of the session builds the groups again
  // (another tenant has other groups) after the window's start data.
  previousReload_ = session.hooks.reloadDesktop;
  session.hooks.reloadDesktop = [this] {
    if (previousReload_) previousReload_();
    rebuildAfterReconnect();
  };
  info_ = new Tdf_frameinfo(card.CoolBar1);
  info_->hide();
  info_->CloseHook = [this] {
    if (groups_) groups_->DelToReBar(1);
  };
  dataFieldNotices().noteFull = [this] { noteFull(); };
  card.saving().saveDataFieldValues = [this](db::Transaction&, int adressId) {
    if (!groupsLoaded_) return;
    sql_->RefID = adressId;
    sql_->RefTyp = sql_->RefSerie = 0;
    groups_->SaveDataFieldValues();
    loadedRef_ = adressId;
    reloadNeeded_ = false;
  };
  card.addressShown = [this] { addressShown(); };
  card.newAddressBegun = [this] { newAddressBegun(); };
  // Input may change the controls; whatever it left is read again unless it
  // was saved.
  connect(data.ADRESSE, &dataset::Dataset::stateChanged, this, [this] {
    if (!card_.isBrowsing()) reloadNeeded_ = true;
  });
  connect(data.ADRESSE, &dataset::Dataset::reset, this, [this] { reloadNeeded_ = true; });
  // The quick searches: the address a group is handed to, and the
  // attribute whose new value "Schnell finden..." enters.
  pickAddress = [this]() -> std::optional<PickedAddress> {
    const std::unique_ptr<TQuickSearchResult> hit = QuickSearchAddress(QString(), &window_);
    if (!hit) return std::nullopt;
    return PickedAddress{hit->AdressId, hit->Text};
  };
  setNewAttributeValueEntry([this](int EigenschaftId) { addValueOf(EigenschaftId); });
  // The layouts of the tenant; every login stores the user's missing fixed
  // layouts.
  desktops_ = new TActiveDesktops(&session.UserManager(), this);
  setActiveDesktops(desktops_);
  connect(&session.UserManager(), &database::TvelmUser::CurrentUserApplied, this, [this] { initUserDesktops(); });
  // The window is made after the login it starts with.
  if (session.UserManager().User() >= 0) initUserDesktops();
  buildGroupTab();
  wireCommands();
  wireDesktopKinds();
}

TDataFieldDesk::~TDataFieldDesk() {
  session_.hooks.reloadDesktop = previousReload_;
  dataFieldNotices().noteFull = nullptr;
  setNewAttributeValueEntry(nullptr);
  delete groups_.data();
}

tgruppen* TDataFieldDesk::groups() const { return groups_.data(); }

Tdf_frameinfo* TDataFieldDesk::info() const { return info_.data(); }

void TDataFieldDesk::wireCommands() {
  const struct {
    const char* name;
    void (TDataFieldDesk::*slot)();
  } commands[] = {
      {"Infogruppeanzeigen1", &TDataFieldDesk::Infogruppeanzeigen1Click},
      {"ShowInfoGroup1", &TDataFieldDesk::Infogruppeanzeigen1Click},
      {"AlleGruppenanzeigen1", &TDataFieldDesk::AlleGruppenanzeigen1Click},
      {"AlleGruppenausblenden1", &TDataFieldDesk::AlleGruppenausblenden1Click},
      {"GruppenundDatenfelderpflegen1", &TDataFieldDesk::DatenfelderundGruppen1Click},
      {"DatenfelderundGruppen1", &TDataFieldDesk::DatenfelderundGruppen1Click},
      {"Anordnungspeichern1", &TDataFieldDesk::Anordnungspeichern1Click},
      {"Kundeninfosbearbeiten1", &TDataFieldDesk::Kundeninfosbearbeiten1Click},
      {"NeueAdressinfoerstellen1", &TDataFieldDesk::NeueAdressinfoerstellen1Click},
  };
  for (const auto& command : commands)
    if (QAction* action = window_.action(QLatin1String(command.name)))
      connect(action, &QAction::triggered, this, command.slot);
}

void TDataFieldDesk::redraw(int times, const char* reason) {
  if (groups_) groups_->grpm->ReDraw(times, QLatin1String(reason));
}

// ---- building the desktop ---------------------------------------------------------------

// The special groups first ("Adresse" is group 0, "Infos" group 1), then the
// data-field groups of the tenant.
void TDataFieldDesk::buildGroups(bool withMinimumSizes) {
  groups_->AddSpecialGruppe(QStringLiteral("Adresse"), card_.addressFrame, withMinimumSizes ? 200 : 0);
  groups_->AddSpecialGruppe(QStringLiteral("Infos"), info_);
  groups_->LoadGroups();
}

void TDataFieldDesk::InitGroups() {
  try {
    card_.ScrollBox1->ensureVisible(0, 0);
    groups_ = new tgruppen(*sql_, &window_);
    groups_->setReBar(card_.CoolBar1);
    groups_->grpm->OnSchemeCorretur = [] {
      core::Merlin_Alternate({QStringLiteral("GetAttention")},
                             ui::translate("Es wurden Gruppen vom Desktop gelöscht! Ordnen Sie Ihren Desktop neu an "
                                           "und speichern Sie ihn anschliessend (Desktop/Anordnung speichern...)."));
    };
    groups_->CopyGroupHook = [this](TGruppenModul& frame) { copyGroupValues(frame); };
    groups_->OnAddGroup = [this](TGruppe& group) {
      const bool picking = static_cast<bool>(pickAddress);
      group.Frame->btncopy->setEnabled(picking);
      setNotYetAvailableNotice(group.Frame->btncopy, !picking);
    };
    sql_->RefID = data_.CurrentAdressId();
    sql_->RefTyp = sql_->RefSerie = 0;
    loadedRef_ = sql_->RefID;
    reloadNeeded_ = false;
    buildGroups(true);
    // The card's own first band gives its address frame to the group.
    groups_->ClearReBar(4);
    groups_->AddBand(groups_->getGruppe(0));
    sql_->OnDataFieldChange = [this](QObject* sender) { DataFieldChange(sender); };
    // Dragging a band keeps the scroll position over the rebuild of the bands.
    connect(card_.CoolBar1, &core::TBandBar::dragStarted, groups_, [this] {
      keepScrollPosition();
      groups_->grpm->BeginResize();
    });
    connect(card_.CoolBar1, &core::TBandBar::dragFinished, groups_, [this] {
      redraw(2, "Tfrm_kdr1.CoolBar1MouseUp");
      restoreScrollPosition();
    });
    fillGroupMenu();
    fillSharedLayoutMenus();
    fillGroupTab();
    RefreshDataFieldMenus();
    groupsLoaded_ = true;
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.InitGroups"));
  }
}

void TDataFieldDesk::FreeGroups() {
  if (!groupsLoaded_) return;
  groups_->Clear();
  groups_->grpm->BeginResize();
  delete groups_.data();
  groupsLoaded_ = false;
}

void TDataFieldDesk::rebuildAfterReconnect() {
  if (!groupsLoaded_) return;
  FreeGroups();
  sql_->RefreshDefinitions();
  InitGroups();
  ReloadCurrentDesktop();
}

void TDataFieldDesk::fillGroupMenu() {
  QMenu* menu = window_.menu(QStringLiteral("GruppezurAnsichthinzufgen1"));
  if (menu == nullptr) return;
  const bool any = FillGroupMenu(*menu, *sql_, [this](const QString& name) { AddGroupToView(name); });
  window_.enableComponent(menu->menuAction(), any);
}

// ---- desktop layouts ------------------------------------------------------------------

// The layout the bar and the tenant's documents work on next: a fixed name
// is the user's own (and ends a shared layout), any other a shared one; both
// use the same working file.
void TDataFieldDesk::selectLayout(const QString& Name) {
  desktops_->Mode = isUserLayout(Name) ? TActiveDesktops::kUserLayout : TActiveDesktops::kSharedLayout;
  if (isUserLayout(Name)) sharedScheme_.clear();
  desktops_->FileName = layoutFileName(Name);
  groups_->grpm->FileName = desktops_->FileName;
}

// The layout's working file in the user's layout folder is what the bar
// reads; with the tenant's layout documents it is fetched from there first,
// and a layout the tenant does not hold hides all groups. Without them the
// working file left by the last save serves.
void TDataFieldDesk::LadeSchemaCommon(const QString& Name) {
  if (!groups_) return;
  selectLayout(Name);
  const bool found = hasLayoutDocumentStore() ? desktops_->LoadDesktop(Name) : QFile::exists(desktops_->WorkingFile());
  // An empty layout (a fixed one stored without a seed) arranges nothing.
  if (!found || QFileInfo(desktops_->WorkingFile()).size() == 0) {
    AlleGruppenausblenden1Click();
    return;
  }
  if (!groups_->ReadFromGruppenFile()) AlleGruppenausblenden1Click();
  redraw(2, "Tfrm_kdr1.LadeSchemaCommon");
  window_.update();
}

// The arrangement goes to the working file and from there into the
// layout's document; a layout the tenant does not hold is not created here
// (the next login creates the fixed ones again), which is reported.
void TDataFieldDesk::SaveDesktopLayout(const QString& Name) {
  if (!groups_) return;
  selectLayout(Name);
  groups_->grpm->writeConfig();
  if (hasLayoutDocumentStore() && !desktops_->UpdateDesktop(Name, desktops_->WorkingFile()))
    throw std::runtime_error(
        ui::translate("Die Anordnung konnte nicht in der Datenbank gespeichert werden.").toStdString());
}

void TDataFieldDesk::ReloadCurrentDesktop() {
  const QString name = sharedScheme_.isEmpty() ? checkedDesktopName() : sharedScheme_;
  if (!name.isEmpty()) LadeSchemaCommon(name);
}

// "Anordnung speichern" stores under the checked desktop's fixed name, also
// while a shared layout is shown.
void TDataFieldDesk::Anordnungspeichern1Click() {
  try {
    const QString name = checkedDesktopName();
    if (!name.isEmpty()) SaveDesktopLayout(name);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.GruppenAnordnungspeichern1Click"));
    ui::showMessage(QString::fromUtf8(e.what()));
  }
}

// ---- showing and hiding groups --------------------------------------------------------------

void TDataFieldDesk::AddGroupToView(const QString& Name) {
  if (!groups_ || !maySee(Name)) return;
  keepScrollPosition();
  card_.ScrollBox1->ensureVisible(0, 0);
  groups_->ShowGruppe(groups_->getgrpNAme(Name));
  redraw(2, "Tfrm_kdr1.HinzufuegeGruppe");
  restoreScrollPosition();
}

void TDataFieldDesk::Infogruppeanzeigen1Click() {
  try {
    if (!groups_) return;
    keepScrollPosition();
    card_.ScrollBox1->ensureVisible(0, 0);
    groups_->ShowGruppe(groups_->getGruppe(1));
    redraw(2, "Tfrm_kdr1.Infogruppeanzeigen1Click");
    restoreScrollPosition();
  } catch (const std::exception&) {
    core::ConsoleLog(QStringLiteral("Infogruppeanzeigen1Click failed."), 5);
  }
}

void TDataFieldDesk::AlleGruppenanzeigen1Click() {
  if (groups_) groups_->ReadFromMemory();
}

void TDataFieldDesk::AlleGruppenausblenden1Click() {
  try {
    if (!groups_) return;
    groups_->ClearReBar(3);
    if (!groups_->HasBand(0)) groups_->AddBand(groups_->getGruppe(0));
    card_.Ds_KdrDataChange();
    redraw(2, "Tfrm_kdr1.AlleGruppenausblenden1Click");
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.AlleGruppenausblenden1Click"));
  }
}

// After the administration the groups are built again: groups created or
// deleted there appear or disappear here.
void TDataFieldDesk::DatenfelderundGruppen1Click() {
  if (!groups_) return;
  ShowDataFieldAdministration(*sql_, &strings_, workstationKey(session_.UserManager().UserName()), &window_);
  ui::WaitCursor wait;
  groups_->Clear();
  sql_->RefreshDefinitions();
  buildGroups(false);
  fillGroupMenu();
  fillGroupTab();
  ReloadCurrentDesktop();
  reloadNeeded_ = true;
  card_.Ds_KdrDataChange();
  reloadValues();
  RefreshDataFieldMenus();
}

// ---- values of the current address -------------------------------------------------------

void TDataFieldDesk::addressShown() {
  if (!groupsLoaded_ || (!reloadNeeded_ && data_.CurrentAdressId() == loadedRef_)) return;
  reloadValues();
}

void TDataFieldDesk::newAddressBegun() {
  if (!groupsLoaded_) return;
  sql_->RefID = -1;
  groups_->ClearValues();
  reloadNeeded_ = true;
}

void TDataFieldDesk::reloadValues() {
  if (!groups_) return;
  sql_->RefID = data_.CurrentAdressId();
  sql_->RefTyp = sql_->RefSerie = 0;
  groups_->LoadDataFieldValues();
  loadedRef_ = sql_->RefID;
  reloadNeeded_ = false;
}

// A change in a field control while the card only shows the address starts
// "Adresse ändern".
void TDataFieldDesk::DataFieldChange(QObject*) {
  if (ui::terminationRequested() || window_.btn_scr->currentIndex() == 1) return;
  window_.ndern1Click();
}

void TDataFieldDesk::noteFull() {
  if (card_.isBrowsing()) return;
  const QWidget* contact = window_.findChild<QWidget*>(QStringLiteral("btn_kontakt"));
  const QPoint at = contact != nullptr ? contact->mapTo(&window_, QPoint(0, 0)) : QPoint();
  core::Merlin_ShowAt(QStringLiteral("GestureRight"),
                      ui::translate("Das Notizfeld ist voll. Verwende einen Kontakt, um mehr Information zu "
                                    "hinterlegen."),
                      at.x() + 60, at.y() + 15);
}

// ---- customer-information fields -----------------------------------------------------------

void TDataFieldDesk::fillFieldMenu(QMenu& menu, const database::TDatenfeldListe& fields, bool enabled) {
  for (const database::TDatenfeld& field : fields) {
    QAction* entry = menu.addAction(field.Caption);
    entry->setData(field.Tag);
    entry->setEnabled(enabled);
    const int id = field.Tag;
    connect(entry, &QAction::triggered, this, [this, id] { addValueOf(id); });
  }
}

void TDataFieldDesk::addValueOf(int EigenschaftId) {
  AddAdressInfo(data_, *sql_, EigenschaftId, &window_);
  card_.Ds_KdrDataChange();
}

void TDataFieldDesk::RefreshDataFieldMenus() {
  database::TDatenfeldListe fields;
  try {
    fields = sql_->LoadCustomerInfoFields();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Fehler beim Lesen einer Eigenschaft"));
  }
  const bool enabled = rights_ == nullptr || rights_->allows(QStringLiteral("#003#MERKMALADD"));
  QMenu* main = window_.menu(QStringLiteral("Kundeninformation12"));
  QMenu* popup = window_.menu(QStringLiteral("pop_kdrinfo"));
  for (QMenu* menu : {main, popup}) {
    if (menu == nullptr) continue;
    menu->clear();
    if (fields.empty()) {
      // The popup stays empty, so that the quick bar's button offers to
      // create a customer-information field instead.
      if (menu == main) menu->addAction(ui::translate("Keine Adressinformation"))->setEnabled(false);
      continue;
    }
    if (static_cast<int>(fields.size()) <= kMenuFields) {
      fillFieldMenu(*menu, fields, enabled);
      continue;
    }
    QAction* quick = menu->addAction(ui::translate("Schnell finden..."));
    quick->setEnabled(enabled);
    connect(quick, &QAction::triggered, this, [this] { AddAttributeFromQuickSearch(&window_); });
    menu->addSeparator();
    fillFieldMenu(*menu->addMenu(ui::translate("Alle...")), fields, enabled);
  }
  window_.RefreshMenus();
}

void TDataFieldDesk::Kundeninfosbearbeiten1Click() {
  ShowCustomerInfo(*sql_, false);
  RefreshDataFieldMenus();
}

void TDataFieldDesk::NeueAdressinfoerstellen1Click() {
  ShowCustomerInfo(*sql_, true);
  RefreshDataFieldMenus();
}

}  // namespace velmora::desk
