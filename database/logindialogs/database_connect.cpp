#include "database/logindialogs/database_connect.h"

#include "core/log/velmconsole.h"
#include "database/logindialogs/file_choice.h"
#include "platform/ui/message_service.h"
#include "platform/ui/title_width.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

enum Page { kKindPage = 0, kServerPage = 1, kLocalPage = 2, kPathPage = 3 };

const QString kIncomplete = QStringLiteral("Die Eingaben sind nicht vollständig!");

}  // namespace

TvmDatabaseConnect::TvmDatabaseConnect(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Mandanten verbinden"));
  pages = new QStackedWidget(this);
  kind = makeKindPage(pages, QStringLiteral("2. Bezeichnung"), QStringLiteral("1. Verbindungstyp"));

  pfad = new QLineEdit;
  dbname = new QLineEdit;
  auto* example = new QLabel(QStringLiteral(
      "z.B. 192.168.1.1:C:\\Datenbanken\\MeineDB.GDB, wenn sich die Datenbankdatei \"MeineDB.GDB\" auf dem Server "
      "unter dem Ordner \"Datenbanken\" befindet."));
  example->setWordWrap(true);
  cxButton2 = new QPushButton(QStringLiteral("Fertigstellen"));
  auto* serverBack = new QPushButton(QStringLiteral("Zurück"));
  QWidget* serverPage = makeFieldsPage(
      pages, {{QStringLiteral("Server"), pfad}, {QStringLiteral("Datenbankname"), dbname}, {QString(), example}},
      serverBack, cxButton2);

  local = makeFilePage(pages);

  extLabel = new QLabel;
  extpfad = new QLineEdit;
  HTMLabel2 = new QLabel(
      QStringLiteral("Die Verbindungsinformationen wurden beim erstellen des Mandanten angezeigt. Falls Dir eine "
                     "Konfigurationsdatei vorliegt, kannst Du die Werte automatisch setzen lassen. <A "
                     "href=\"CONFIGFILE\">Konfigurationsdatei öffnen</A>."));
  HTMLabel2->setWordWrap(true);
  cxButton6 = new QPushButton(QStringLiteral("Fertigstellen"));
  auto* pathBack = new QPushButton(QStringLiteral("Zurück"));
  QWidget* pathPage =
      makeFieldsPage(pages, {{QString(), extLabel}, {QString(), extpfad}, {QString(), HTMLabel2}}, pathBack, cxButton6);

  pages->insertWidget(kKindPage, kind.page);
  pages->insertWidget(kServerPage, serverPage);
  pages->insertWidget(kLocalPage, local.page);
  pages->insertWidget(kPathPage, pathPage);
  pages->setCurrentIndex(kKindPage);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);

  ui::widenForTitle(*this);

  connect(kind.next, &QPushButton::clicked, this, &TvmDatabaseConnect::cxButton5Click);
  connect(kind.back, &QPushButton::clicked, this, &QDialog::reject);
  connect(kind.protocol, &QComboBox::currentIndexChanged, this, &TvmDatabaseConnect::protocolChanged);
  for (QPushButton* back : {serverBack, local.back, pathBack})
    connect(back, &QPushButton::clicked, this, &TvmDatabaseConnect::RefreshAssistClick);
  connect(local.browse, &QPushButton::clicked, this, &TvmDatabaseConnect::cxButton7Click);
  connect(cxButton2, &QPushButton::clicked, this, [this] { finishWhenFilled({pfad, dbname}, kIncomplete); });
  connect(local.finish, &QPushButton::clicked, this,
          [this] { finishWhenFilled({local.directory}, QStringLiteral("Wähle zuerst eine Datenbankdatei aus!")); });
  connect(cxButton6, &QPushButton::clicked, this, [this] { finishWhenFilled({extpfad}, kIncomplete); });
  connect(HTMLabel2, &QLabel::linkActivated, this, &TvmDatabaseConnect::HTMLabel2AnchorClick);
}

TenantProtocol TvmDatabaseConnect::protocol() const { return TenantProtocol(kind.protocol->currentIndex()); }

// Novell reaches only servers.
void TvmDatabaseConnect::protocolChanged(int index) {
  const bool novell = index == tpNovell;
  if (novell) kind.rbNetwork->setChecked(true);
  kind.rbLocal->setEnabled(!novell);
}

