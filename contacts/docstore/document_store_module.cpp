#include "contacts/docstore/document_store_module.h"

#include "contacts/docstore/qd_getdocument.h"
#include "contacts/docstore/scheme_copies.h"
#include "core/options/velm_options.h"
#include "core/services/velm_services.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/session/system_data.h"
#include "database/storedproc/stored_procedures.h"
#include "database/users/velm_user.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include <utility>

namespace velmora::contacts {

namespace {

QString currentUserName() {
  database::TSYSTEMDATA* session = database::SYSTEMDATA();
  if (!session) return QString();
  const QString name = session->UserManager().UserName();
  return name == QLatin1String("NIL") ? QString() : name;
}

}  // namespace

DocumentStoreContext sessionDocumentStoreContext(std::function<QString(const QString& userName)> workstationKey) {
  DocumentStoreContext context;
  context.transaction = []() -> db::Transaction* {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    return session ? session->IBOTransaction() : nullptr;
  };
  context.procedures = [] { return database::db_STOREDPROC(); };
  context.wordDocFolder = [] {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    if (!session) throw std::runtime_error("no session");
    return session->ownerSubSystem().WordDocPath();
  };
  context.deleteOrphanCopies = [] {
    database::TSYSTEMDATA* session = database::SYSTEMDATA();
    return !session || session->ownerSubSystem().InternalOptions().DocFailedDel;
  };
  context.settingsKey = [workstationKey] { return workstationKey(currentUserName()); };
  context.openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  context.chooseDocument = [settingsKey = context.settingsKey](QString& fileName, QString& descr) {
    Tqd_getdocument dialog(settingsKey(), QApplication::activeWindow());
    dialog.lbl_object->setText(QStringLiteral("Kontakt"));
    dialog.lbl_title->setText(QStringLiteral("Dokument ablegen"));
    dialog.AutoDescription = true;
    if (dialog.exec() != QDialog::Accepted) return false;
    fileName = dialog.FileName();
    descr = dialog.Description();
    return true;
  };
  return context;
}

void registerDocumentStore(std::function<DocumentStoreContext()> makeContext) {
  core::registerServiceFactory(QStringLiteral("DM"), [makeContext = std::move(makeContext)] {
    return std::make_unique<TvelmDocument>(makeContext());
  });
  // The desk's template folder tree is one of its documents.
  registerSchemeCopies();
}

}  // namespace velmora::contacts
