#include "database/logindialogs/start_connection_assistant.h"

#include "core/branding/brand_defaults.h"
#include "core/branding/brand_string.h"
#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "core/tenants/multi_database.h"
#include "database/logindialogs/database_manager.h"
#include "database/logindialogs/file_choice.h"
#include "database/logindialogs/hint_bubble.h"
#include "database/logindialogs/mandant_properties.h"
#include "platform/registry/registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

const QString kLoginKey = QStringLiteral("\\Software\\korrand\\velm4\\Login");
constexpr int kStartHeight = 300;

QPointer<TStartConnectionAssistant>& currentStartDialog() {
  static QPointer<TStartConnectionAssistant> dialog;
  return dialog;
}

QString productName() {
  return core::GetBrandString(core::brand::kProductName, QString::fromLatin1(core::brand::kDefaultProductName));
}

QLabel* wrappedLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TStartConnectionAssistant* openStartDialog() { return currentStartDialog(); }

TStartConnectionAssistant::TStartConnectionAssistant(core::TvelmSubSystem& subSystem, QWidget* parent)
    : QDialog(parent), subSystem_(subSystem) {
  setObjectName(QStringLiteral("TStartConnectionAssistant"));
  Username = new QLineEdit(this);
  pwd = new QLineEdit(this);
  pwd->setEchoMode(QLineEdit::Password);
  pwd->setStyleSheet(QStringLiteral("lineedit-password-character: 43"));  // "+"
  databases = new QComboBox(this);
  databases->setEditable(true);
  databases->setInsertPolicy(QComboBox::NoInsert);
  databases->setMinimumWidth(220);
  databasesPropertiesButton = new QToolButton(this);
  databasesPropertiesButton->setText(QStringLiteral("..."));
  databasesPropertiesButton->setToolTip(QStringLiteral("Eigenschaften des Mandanten"));
  hint = wrappedLabel(this);
  hint->setText(QStringLiteral(
      "Es sind keine Mandanten registriert. Öffne die Mandantenverwaltung über die Schaltfläche [Mandanten], um "
      "neue Mandanten zu verbinden oder zu erstellen."));

  BtnLogin = new QPushButton(QStringLiteral("Weiter"), this);
  BtnSetup = new QPushButton(QStringLiteral("Setup"), this);
  BtnClose = new QPushButton(QStringLiteral("Beenden"), this);

  setupPanel = new QWidget(this);
  managementCaption = new QLabel(QStringLiteral("Mandantenverwaltung"), setupPanel);
  setupText1 = wrappedLabel(setupPanel);
  setupText2 = wrappedLabel(setupPanel);
  cxButton5 = new QPushButton(QStringLiteral("Umgebungstest"), setupPanel);
  BtnMandant = new QPushButton(QStringLiteral("Mandanten"), setupPanel);
  auto* setupLayout = new QFormLayout(setupPanel);
  setupLayout->setContentsMargins(0, 0, 0, 0);
  setupLayout->addRow(new QLabel(QStringLiteral("Umgebungstest"), setupPanel));
  setupLayout->addRow(setupText1, cxButton5);
  setupLayout->addRow(managementCaption);
  setupLayout->addRow(setupText2, BtnMandant);
  setupPanel->setVisible(false);

  auto* tenantRow = new QHBoxLayout;
  tenantRow->addWidget(databases, 1);
  tenantRow->addWidget(databasesPropertiesButton);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Benutzer"), Username);
  fields->addRow(QStringLiteral("Passwort"), pwd);
  fields->addRow(QStringLiteral("Mandant"), tenantRow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnSetup);
  buttons->addStretch();
  buttons->addWidget(BtnClose);
  buttons->addWidget(BtnLogin);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(hint);
  layout->addWidget(setupPanel);
  layout->addStretch();
  layout->addLayout(buttons);

  connect(BtnSetup, &QPushButton::clicked, this, &TStartConnectionAssistant::BtnSetupClick);
  connect(BtnLogin, &QPushButton::clicked, this, &TStartConnectionAssistant::BtnLoginClick);
  connect(cxButton5, &QPushButton::clicked, this, &TStartConnectionAssistant::cxButton5Click);
  connect(BtnMandant, &QPushButton::clicked, this, &TStartConnectionAssistant::BtnMandantClick);
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(databasesPropertiesButton, &QToolButton::clicked, this,
          &TStartConnectionAssistant::databasesPropertiesButtonClick);
  FormCreate();
}

void TStartConnectionAssistant::FormCreate() {
  try {
    const QString product = productName();
    setWindowTitle(product);
    setupText1->setText(
        QStringLiteral("Der Umgebungstest sucht nach Softwareprodukten die zusammen mit %1 verwendet werden können "
                       "und registriert diese in der %1 Oberfläche. ")
            .arg(product));
    setupText2->setText(QStringLiteral("Die Mandantenverwaltung erlaubt das erstellen neuer Datenbanken und "
                                       "ermöglicht die Verbindung von %1 mit einem Netzwerk-Server.")
                            .arg(product));
    fillTenants();
    Action = core::TDBOperation::terminate;
    resize(width(), kStartHeight);

    registry::Registry reg(registry::HKEY_CURRENT_USER);
    if (reg.OpenKeyReadOnly(kLoginKey)) {
      Username->setText(reg.ReadString(QStringLiteral("Username")));
      databases->setCurrentText(reg.ReadString(QStringLiteral("DbName")));
    }
    // A tenant just created or connected is the one to log in to.
    if (isRegisteredTenant(subSystem_.RegisteredMandant)) databases->setCurrentText(subSystem_.RegisteredMandant);
    if (Username->text().isEmpty()) Username->setText(QStringLiteral("System Admin"));

    const bool hasTenants = subSystem_.MultiDatabaseObject != nullptr && subSystem_.MultiDatabaseObject->Count() > 0;
    hint->setVisible(!hasTenants);
    QFont captionFont = managementCaption->font();
    captionFont.setBold(!hasTenants);
    managementCaption->setFont(captionFont);
    BtnLogin->setDefault(hasTenants);
    BtnMandant->setDefault(!hasTenants);
    if (!hasTenants) BtnSetupClick();
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral(" TStartConnectionAssistant.FormCreate"));
  }
}

