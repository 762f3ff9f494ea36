#include "desk/desktopsession/program_desktop_session.h"

#include "core/branding/system_types.h"
#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/users/velm_user.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/main_window_scripts.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/row_position.h"

namespace velmora::desk {

namespace {

bool hasRows(const dataset::Dataset* set) { return set != nullptr && set->Active() && !set->IsEmpty(); }

}  // namespace

ProgramDesktopSession::ProgramDesktopSession(database::TSYSTEMDATA& session, database::TDATA& data,
                                             core::TvelmSubSystem& subSystem)
    : session_(session), data_(data), subSystem_(subSystem) {
  // The session's work transaction of the moment: a user change or a tenant
  // switch replaces it.
  strings_.setTransactionSource([&session] { return session.IBOTransaction(); });
  rights_.StringData = &strings_;
  session_.UserManager().setUserRightsComponent(&rights_);
}

ProgramDesktopSession::~ProgramDesktopSession() {
  session_.hooks.setRefreshActive = nullptr;
  session_.hooks.reloadDesktop = nullptr;
  session_.UserManager().setUserRightsComponent(nullptr);
  ownedData_.reset();
  procedures_.reset();
}

void ProgramDesktopSession::attachWindow(Tfrm_kdr1& window) {
  session_.hooks.setRefreshActive = [&window](bool active) { window.SetRefreshActive(active); };
  // Every open, switch or refresh of the session ends with the window's
  // start data: the (new) user's rights, menus and placement.
  session_.hooks.reloadDesktop = [&window] {
    window.InitialData();
    window.scripts().serverChanged();
  };
}

void ProgramDesktopSession::adoptModules(std::unique_ptr<database::Tdb_STOREDPROC> procedures,
                                         std::unique_ptr<database::TDATA> data) {
  procedures_ = std::move(procedures);
  ownedData_ = std::move(data);
}

const core::TvelmOptions& ProgramDesktopSession::options() const { return subSystem_.InternalOptions(); }

int ProgramDesktopSession::searchResultCount() const {
  const dataset::Dataset* search = data_.SQL_SEARCH;
  return search != nullptr && search->Active() ? search->RecordCount() : -1;
}

// While a search result is open the card walks through it: the result row
// moves, and the card goes to its address.
bool ProgramDesktopSession::navigateSearchResult(int direction) {
  dataset::Dataset* search = data_.SQL_SEARCH;
  if (!hasRows(search)) return false;
  switch (direction) {
    case 0: search->Next(); break;
    case 1: search->Prior(); break;
    case 2: search->Last(); break;
    case 3: search->First(); break;
    default: return false;
  }
  return data_.GotoAdresse(search->fieldByName(QStringLiteral("ADRESS_ID")).value().toInt());
}

bool ProgramDesktopSession::searchResultAtFirst() {
  return data_.SQL_SEARCH == nullptr || dataset::atFirstRow(*data_.SQL_SEARCH);
}

bool ProgramDesktopSession::searchResultAtLast() {
  return data_.SQL_SEARCH == nullptr || dataset::atLastRow(*data_.SQL_SEARCH);
}

QString ProgramDesktopSession::tenantDescription() const { return subSystem_.CurrentMandant; }

QString ProgramDesktopSession::currentUserName() const { return session_.UserManager().UserName(); }

bool ProgramDesktopSession::hasTemplates() const { return hasRows(session_.DOCVORLAGEN); }

bool ProgramDesktopSession::hasCampaigns() const { return hasRows(session_.AKTION); }

void ProgramDesktopSession::applyCurrentUser() { session_.UserManager().ApplyCurrentUser(); }

void ProgramDesktopSession::showGreeting() { session_.UserManager().ShowGreeting(); }

void ProgramDesktopSession::rememberLogin() {
  rememberedTenant_.reset();
  rememberedLogin_.reset();
  if (const core::TDataBaseInfo* tenant = session_.PreparedDatabaseInfo()) {
    rememberedTenant_ = std::make_unique<core::TDataBaseInfo>();
    rememberedTenant_->CopyFrom(*tenant);
  }
  if (const core::TLoginInfo* login = session_.PreparedLoginInfo()) {
    rememberedLogin_ = std::make_unique<core::TLoginInfo>();
    rememberedLogin_->CopyFrom(*login);
  }
}

void ProgramDesktopSession::runLogin() { session_.RunLogin(); }

void ProgramDesktopSession::reconnectRemembered() {
  if (!rememberedTenant_) return;
  session_.ConnectDatabase(rememberedTenant_.get(), rememberedLogin_.get());
}

void ProgramDesktopSession::softRestart() { session_.ConnectDatabase(nullptr, nullptr); }

void ProgramDesktopSession::closeDesktop() {
  try {
    database::DeleteOrdersWithoutKontakt();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tfrm_kdr1.FormClose"));
  }
}

}  // namespace velmora::desk
