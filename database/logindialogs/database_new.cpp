#include "database/logindialogs/database_new.h"

#include "database/logindialogs/file_choice.h"
#include "platform/ui/message_service.h"
#include "platform/ui/title_width.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

enum Page { kKindPage = 0, kServerPage = 1, kLocalPage = 2 };

QLineEdit* passwordField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setEchoMode(QLineEdit::Password);
  return field;
}

}  // namespace

TvmDatabaseNew::TvmDatabaseNew(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Neuen Mandanten erstellen"));
  pages = new QStackedWidget(this);
  kind = makeKindPage(pages, QStringLiteral("1. Bezeichnung"), QStringLiteral("2. Umgebung / Speicherort"));
  auto* adminBox = new QGroupBox(QStringLiteral("3. Erster Benutzer (Administrator)"), kind.page);
  adminName = new QLineEdit(adminBox);
  adminVorname = new QLineEdit(adminBox);
  adminPassword = passwordField(adminBox);
  adminPassword2 = passwordField(adminBox);
  auto* adminForm = new QFormLayout(adminBox);
  adminForm->addRow(QStringLiteral("Vorname"), adminName);
  adminForm->addRow(QStringLiteral("Nachname"), adminVorname);
  adminForm->addRow(QStringLiteral("Kennwort"), adminPassword);
  adminForm->addRow(QStringLiteral("Kennwort wiederholen"), adminPassword2);
  kind.layout->insertWidget(3, adminBox);

  pfad = new QLineEdit;
  dbnamePanel = new QWidget;
  dbname = new QLineEdit(QStringLiteral("CRMDATA.GDB"), dbnamePanel);
  auto* dbnameForm = new QFormLayout(dbnamePanel);
  dbnameForm->setContentsMargins(0, 0, 0, 0);
  dbnameForm->addRow(QStringLiteral("4. Datenbankpfad"), dbname);
  serverExample = new QLabel;
  cxButton2 = new QPushButton(QStringLiteral("Fertigstellen"));
  auto* serverBack = new QPushButton(QStringLiteral("Zurück"));
  QWidget* serverPage = makeFieldsPage(
      pages, {{QStringLiteral("3. Servername"), pfad}, {QString(), dbnamePanel}, {QString(), serverExample}},
      serverBack, cxButton2);
  local = makeFilePage(pages);
  local.note->setText(QStringLiteral(
      "Hinweis: Das NetBEUI Protokoll erfordert die Angabe des Computernamens. Klicke auf [Durchsuchen], um den "
      "Wert autoamtisch zu setzen."));

  pages->insertWidget(kKindPage, kind.page);
  pages->insertWidget(kServerPage, serverPage);
  pages->insertWidget(kLocalPage, local.page);
  pages->setCurrentIndex(kKindPage);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);

  ui::widenForTitle(*this);

  connect(kind.next, &QPushButton::clicked, this, &TvmDatabaseNew::cxButton5Click);
  connect(kind.back, &QPushButton::clicked, this, &QDialog::reject);
  for (QPushButton* back : {serverBack, local.back})
    connect(back, &QPushButton::clicked, this, [this] { pages->setCurrentIndex(kKindPage); });
  connect(local.browse, &QPushButton::clicked, this, &TvmDatabaseNew::cxButton7Click);
  connect(cxButton2, &QPushButton::clicked, this, &TvmDatabaseNew::cxButton2Click);
  connect(local.finish, &QPushButton::clicked, this, &TvmDatabaseNew::cxButton4Click);
}

TenantProtocol TvmDatabaseNew::protocol() const { return TenantProtocol(kind.protocol->currentIndex()); }

void TvmDatabaseNew::cxButton5Click() {
  const bool network = kind.rbNetwork->isChecked();
  if (!network && protocol() == tpNovell) {
    ui::showMessage(QStringLiteral(
        "Das erstellen eines Mandanten über das Novell-Protokoll wird auf diesem Computer nicht unterstützt."));
    return;
  }
  if (kind.Bez->text().isEmpty()) {
    ui::showMessage(QStringLiteral("Gebe eine Bezeichnung für die neue Konfiguration ein!"));
    return;
  }
  const QString problem = firstAdministratorProblem(administrator());
  if (!problem.isEmpty()) {
    ui::showMessage(problem);
    return;
  }
  if (adminPassword->text() != adminPassword2->text()) {
    ui::showMessage(QStringLiteral("Die beiden Kennwörter stimmen nicht überein."));
    return;
  }
  if (!network) {
    local.note->setVisible(protocol() == tpNetBios);
    pages->setCurrentIndex(kLocalPage);
    return;
  }
  dbnamePanel->setVisible(protocol() == tpTcpIp);
  serverExample->setText(
      protocol() == tpNetBios
          ? QStringLiteral("Beispiel für NetBEUI-Server: \\\\ComputerName\\C:\\Datenbanken\\CRMDATA.GDB")
      : protocol() == tpNovell ? QStringLiteral("Beispiel für Novell-Server: CRMDATA.GDB@Servername")
                               : QString());
  pages->setCurrentIndex(kServerPage);
}

void TvmDatabaseNew::cxButton7Click() {
  FileRequest request;
  request.kind = FileRequest::Save;
  request.title = QStringLiteral("Mandanten erstellen");
  request.filter = QStringLiteral("Mandant (Interbase Datenbank)|*.gdb|Alle Dateien|*.*");
  request.defaultExtension = QStringLiteral("GDB");
  request.folder = QFileInfo(local.directory->text()).path();
  for (;;) {
    const QString chosen = chooseFile(this, request);
    if (chosen.isEmpty()) return;
    if (QFileInfo::exists(chosen)) {
      ui::showMessage(
          QStringLiteral("Die Datei existiert bereits. Bitte wähle einen Dateinamen, der noch nicht vergeben ist."));
      continue;
    }
    if (!QFileInfo(chosen).path().isEmpty()) local.directory->setText(directoryText(chosen, protocol()));
    return;
  }
}

void TvmDatabaseNew::cxButton2Click() {
  if (pfad->text().isEmpty()) {
    ui::showMessage(QStringLiteral("Die Eingabe ist unvollständig."));
    return;
  }
  accept();
}

void TvmDatabaseNew::cxButton4Click() {
  const QString text = local.directory->text();
  const QFileInfo file(text);
  const bool hasFolder = text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
  if (file.fileName().isEmpty() || !hasFolder) {
    ui::showMessage(QStringLiteral("Die eingebene Datenbankdatei ist ungültig."));
    return;
  }
  accept();
}

core::TDataBaseInfo TvmDatabaseNew::record() const {
  const QString description = kind.Bez->text();
  if (!kind.rbNetwork->isChecked()) return localTenantRecord(description, local.directory->text(), protocol());
  return networkTenantRecord(description, pfad->text(), dbname->text(), protocol());
}

TFirstAdministrator TvmDatabaseNew::administrator() const {
  return {adminName->text().trimmed(), adminVorname->text().trimmed(), adminPassword->text()};
}

std::unique_ptr<core::TDataBaseInfo> ShowDatabaseNew(core::TvelmSubSystem&, TFirstAdministrator& administrator) {
  TvmDatabaseNew dialog;
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  administrator = dialog.administrator();
  return std::make_unique<core::TDataBaseInfo>(dialog.record());
}

}  // namespace velmora::database
