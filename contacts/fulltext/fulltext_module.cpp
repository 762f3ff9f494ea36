#include "contacts/fulltext/fulltext_module.h"

#include "contacts/contactform/frm_kontakt.h"
#include "contacts/docstore/velm_document.h"
#include "contacts/fulltext/fulltext_page.h"
#include "core/agent/merlin.h"
#include "core/options/velm_options.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/connections/prepared_tenant.h"
#include "database/datamodule/data_module.h"
#include "database/session/system_data.h"
#include "database/strings/strings_data.h"
#include "desk/mainwindow/frm_kdr1.h"
#include "desk/mainwindow/registered_commands.h"
#include "desk/mainwindow/window_attachments.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

namespace velmora::contacts {

namespace {

constexpr int kStringsObject = 58;
constexpr int kContactKindsId = 4;

db::Transaction* masterTransaction() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  return session ? session->IBOSysTransaction() : nullptr;
}

QStringList storedContactKinds() {
  database::TIBData strings;
  strings.setTransactionSource(&masterTransaction);
  strings.SelectStrings(kStringsObject, kContactKindsId);
  return strings.GetColumnList(QStringLiteral("STR1")).value_or(QStringList());
}

// The contact form of the window's address, with the contact selected once
// the form is up.
void editContact(desk::Tfrm_kdr1& window, int kontaktId) {
  const desk::RegisteredCommand* command = desk::registeredMainWindowCommand(QStringLiteral("btn_kontakt"));
  if (command == nullptr) return;
  QPointer<desk::Tfrm_kdr1> shown(&window);
  QTimer::singleShot(0, &window, [shown, kontaktId] {
    if (!shown) return;
    if (auto* form = shown->findChild<Tfrm_kontakt*>()) form->selectContact(kontaktId);
  });
  command->run(window);
}

FullTextPageServices servicesOf(desk::Tfrm_kdr1& window) {
  FullTextPageServices services;
  services.transaction = &masterTransaction;
  services.maxResults = [] {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    return session ? session->ownerSubSystem().InternalOptions().FTSMaxResults : 50;
  };
  services.currentAddressId = [] {
    database::TDATA* data = database::DATA();
    return data ? data->CurrentAdressId() : -1;
  };
  services.contactKinds = &storedContactKinds;
  services.locateAddress = [](int addressId) {
    database::TDATA* data = database::DATA();
    return data != nullptr && data->GotoAdresse(addressId);
  };
  QPointer<desk::Tfrm_kdr1> shown(&window);
  services.refresh = [shown] {
    if (shown) shown->Aktualisieren2Click();
  };
  services.editContact = [shown](int, int kontaktId, const QString&) {
    if (shown) editContact(*shown, kontaktId);
  };
  services.extractDocument = [shown](int docId) {
    TvelmDocument* store = documentStore();
    if (store == nullptr || !shown) return;
    shown->documentRefreshSuppressed = true;
    store->ExtractToWordDocPath(docId);
    shown->documentRefreshSuppressed = false;
  };
  services.openExtractedDocument = [] {
    if (TvelmDocument* store = documentStore()) store->ShellOpen();
  };
  services.setDesktopButtonsEnabled = [shown](bool enabled) {
    if (shown && shown->QuickBar) shown->QuickBar->setEnabled(enabled);
  };
  services.announce = [](const QStringList& gestures, const QString& message) {
    core::Merlin_Alternate(gestures, message);
  };
  return services;
}

}  // namespace

FullTextPage& attachFullTextPage(desk::Tfrm_kdr1& window) {
  if (auto* existing = window.findChild<FullTextPage*>(QStringLiteral("FullTextPage"), Qt::FindDirectChildrenOnly))
    return *existing;
  FullTextPageControls controls;
  controls.page = window.fts_keywords->parentWidget();
  controls.fts_keywords = window.fts_keywords;
  controls.fts_go = window.fts_go;
  controls.ftsfiltertyp = window.ftsfiltertyp;
  controls.ftsfilter = window.ftsfilter;
  controls.fts_label1 = window.fts_label1;
  auto* page = new FullTextPage(controls, servicesOf(window), &window);
  page->setObjectName(QStringLiteral("FullTextPage"));
  controls.fts_go->setEnabled(true);
  QWidget* pageWidget = controls.page;
  QObject::connect(window.favinfo, &QTabWidget::currentChanged, page, [page, pageWidget, &window](int index) {
    if (window.favinfo->widget(index) == pageWidget) page->pageShown();
  });
  if (window.favinfo->currentWidget() == pageWidget) page->pageShown();
  // The window opens after login: the contact texts are read meanwhile.
  if (database::hasPreparedTenant()) page->fillContactTextsInBackground();
  return *page;
}

void registerFullTextModule() {
  desk::registerMainWindowAttachment([](desk::Tfrm_kdr1& window) { attachFullTextPage(window); });
}

}  // namespace velmora::contacts
