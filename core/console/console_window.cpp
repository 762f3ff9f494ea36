#include "core/console/console_window.h"

#include "core/forms/software_pictures.h"
#include "platform/ui/message_types.h"
#include "platform/ui/translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora::core {

namespace {
QLabel* label(const char* text, QWidget* parent) { return new QLabel(ui::translate(text), parent); }
}  // namespace

Tqd_protocol::Tqd_protocol(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("qd_protocol"));
  setWindowTitle(ui::translate("Systemkonsole"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createInfoPanel());
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setTabPosition(QTabWidget::South);
  TabSheet1 = createProtocolPage();
  TabSheet2 = createProgressPage();
  PageControl1->addTab(TabSheet1, ui::translate("Protokoll"));
  PageControl1->addTab(TabSheet2, ui::translate("Fortschritt"));
  layout->addWidget(PageControl1, 1);
}

QWidget* Tqd_protocol::createInfoPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* layout = new QHBoxLayout(panel);
  // The logo "DLGLOGO" of the shared icon holder; the image stays empty
  // while there is no such picture.
  Image1 = new QLabel(panel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(softwarePicture(QStringLiteral("DLGLOGO")));
  layout->addWidget(Image1);
  layout->addWidget(label("Systeminformation", panel), 1);
  return panel;
}

QWidget* Tqd_protocol::createProtocolPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(label("Folgende Systemnachrichten wurden aufgezeichnet:", page));
  Memo1 = new QPlainTextEdit(page);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  layout->addWidget(Memo1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnexit = new QPushButton(ui::translate("Sofort beenden"), page);
  btnexit->setObjectName(QStringLiteral("btnexit"));
  Button2 = new QPushButton(ui::translate("Ignorieren"), page);
  Button2->setObjectName(QStringLiteral("Button2"));
  buttons->addWidget(btnexit);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(btnexit, &QPushButton::clicked, this, &Tqd_protocol::btnexitClick);
  connect(Button2, &QPushButton::clicked, this, &Tqd_protocol::Button2Click);
  return page;
}

QWidget* Tqd_protocol::createProgressPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet2"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(label("Verbindung", page));
  pinfo = label("Erstelle Datenbanken...", page);
  pinfo->setObjectName(QStringLiteral("pinfo"));
  layout->addWidget(pinfo);
  layout->addWidget(label("Bitte haben Sie Geduld...", page));
  Progress = new QProgressBar(page);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setRange(0, 100);
  Progress->setValue(0);
  layout->addWidget(Progress);
  layout->addStretch(1);
  return page;
}

void Tqd_protocol::btnexitClick() { done(ui::mrRetry); }

void Tqd_protocol::Button2Click() { done(ui::mrCancel); }

void Tqd_protocol::reject() {}

}  // namespace velmora::core
