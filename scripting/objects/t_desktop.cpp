#include "scripting/objects/t_desktop.h"

#include "database/datamodule/data_module.h"
#include "database/storedproc/stored_procedures.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/pending_commands.h"
#include "platform/dataset/dataset.h"
#include "platform/db/value.h"
#include "scripting/objects/desktop_script_context.h"
#include "scripting/objects/object_support.h"
#include "scripting/objects/partner_info.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace velmora::scripting {

TDesktop::TDesktop(const DesktopScriptContext& context, QObject* parent) : QObject(parent), context_(context) {}

bool TDesktop::locate(const char* field, const QVariant& value, bool partial) {
  if (context_.window() == nullptr || context_.data == nullptr) return false;
  dataset::Dataset& addresses = *context_.data->ADRESSE;
  if (!addresses.Active()) return false;
  dataset::LocateOptions options = dataset::loCaseInsensitive;
  if (partial) options |= dataset::loPartialKey;
  return addresses.Locate(QLatin1String(field), db::Value::fromVariant(value), options);
}

bool TDesktop::SelectAdressId(int AdressId) { return locate("ADRESS_ID", AdressId, false); }

bool TDesktop::SelectAdressName(const QString& Name) { return locate("FIRMA", Name, true); }

bool TDesktop::SelectAdressNo(const QString& Number) { return locate("NUMMER", Number, false); }

void TDesktop::runCommand(const char* member, const char* componentName) {
  desk::Tfrm_kdr1* window = context_.window();
  if (window == nullptr) return;
  const QString name = QLatin1String(componentName);
  QObject* command = window->component(name);
  const QString fullMember = QStringLiteral("vmDesktop.") + QLatin1String(member);
  if (const char* owner = desk::pendingCommandOwner(name))
    notAvailable(fullMember, QStringLiteral("Der Befehl %1 (%2)").arg(name, QLatin1String(owner)));
  if (auto* action = qobject_cast<QAction*>(command)) {
    action->trigger();
    return;
  }
  if (command == nullptr || !QMetaObject::invokeMethod(command, "Click"))
    notAvailable(fullMember, QStringLiteral("Der Befehl %1").arg(name));
}

void TDesktop::NewContact() { runCommand("NewContact", "NeuerKontakt1"); }
void TDesktop::NewAppointment() { runCommand("NewAppointment", "Neu1"); }
void TDesktop::NewPartner() { runCommand("NewPartner", "NeuerAnsprechpartner1"); }
void TDesktop::ContactList() { runCommand("ContactList", "KontaktefrdiesenKundenansehen1"); }
void TDesktop::AppointmentList() { runCommand("AppointmentList", "Liste1"); }
void TDesktop::SearchDlg() { runCommand("SearchDlg", "btn_suche"); }

void TDesktop::FullTextSearch(const QString& Keywords) {
  desk::Tfrm_kdr1* window = context_.window();
  if (window == nullptr) return;
  if (QWidget* page = window->findChild<QWidget*>(QStringLiteral("tab_volltext")))
    window->favinfo->setCurrentWidget(page);
  window->fts_keywords->setText(Keywords);
  // "Go!" stays disabled until the full-text search has taken over the page.
  if (!window->fts_go->isEnabled())
    notAvailable(QStringLiteral("vmDesktop.FullTextSearch"), QStringLiteral("Die Volltextsuche"));
  window->fts_go->click();
}

QObject* TDesktop::GetPartnerInfo(int AdressId, int Prior) {
  if (context_.window() == nullptr) return nullptr;
  database::Tdb_STOREDPROC* procedures = database::db_STOREDPROC();
  if (procedures == nullptr)
    notAvailable(QStringLiteral("vmDesktop.GetPartnerInfo"), QStringLiteral("Das Modul der gespeicherten Prozeduren"));
  const std::unique_ptr<database::TPartner> partner = procedures->sp_GetApInfoExt(AdressId, QString::number(Prior));
  return partner ? new TPartnerInfo(*partner) : nullptr;
}

}  // namespace velmora::scripting
