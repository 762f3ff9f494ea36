#include "database/logindialogs/database_manager.h"

#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "database/logindialogs/running_subsystem.h"
#include "platform/registry/registry.h"
#include "platform/ui/message_service.h"
#include "platform/ui/wait_cursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

bool currentUserKeyExists(const QString& key) {
  try {
    return registry::Registry(registry::HKEY_CURRENT_USER).KeyExists(key);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

TvmDatabaseManager::TvmDatabaseManager(core::TvelmSubSystem* subSystem, int mode, QWidget* parent)
    : QDialog(parent), subSystem_(subSystem) {
  setWindowTitle(QStringLiteral("Mandanten"));
  heading = new QLabel(QStringLiteral("Mandantenverwaltung"), this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  headingFont.setPointSize(headingFont.pointSize() + 2);
  heading->setFont(headingFont);

  newPanel = new QGroupBox(QStringLiteral("Neuer Mandant"), this);
  BtnSetup = new QPushButton(QStringLiteral("Neuen Mandant erstellen"), newPanel);
  cxButton4 = new QPushButton(QStringLiteral("Mandant verbinden"), newPanel);
  cxButton1 = new QPushButton(QStringLiteral("Kofigurationsdatei laden"), newPanel);
  mirrodelLabel = new QLabel(newPanel);
  BtnMirrodel = new QPushButton(QStringLiteral("Optionen"), newPanel);
  BtnMirrodelNew = new QPushButton(QStringLiteral("Neu..."), newPanel);
  auto* newLayout = new QGridLayout(newPanel);
  newLayout->addWidget(BtnSetup, 0, 0);
  newLayout->addWidget(cxButton4, 0, 1);
  newLayout->addWidget(cxButton1, 0, 2);
  newLayout->addWidget(mirrodelLabel, 1, 0);
  newLayout->addWidget(BtnMirrodel, 1, 1);
  newLayout->addWidget(BtnMirrodelNew, 1, 2);

  existingPanel = new QGroupBox(QStringLiteral("Registrierte Mandanten"), this);
  diagosedatabase = new QComboBox(existingPanel);
  cxButton5 = new QPushButton(QStringLiteral("Diagnose"), existingPanel);
  cxButton3 = new QPushButton(QStringLiteral("Löschen"), existingPanel);
  auto* existingLayout = new QHBoxLayout(existingPanel);
  existingLayout->addWidget(diagosedatabase, 1);
  existingLayout->addWidget(cxButton5);
  existingLayout->addWidget(cxButton3);

  cxButton2 = new QPushButton(QStringLiteral("Zurück"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(mode == 0 ? existingPanel : newPanel);
  layout->addWidget(mode == 0 ? newPanel : existingPanel);
  auto* back = new QHBoxLayout;
  back->addStretch();
  back->addWidget(cxButton2);
  layout->addLayout(back);

  connect(BtnSetup, &QPushButton::clicked, this, [this] { closeWith(core::TDBOperation::dbnew); });
  connect(cxButton4, &QPushButton::clicked, this, [this] { closeWith(core::TDBOperation::dbconnect); });
  connect(cxButton1, &QPushButton::clicked, this, [this] { closeWith(core::TDBOperation::loadfromini); });
  connect(cxButton2, &QPushButton::clicked, this, [this] { closeWith(core::TDBOperation::cancel); });
  connect(cxButton5, &QPushButton::clicked, this, &TvmDatabaseManager::cxButton5Click);
  connect(cxButton3, &QPushButton::clicked, this, &TvmDatabaseManager::cxButton3Click);
  connect(BtnMirrodel, &QPushButton::clicked, this, &TvmDatabaseManager::BtnMirrodelClick);
  connect(BtnMirrodelNew, &QPushButton::clicked, this, &TvmDatabaseManager::BtnMirrodelClick);
  FormCreate();
}

void TvmDatabaseManager::FormCreate() {
  try {
    Action = core::TDBOperation::cancel;
    if (subSystem_ != nullptr && subSystem_->MultiDatabaseObject != nullptr)
      diagosedatabase->addItems(subSystem_->MultiDatabaseObject->Server);
    diagosedatabase->setCurrentIndex(diagosedatabase->count() > 0 ? 0 : -1);
    const bool mirrodel = currentUserKeyExists(QStringLiteral("\\Software\\korrand\\Mirrodel"));
    mirrodelLabel->setText(mirrodel ? QStringLiteral("Mirrodel / Offline Modus (installiert)")
                                    : QStringLiteral("Mirrodel / Offline Modus (nicht installiert)"));
    BtnMirrodelNew->setEnabled(mirrodel);
    BtnMirrodel->setEnabled(currentUserKeyExists(QStringLiteral("\\Software\\korrand\\replication\\Config\\")));
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmDatabaseManager.FormCreate"));
  }
}

void TvmDatabaseManager::closeWith(core::TDBOperation action) {
  Action = action;
  accept();
}

void TvmDatabaseManager::cxButton5Click() {
  if (subSystem_ != nullptr) subSystem_->DiagnoseIndex = diagosedatabase->currentIndex();
  closeWith(core::TDBOperation::dbdiagnose);
}

void TvmDatabaseManager::cxButton3Click() {
  const QString name = diagosedatabase->currentText();
  const QString question = QStringLiteral("Möchten Sie den Mandanten \"%1\" wirklich löschen?").arg(name);
  if (ui::messageDlg(question, ui::MessageKind::Confirmation, ui::Button::Yes | ui::Button::No) == ui::mrYes) {
    ui::WaitCursor wait;
    if (subSystem_ != nullptr && subSystem_->MultiDatabaseObject != nullptr)
      subSystem_->MultiDatabaseObject->Delete(diagosedatabase->currentIndex());
  }
  closeWith(core::TDBOperation::cancel);
}

// The replication product is driven by automation; no automation object of
// it can be reached on this platform, which is its automation error.
void TvmDatabaseManager::BtnMirrodelClick() {
  ui::messageDlg(QStringLiteral("Mirrodel kann nicht geöffnet werden (OLE Error)"), ui::MessageKind::Error,
                 ui::Button::Ok);
}

core::TDBOperation ShowDatabaseManager(int Mode, QWidget* Owner, core::TvelmSubSystem* subSystem) {
  TvmDatabaseManager dialog(subSystem != nullptr ? subSystem : runningSubSystem(), Mode, Owner);
  dialog.exec();
  return dialog.Action;
}

}  // namespace velmora::database