void TvmDatabaseConnect::cxButton5Click() {
  if (kind.Bez->text().isEmpty()) {
    ui::showMessage(QStringLiteral("Gebe eine Bezeichnung für die neue Konfiguration ein!"));
    return;
  }
  showPageFor(kind.rbNetwork->isChecked(), protocol());
}

void TvmDatabaseConnect::showPageFor(bool network, TenantProtocol chosen) {
  if (!network) {
    pages->setCurrentIndex(kLocalPage);
  } else if (chosen == tpTcpIp) {
    pages->setCurrentIndex(kServerPage);
  } else {
    extLabel->setText(chosen == tpNetBios ? QStringLiteral("Netzwerkpfad (z.B. \\\\MyServer\\C:\\Databases\\MyDB.GDB)")
                                          : QStringLiteral("Novell-Netzwerkpfad (z.B. MyDB@NovellServer)"));
    pages->setCurrentIndex(kPathPage);
  }
}

void TvmDatabaseConnect::RefreshAssistClick() { pages->setCurrentIndex(kKindPage); }

void TvmDatabaseConnect::cxButton7Click() {
  FileRequest request;
  request.title = QStringLiteral("Mandanten öffnen..");
  request.filter = QStringLiteral("Mandant (Interbase Datenbank)|*.gdb|Alle Dateien|*.*");
  request.defaultExtension = QStringLiteral("GDB");
  request.folder = QFileInfo(local.directory->text()).path();
  const QString chosen = chooseFile(this, request);
  if (chosen.isEmpty()) return;
  if (!QFileInfo(chosen).path().isEmpty()) local.directory->setText(directoryText(chosen, protocol()));
  if (liftWriteProtection(chosen)) {
    local.note->setText(QStringLiteral("(Der Schreibschutz der gewählten Datei wurde aufgehoben)"));
    local.note->setVisible(true);
  }
}

void TvmDatabaseConnect::HTMLabel2AnchorClick() {
  try {
    FileRequest request;
    request.title = QStringLiteral("Konfigurationsdatei öffnen...");
    request.filter = QStringLiteral("Konfigurationsdatei|*.INI");
    request.defaultExtension = QStringLiteral("INI");
    const QString file = chooseFile(this, request);
    if (file.isEmpty()) return;
    core::TDataBaseInfo info;
    info.ClientConfig = file;
    info.LoadClientConfig();
    switch (info.Local) {
      case core::TConnectionType::ctLocal:
        local.directory->setText(info.Path);
        kind.rbLocal->setChecked(true);
        showPageFor(false, protocol());
        return;
      case core::TConnectionType::ctServer:
        kind.protocol->setCurrentIndex(tpTcpIp);
        pfad->setText(info.Path);
        dbname->setText(info.DbName);
        break;
      case core::TConnectionType::ctnovell:
        kind.protocol->setCurrentIndex(tpNovell);
        extpfad->setText(info.Path);
        break;
      case core::TConnectionType::ctnetbeui:
        kind.protocol->setCurrentIndex(tpNetBios);
        extpfad->setText(info.Path);
        break;
      case core::TConnectionType::ctOffline: return;
    }
    kind.rbNetwork->setChecked(true);
    showPageFor(true, protocol());
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("TvmDatabaseConnect.HTMLabel2AnchorClick"));
  }
}

void TvmDatabaseConnect::finishWhenFilled(const QList<QLineEdit*>& fields, const QString& message) {
  for (QLineEdit* field : fields) {
    if (field->text().isEmpty()) {
      ui::showMessage(message);
      return;
    }
  }
  accept();
}

core::TDataBaseInfo TvmDatabaseConnect::record() const {
  const QString description = kind.Bez->text();
  if (!kind.rbNetwork->isChecked()) return localTenantRecord(description, local.directory->text(), protocol());
  if (protocol() == tpTcpIp) return networkTenantRecord(description, pfad->text(), dbname->text(), tpTcpIp);
  return networkTenantRecord(description, extpfad->text(), QString(), protocol());
}

std::unique_ptr<core::TDataBaseInfo> ShowDatabaseConnect(core::TvelmSubSystem&) {
  TvmDatabaseConnect dialog;
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return std::make_unique<core::TDataBaseInfo>(dialog.record());
}

}  // namespace velmora::database
