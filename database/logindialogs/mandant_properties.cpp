#include "database/logindialogs/mandant_properties.h"

#include "core/log/velmconsole.h"
#include "core/subsystem/velm_subsystem.h"
#include "database/logindialogs/running_subsystem.h"
#include "database/logindialogs/tenant_connection_test.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora::database {

namespace {

const char kKinds[] = "LSEN";

core::TConnectionType typeOfEnvironmentIndex(int index) {
  switch (index) {
    case 1: return core::TConnectionType::ctServer;
    case 2: return core::TConnectionType::ctnetbeui;
    case 3: return core::TConnectionType::ctnovell;
    default: return core::TConnectionType::ctLocal;
  }
}

}  // namespace

int environmentIndexOfKind(QChar kind) {
  const int index = static_cast<int>(QByteArray(kKinds).indexOf(char(kind.toLatin1())));
  return kind.isNull() ? -1 : index;
}

QChar kindOfEnvironmentIndex(int index) {
  return index >= 0 && index < 4 ? QChar(QLatin1Char(kKinds[index])) : QChar();
}

Tqd_mandant::Tqd_mandant(core::TvelmSubSystem* subSystem, QWidget* parent) : QDialog(parent), subSystem_(subSystem) {
  try {
    setWindowTitle(QStringLiteral("Eigenschaft von Mandant"));
    pages = new QTabWidget(this);
    auto* tenantPage = new QWidget(pages);
    captiontxt = new QLineEdit(tenantPage);
    ctedit = new QComboBox(tenantPage);
    ctedit->addItems({QStringLiteral("Einzelplatz / Lokaler Server"), QStringLiteral("Netzwerk TCP/IP Protokoll"),
                      QStringLiteral("Netzwerk NetBEUI"), QStringLiteral("Novell Netzwerk")});
    pathtxt = new QLineEdit(tenantPage);
    filetxt = new QLineEdit(tenantPage);
    auto* form = new QFormLayout(tenantPage);
    form->addRow(QStringLiteral("Bezeichnung"), captiontxt);
    form->addRow(QStringLiteral("Umgebung"), ctedit);
    form->addRow(QStringLiteral("Pfad / Server"), pathtxt);
    form->addRow(QStringLiteral("Datenbankname"), filetxt);
    pages->addTab(tenantPage, QStringLiteral("Mandant"));

    auto* diagnosePage = new QWidget(pages);
    cxButton3 = new QPushButton(QStringLiteral("Verbindung testen"), diagnosePage);
    Okay = new QLabel(QStringLiteral("Die Verbindung wurde erfolgreich hergestellt."), diagnosePage);
    Fail = new QLabel(QStringLiteral("Die Verbindung ist fehlgeschlagen."), diagnosePage);
    errorLabel = new QLabel(diagnosePage);
    errorLabel->setWordWrap(true);
    for (QLabel* label : {Okay, Fail, errorLabel}) label->setVisible(false);
    auto* diagnose = new QVBoxLayout(diagnosePage);
    diagnose->addWidget(cxButton3);
    diagnose->addWidget(Okay);
    diagnose->addWidget(Fail);
    diagnose->addWidget(errorLabel);
    diagnose->addStretch();
    pages->addTab(diagnosePage, QStringLiteral("Diagnose"));

    cxButton1 = new QPushButton(QStringLiteral("Speichern"), this);
    cxButton2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cxButton1);
    buttons->addWidget(cxButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cxButton3, &QPushButton::clicked, this, &Tqd_mandant::cxButton3Click);
  } catch (const std::exception& e) {
    core::ConsoleLogException(e, QStringLiteral("Tqd_mandant.FormCreate"));
  }
}

void Tqd_mandant::cxButton3Click() {
  try {
    if (subSystem_ == nullptr) throw std::runtime_error("no sub-system object");
    core::TDataBaseInfo info;
    info.DbName = filetxt->text();
    info.Path = pathtxt->text();
    info.Description = captiontxt->text();
    info.Local = typeOfEnvironmentIndex(ctedit->currentIndex());
    const bool ok = testTenantConnection(*subSystem_, info);
    Okay->setVisible(ok);
    Fail->setVisible(!ok);
    errorLabel->setVisible(!ok);
    errorLabel->setText(ok ? QString() : subSystem_->LastConnectionErr);
  } catch (const std::exception&) {
    Okay->setVisible(false);
    Fail->setVisible(true);
    errorLabel->setVisible(true);
    errorLabel->setText(QStringLiteral("Der Verbindungstest konnte nicht ausgeführt werden."));
  }
}

bool ShowMandantProperties(QString& Caption, QString& Path, QString& FileName, QChar& Kind, QWidget* parent) {
  Tqd_mandant dialog(runningSubSystem(), parent);
  dialog.captiontxt->setText(Caption);
  dialog.pathtxt->setText(Path);
  dialog.filetxt->setText(FileName);
  dialog.ctedit->setCurrentIndex(environmentIndexOfKind(Kind));
  if (dialog.exec() != QDialog::Accepted) return false;
  Caption = dialog.captiontxt->text();
  Path = dialog.pathtxt->text();
  FileName = dialog.filetxt->text();
  const QChar chosen = kindOfEnvironmentIndex(dialog.ctedit->currentIndex());
  if (!chosen.isNull()) Kind = chosen;
  return true;
}

}  // namespace velmora::database