void TStartConnectionAssistant::fillTenants() {
  const QString text = databases->currentText();
  databases->clear();
  if (core::TvelmMultiDatabase* tenants = subSystem_.MultiDatabaseObject) {
    tenants->LoadFromReg();
    databases->addItems(tenants->Server);
  }
  databases->setCurrentText(text);
}

bool TStartConnectionAssistant::isRegisteredTenant(const QString& text) const {
  return subSystem_.MultiDatabaseObject != nullptr && subSystem_.MultiDatabaseObject->Server.contains(text);
}

void TStartConnectionAssistant::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TStartConnectionAssistant::FormActivate() {
  if (Username->text().isEmpty())
    Username->setFocus();
  else
    pwd->setFocus();
}

void TStartConnectionAssistant::BtnSetupClick() {
  const int grow = setupPanel->sizeHint().height() + 10;
  setupPanel->setVisible(true);
  BtnSetup->setVisible(false);
  setGeometry(x(), y() - setupPanel->sizeHint().height() / 2, width(), height() + grow);
}

void TStartConnectionAssistant::BtnLoginClick() {
  if (!isRegisteredTenant(databases->currentText())) {
    showHintBubble(databases, QStringLiteral("Mandant wählen"), QStringLiteral("Wähle einen gültigen Mandanten!"));
    return;
  }
  if (Username->text().isEmpty()) {
    showHintBubble(Username, QStringLiteral("Benutzer eingeben"),
                   QStringLiteral("Bitte geben Sie einen Benutzername ein."));
    return;
  }
  try {
    registry::Registry reg(registry::HKEY_CURRENT_USER);
    if (reg.OpenKey(kLoginKey, true)) {
      reg.WriteString(QStringLiteral("Username"), Username->text());
      reg.WriteString(QStringLiteral("DbName"), databases->currentText());
    }
  } catch (const std::exception& e) {
    // The last login is a convenience; the login goes on without it.
    core::ConsoleLogException(e, QStringLiteral("TStartConnectionAssistant.BtnLoginClick"));
  }
  subSystem_.RegisteredMandant.clear();  // from now on the last login's tenant is the one offered
  Action = core::TDBOperation::login;
  accept();
}

void TStartConnectionAssistant::cxButton5Click() {
  Action = core::TDBOperation::envcheck;
  accept();
}

void TStartConnectionAssistant::BtnMandantClick() {
  hide();
  Action = ShowDatabaseManager(1, this, &subSystem_);
  if (Action == core::TDBOperation::loadfromini) {
    FileRequest request;
    request.title = QStringLiteral("Konfigurationsdatei öffnen...");
    request.filter = QStringLiteral("Konfigurationsdatei|*.INI");
    request.defaultExtension = QStringLiteral("INI");
    ConfigFileName = chooseFile(this, request);
  }
  accept();
}

void TStartConnectionAssistant::databasesPropertiesButtonClick() {
  core::TvelmMultiDatabase* tenants = subSystem_.MultiDatabaseObject;
  const QString text = databases->currentText();
  if (tenants == nullptr || !isRegisteredTenant(text)) {
    Action = core::TDBOperation::cancel;
    accept();
    return;
  }
  tenants->Edit(static_cast<int>(tenants->Server.indexOf(text)), [this](core::TenantEntry& entry) {
    QChar kind = entry.connectionType.isEmpty() ? QChar(u'L') : entry.connectionType.at(0);
    const bool saved = ShowMandantProperties(entry.displayName, entry.path, entry.fileName, kind, this);
    entry.connectionType = QString(kind);
    return saved;
  });
  fillTenants();
}

core::TDBOperation ShowLoginDialog(core::TvelmSubSystem& SubSystem, const QString& userNameText,
                                   core::TLoginInfo& Login) {
  TStartConnectionAssistant dialog(SubSystem);
  if (!userNameText.trimmed().isEmpty()) dialog.Username->setText(userNameText);
  currentStartDialog() = &dialog;
  dialog.exec();
  currentStartDialog() = nullptr;
  Login.Pwd = dialog.pwd->text();
  Login.Username = dialog.Username->text();
  Login.ConfigName = dialog.databases->currentText();
  Login.DatabaseId = SubSystem.MultiDatabaseObject != nullptr
                         ? static_cast<int>(SubSystem.MultiDatabaseObject->Server.indexOf(Login.ConfigName))
                         : -1;
  Login.FileName = dialog.ConfigFileName;
  return dialog.Action;
}

}  // namespace velmora::database
